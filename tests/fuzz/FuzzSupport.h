// Shared by the fuzz targets: the input as a file for the readers that open one by name, and a
// silent log.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes to a file of this process named after `stem` and `extension` in the
// working directory and returns its name; the same name for every call of one process.
const char* WriteInputFile(const char* stem, const char* extension, const uint8_t* data,
                           size_t size);

// Log lines of the readers are not wanted while fuzzing: this sends them nowhere.
void SilenceLog();
