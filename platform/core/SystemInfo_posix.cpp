// The system's description (uname and the release file) and the memory sizes (sysinfo, the
// address-space limit) on Linux.
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "platform/core/SystemProbe.h"

namespace {

// Describes a Linux machine: ReadOsVersion hands the kernel's names and the release file to
// LinuxVersionText, and ReadMemory shifts byte counts right by 20 to get mebibytes. This default
// of 2^47 bytes gives 134217728, which fits the 32-bit field.
constexpr uint64_t kUserAddressSpace = 1ull << 47;  // x86-64 user space without a limit

std::string ReadFile(const char* path) {
  std::ifstream file(path);
  if (!file) return std::string();
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::string ReadOsVersion() {
  utsname names{};
  if (uname(&names) != 0) return "Unknown";
  std::string release = ReadFile("/etc/os-release");
  // With neither file readable, the description is just the kernel name and release.
  if (release.empty()) release = ReadFile("/usr/lib/os-release");
  return LinuxVersionText(names.sysname, names.release, release);
}

void ReadMemory(SystemInfo& info) {
  struct sysinfo memory {};
  if (sysinfo(&memory) == 0) {
    // The totals count blocks of mem_unit bytes: 4194304 blocks of 4096 give 16384 MiB. The 64-bit
    // unit makes the product 64 bits wide.
    uint64_t unit = memory.mem_unit ? memory.mem_unit : 1;
    info.physicalMb = static_cast<uint32_t>((memory.totalram * unit) >> 20);
    info.pageFileMb = static_cast<uint32_t>((memory.totalswap * unit) >> 20);
  }
  rlimit limit{};
  uint64_t addressSpace = kUserAddressSpace;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < kUserAddressSpace) {
    addressSpace = limit.rlim_cur;
  }
  info.virtualMb = static_cast<uint32_t>(addressSpace >> 20);
}
