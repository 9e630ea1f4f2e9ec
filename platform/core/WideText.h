// UTF-8 to the UTF-16 of the Windows API and back; used by the Windows forms of the platform
// layer only, where names cross into the system.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
