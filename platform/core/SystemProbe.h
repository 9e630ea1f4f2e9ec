// What SystemInfo asks of the operating system, one form per system (SystemInfo_posix.cpp,
// SystemInfo_windows.cpp).
#pragma once

#include <string>

#include "platform/core/SystemInfo.h"

// The system's description as the report prints it; "Unknown" when unreadable.
std::string ReadOsVersion();
// The physical memory, the address space a process may use and the swap or page file.
void ReadMemory(SystemInfo& info);
