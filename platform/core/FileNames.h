// File names are UTF-8 strings everywhere in the game. A std::filesystem::path is made from one,
// and read back into one, only through these: a path made from a plain string takes the
// system's narrow code page, which on Windows is not UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);

// The names of the entries of `folder`, in no order; none when it cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);
// Makes `folder` unless it is there. Returns 0 or the error number.
int MakeFolder(const std::string& folder);
