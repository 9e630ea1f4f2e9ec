// The operating-system description of the game's original Windows build, as a pure function of
// the version record and two registry facts. Kept so that a Windows port reports the same text.
#pragma once

#include <optional>
#include <string>

struct WindowsVersionRecord {
  bool extended = false;  // the extended record (product type, suite mask) was available
  int platformId = 0;     // 0 Win32s, 1 Windows 9x, 2 NT
  int major = 0, minor = 0;
  unsigned build = 0;
  std::string servicePack;  // e.g. "Service Pack 1"
  int productType = 0;      // 1 workstation, 2 domain controller, 3 server
  unsigned suiteMask = 0;
};

struct WindowsRegistryFacts {
  // "ProductType" under SYSTEM\CurrentControlSet\Control\ProductOptions; nullopt: unreadable.
  std::optional<std::string> productType;
  bool hasHotfixQ246009 = false;  // SOFTWARE\Microsoft\Windows NT\CurrentVersion\Hotfix\Q246009
};

// nullopt when the text cannot be built (the basic record without a readable product type).
std::optional<std::string> WindowsVersionText(const WindowsVersionRecord& version,
                                              const WindowsRegistryFacts& registry);
