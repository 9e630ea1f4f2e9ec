// File names are UTF-8 strings everywhere in the game. A std::filesystem::path is made from one,
// and read back into one, only through these: a path made from a plain string takes the
// system's narrow code page, which on Windows is not UTF-8.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);
