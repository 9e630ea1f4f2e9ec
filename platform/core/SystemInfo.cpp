// Gathers the processor identification (cpuid); the system's description and memory sizes
// come from its own form of SystemProbe.
#include "platform/core/SystemInfo.h"

#include <cpuid.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/core/SystemProbe.h"

namespace {

// Builds the one SystemInfo record and turns such records into report text. The first call of
// Instance runs ReadProcessor, then the system's own ReadOsVersion and ReadMemory; later calls
// return the same object. The text functions read nothing but their arguments. RegisterText joins
// three registers into 12 characters in the order given, so the caller decides the order.
std::string RegisterText(unsigned a, unsigned b, unsigned c) {
  char text[13];
  std::memcpy(text, &a, 4);
  std::memcpy(text + 4, &b, 4);
  std::memcpy(text + 8, &c, 4);
  text[12] = '\0';
  return text;
}

void ReadProcessor(SystemInfo& info) {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Leaf 0 spells the vendor across EBX, EDX, ECX, hence this argument order.
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) info.vendor = RegisterText(ebx, edx, ecx);

  unsigned highestExtended = __get_cpuid_max(0x80000000u, nullptr);
  // The top byte must read 0x80 before the number counts as an extended leaf; the last of the
  // three brand leaves is 0x80000004.
  if ((highestExtended >> 24) == 0x80 && highestExtended >= 0x80000004u) {
    char raw[48];
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
      __cpuid(0x80000002u + leaf, eax, ebx, ecx, edx);
      unsigned regs[4] = {eax, ebx, ecx, edx};
      std::memcpy(raw + 16 * leaf, regs, 16);
    }
    info.brand = TrimBrand(raw);
  } else {
    info.brand = "x86";
  }

  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    info.SetSignature(eax);
    info.featureFlags = edx;
  }
  // When the leaf is not supported the flags stay 0, and the extended features read as absent.
  if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx)) info.extendedFeatureFlags = edx;
}

std::string Unquote(std::string value) {
  // The size test keeps a lone quote from matching itself as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

SystemInfo& SystemInfo::Instance() {
  static SystemInfo info = [] {
    SystemInfo gathered;
    ReadProcessor(gathered);
    gathered.osVersion = ReadOsVersion();
    ReadMemory(gathered);
    return gathered;
  }();
  return info;
}

void SystemInfo::SetSignature(uint32_t signature) {
  // The fields stay raw, with the extended parts kept apart: 0x000906EA gives stepping 10, model
  // 14, family 6, extended model 9, extended family 0 and type "OEM".
  stepping = signature & 0xF;
  model = (signature >> 4) & 0xF;
  family = (signature >> 8) & 0xF;
  extendedModel = (signature >> 16) & 0xF;
  extendedFamily = (signature >> 20) & 0xFF;
  static const char* const kTypes[4] = {"OEM", "Overdrive", "Dual", ""};
  cpuType = kTypes[(signature >> 12) & 0x3];
}

std::string TrimBrand(const char raw[48]) {
  size_t length = 0;
  while (length < 48 && raw[length] != '\0') ++length;
  // A text of blanks alone ends with start equal to length and gives an empty string.
  size_t start = 0;
  while (start < length && static_cast<unsigned char>(raw[start]) <= 0x20) ++start;
  return std::string(raw + start, length - start);
}

std::string CpuNameText(const SystemInfo& info) {
  char text[128];
  std::snprintf(text, sizeof text, "%s %s [%s] f:%i m:%i s:%i Xm:%i Xf:%i", info.cpuType.c_str(),
                info.vendor.c_str(), info.brand.c_str(), info.family, info.model, info.stepping,
                info.extendedModel, info.extendedFamily);
  return text;
}

std::string CpuFeaturesText(const SystemInfo& info) {
  struct Token {
    bool extended;
    int bit;
    const char* text;
  };
  static const Token kTokens[] = {
      {false, 23, "MMX/"}, {true, 24, "MMX+/"},  {true, 31, "3DNOW!/"}, {true, 30, "3DNOW!+/"},
      {false, 25, "SSE/"}, {false, 26, "SSE2/"}, {false, 4, "RDTSC/"}};
  std::string text;
  for (const Token& token : kTokens) {
    bool set = token.extended ? info.HasExtendedFeature(token.bit) : info.HasFeature(token.bit);
    if (set) text += token.text;
  }
  // Drops the last token's slash, so "MMX/SSE/" becomes "MMX/SSE"; pop_back on an empty string
  // would be undefined.
  if (!text.empty()) text.pop_back();
  return text.substr(0, 63);
}

std::string LinuxVersionText(const std::string& kernelName, const std::string& kernelRelease,
                             const std::string& osReleaseText) {
  std::string text = kernelName + " " + kernelRelease;
  std::istringstream lines(osReleaseText);
  std::string line;
  while (std::getline(lines, line)) {
    // Searching back from position 0 tests the start of the line alone. The first match ends the
    // search, even when its value is empty.
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string pretty = Unquote(line.substr(12));
      if (!pretty.empty()) text += ", " + pretty;
      break;
    }
  }
  return text.substr(0, 127);
}
