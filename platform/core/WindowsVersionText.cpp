// Builds the Windows version description piece by piece, each piece cut to the 128-character
// field of the original report.
#include "platform/core/WindowsVersionText.h"

#include <strings.h>

#include <cstdio>

namespace {

// Turns a version record into one line of text, chosen by platform: NT gets a product name, an
// edition and the service pack with the build, 9x a name picked by minor version, Win32s a fixed
// name. The pieces carry their own trailing spaces or commas and pass through Append in reading
// order. An extended record supplies the NT edition itself; a basic one needs the registry's
// product type, without which the result is nullopt.
constexpr int kPlatformWin32s = 0;
constexpr int kPlatformWindows9x = 1;
constexpr int kPlatformNt = 2;
constexpr int kWorkstation = 1;
constexpr int kServer = 3;
constexpr unsigned kSuiteEnterprise = 0x2;
constexpr unsigned kSuiteDatacenter = 0x80;
constexpr unsigned kSuitePersonal = 0x200;
constexpr unsigned kSuiteBlade = 0x400;
constexpr size_t kFieldLength = 127;  // characters of a 128-character field

// Once the text holds 127 characters, later pieces add nothing.
void Append(std::string& text, const std::string& piece) {
  text += piece;
  if (text.size() > kFieldLength) text.resize(kFieldLength);
}

bool SameText(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

// The format must take a string and then an unsigned number, in that order. Output beyond 159
// characters is cut.
std::string Format(const char* format, const std::string& s, unsigned n) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, s.c_str(), n);
  return buffer;
}

std::string NtProductName(const WindowsVersionRecord& v) {
  bool workstation = v.productType == kWorkstation;
  // Workstations and servers share this name, and the build is part of it; AppendServicePack
  // prints the build again at the end.
  if (v.major == 10) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Microsoft Windows 10, build %d, ",
                  static_cast<int>(v.build));
    return buffer;
  }
  if (v.major == 6) {
    switch (v.minor) {
      case 4: return "Microsoft Windows 10 Beta, ";
      case 3: return workstation ? "Microsoft Windows 8.1, " : "Microsoft Server 2012 R2, ";
      case 2: return workstation ? "Microsoft Windows 8, " : "Microsoft Server 2012, ";
      case 1: return workstation ? "Microsoft Windows 7, " : "Microsoft Server 2008 R2, ";
      case 0: return workstation ? "Microsoft Windows Vista, " : "Microsoft Server 2008, ";
      default: return "";
    }
  }
  if (v.major == 5 && v.minor == 2) return "Microsoft Windows Server 2003 family, ";
  if (v.major == 5 && v.minor == 1) return "Microsoft Windows XP ";
  if (v.major == 5 && v.minor == 0) return "Microsoft Windows 2000 ";
  if (v.major <= 4) return "Microsoft Windows NT ";
  return "";
}

std::string ServerEdition(const WindowsVersionRecord& v) {
  unsigned suite = v.suiteMask;
  if (v.major == 5 && v.minor == 2) {
    // Datacenter is tested before Enterprise, so a mask of 0x82, with both bits, reads as
    // Datacenter Edition.
    if (suite & kSuiteDatacenter) return "Datacenter Edition ";
    if (suite & kSuiteEnterprise) return "Enterprise Edition ";
    if (suite == kSuiteBlade) return "Web Edition ";
    return "Standard Edition ";
  }
  if (v.major == 5 && v.minor == 0) {
    if (suite & kSuiteDatacenter) return "Datacenter Server ";
    if (suite & kSuiteEnterprise) return "Advanced Server ";
    return "Server ";
  }
  return (suite & kSuiteEnterprise) ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
}

std::string NtEdition(const WindowsVersionRecord& v) {
  if (v.productType == kWorkstation) {
    if (v.major == 4) return "Workstation 4.0 ";
    return (v.suiteMask & kSuitePersonal) ? "Home Edition " : "Professional ";
  }
  if (v.productType == kServer) return ServerEdition(v);
  return "";
}

// The basic record only: the edition comes from the registry. False when it is unreadable.
bool AppendRegistryEdition(std::string& text, const WindowsVersionRecord& v,
                           const WindowsRegistryFacts& registry) {
  if (!registry.productType) return false;
  // A type that matches none of the three names adds no edition, but the version number still
  // follows. With "WINNT" and version 4.0 the line so far is "Microsoft Windows NT Workstation 4.0
  // ".
  std::string type = registry.productType->substr(0, 80);
  if (SameText(type, "WINNT")) Append(text, "Workstation ");
  if (SameText(type, "LANMANNT")) Append(text, "Server ");
  if (SameText(type, "SERVERNT")) Append(text, "Advanced Server ");
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d.%d ", v.major, v.minor);
  Append(text, buffer);
  return true;
}

void AppendServicePack(std::string& text, const WindowsVersionRecord& v,
                       const WindowsRegistryFacts& registry) {
  // Keeps the low 16 bits: 0x0A280A28 becomes 2600.
  unsigned build = v.build & 0xFFFF;
  bool sixA =
      v.major == 4 && SameText(v.servicePack, "Service Pack 6") && registry.hasHotfixQ246009;
  // "%.0s" consumes the service pack argument but prints nothing, so both formats take the same
  // arguments; without it "%d" would be given the string. The result reads like "Service Pack 6a
  // (Build 1381)".
  Append(text,
         Format(sixA ? "Service Pack 6a%.0s (Build %d)" : "%s (Build %d)", v.servicePack, build));
}

void AppendWindows9x(std::string& text, const WindowsVersionRecord& v) {
  // The release letter is the second character, as in " B"; a shorter text yields zero, which
  // matches no letter.
  char second = v.servicePack.size() > 1 ? v.servicePack[1] : '\0';
  if (v.major != 4) return;
  if (v.minor == 0) {
    Append(text, "Microsoft Windows 95 ");
    if (second == 'C' || second == 'B') Append(text, "OSR2 ");
  } else if (v.minor == 10) {
    Append(text, "Microsoft Windows 98 ");
    if (second == 'A') Append(text, "SE ");
  } else if (v.minor == 90) {
    Append(text, "Microsoft Windows Millennium Edition");
  }
}

}  // namespace

// An NT workstation 5.1 with "Service Pack 1" and build 2600 gives "Microsoft Windows XP
// Professional Service Pack 1 (Build 2600)". An unknown platform gives an empty string, not
// nullopt.
std::optional<std::string> WindowsVersionText(const WindowsVersionRecord& version,
                                              const WindowsRegistryFacts& registry) {
  std::string text;
  switch (version.platformId) {
    case kPlatformNt:
      Append(text, NtProductName(version));
      if (version.extended) {
        Append(text, NtEdition(version));
      } else if (!AppendRegistryEdition(text, version, registry)) {
        // Drops the product name already appended, so the caller gets no partial text.
        return std::nullopt;
      }
      AppendServicePack(text, version, registry);
      break;
    case kPlatformWindows9x: AppendWindows9x(text, version); break;
    case kPlatformWin32s: Append(text, "Microsoft Win32s"); break;
    default: break;
  }
  return text;
}
