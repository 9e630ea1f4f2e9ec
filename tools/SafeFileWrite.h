// Writing a file so that a crash or a full disk never leaves half of it: the bytes go to a
// temporary dot-file in the same folder, which is flushed to the disk and renamed over the
// target, and the folder is synced after the rename.
#pragma once

#include <cstddef>
#include <string>

// False, with a message naming the path, when any step fails; the target is then untouched.
bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string& error);
