// What the machine reports about itself: processor identification and features, the
// operating system's description and the memory sizes. Filled once, on first use.
#pragma once

#include <cstdint>
#include <string>

struct SystemInfo {
  static SystemInfo& Instance();

  bool HasFeature(int bit) const { return (featureFlags >> bit) & 1u; }
  bool HasExtendedFeature(int bit) const { return (extendedFeatureFlags >> bit) & 1u; }

  std::string vendor;   // 12 characters of the basic identification leaf
  std::string brand;    // up to 48 characters, leading blanks removed; "x86" without one
  std::string cpuType;  // "OEM", "Overdrive", "Dual" or empty
  int family = 0, model = 0, stepping = 0;  // 4-bit fields of the signature
  int extendedFamily = 0;                   // 8 bits
  int extendedModel = 0;                    // 4 bits
  uint32_t featureFlags = 0;                // EDX of leaf 1
  uint32_t extendedFeatureFlags = 0;        // EDX of leaf 0x80000001
  std::string osVersion;                    // up to 127 characters; "Unknown" when unreadable
  uint32_t physicalMb = 0, virtualMb = 0, pageFileMb = 0;  // whole mebibytes

  // Fills the signature fields and cpuType from the leaf-1 EAX signature.
  void SetSignature(uint32_t signature);
};

// The brand string as stored: cut at the first zero byte, with every leading byte up to
// 0x20 removed. `raw` holds the 48 bytes of the three brand leaves.
std::string TrimBrand(const char raw[48]);

std::string CpuNameText(const SystemInfo& info);      // at most 127 characters
std::string CpuFeaturesText(const SystemInfo& info);  // "MMX/SSE/..." at most 63 characters

// The operating-system description on Linux: "Linux <release>, <PRETTY_NAME of os-release>".
// `osReleaseText` is the content of the system's release file (may be empty).
std::string LinuxVersionText(const std::string& kernelName, const std::string& kernelRelease,
                             const std::string& osReleaseText);
