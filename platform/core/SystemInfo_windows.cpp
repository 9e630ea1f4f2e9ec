// The system's description and the memory sizes on Windows. The version comes from
// RtlGetVersion, which tells the true version whatever the program's manifest says (the
// documented GetVersionEx answers as the manifest allows), and the two registry facts that the
// game's report has always read.
#include <windows.h>

#include "platform/core/SystemProbe.h"
#include "platform/core/WideText.h"
#include "platform/core/WindowsVersionText.h"

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);

// Looks RtlGetVersion up at run time and copies its answer. The record is written only after every
// step has succeeded; on false, ReadOsVersion answers "Unknown".
bool ReadVersionRecord(WindowsVersionRecord& record) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return false;
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (rtlGetVersion == nullptr) return false;
  OSVERSIONINFOEXW version{};
  // Must be set before the call: the size tells the system that the extended form of the structure
  // is wanted.
  version.dwOSVersionInfoSize = sizeof(version);
  if (rtlGetVersion(&version) != 0) return false;
  // Makes WindowsVersionText take the edition from productType and suiteMask instead of the
  // registry.
  record.extended = true;
  record.platformId = static_cast<int>(version.dwPlatformId);
  record.major = static_cast<int>(version.dwMajorVersion);
  record.minor = static_cast<int>(version.dwMinorVersion);
  record.build = version.dwBuildNumber;
  record.servicePack = Utf8FromWide(version.szCSDVersion);
  record.productType = version.wProductType;
  record.suiteMask = version.wSuiteMask;
  return true;
}

WindowsRegistryFacts ReadRegistryFacts() {
  WindowsRegistryFacts facts;
  wchar_t value[64] = {};
  // Counted in bytes, not characters. A value too long for the buffer makes the call fail, which
  // leaves productType as nullopt.
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                   L"ProductType", RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS) {
    facts.productType = Utf8FromWide(value);
  }
  // The key's existence is the whole fact, so no value is read and the handle is closed at once.
  HKEY hotfix = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009", 0,
                    KEY_READ, &hotfix) == ERROR_SUCCESS) {
    facts.hasHotfixQ246009 = true;
    RegCloseKey(hotfix);
  }
  return facts;
}

}  // namespace

std::string ReadOsVersion() {
  WindowsVersionRecord record;
  if (!ReadVersionRecord(record)) return "Unknown";
  // The registry facts are needed even with an extended record, since the hotfix decides between
  // "Service Pack 6" and "6a".
  return WindowsVersionText(record, ReadRegistryFacts()).value_or("Unknown").substr(0, 127);
}

void ReadMemory(SystemInfo& info) {
  MEMORYSTATUSEX memory{};
  // GlobalMemoryStatusEx fails unless the length is set first; on failure the sizes keep their
  // earlier values.
  memory.dwLength = sizeof(memory);
  if (!GlobalMemoryStatusEx(&memory)) return;
  info.physicalMb = static_cast<uint32_t>(memory.ullTotalPhys >> 20);
  info.virtualMb = static_cast<uint32_t>(memory.ullTotalVirtual >> 20);
  info.pageFileMb = static_cast<uint32_t>(memory.ullTotalPageFile >> 20);
}
