// File systems a test mounts for itself (as root): a small tmpfs that fills up, and a folder
// bound read-only over itself. Unmounted when the object goes; `Skipped()` says why not made.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

class TestMount {
 public:
  // A tmpfs of `size` (mount's form: "64k") on `folder`.
  static TestMount SmallTmpfs(const std::string& folder, const std::string& size) {
    TestMount made(folder);
    if (geteuid() != 0) return made.Refused("needs root to mount a tmpfs");
    const std::string options = "size=" + size;
    if (mount("gravlox-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return made.Refused(std::string("mount refused: ") + std::strerror(errno));
    }
    made.mounted = true;
    return made;
  }
  // `folder` bound over itself and made read-only: writes into it fail with EROFS.
  static TestMount ReadOnly(const std::string& folder) {
    TestMount made(folder);
    if (geteuid() != 0) return made.Refused("needs root for a read-only bind mount");
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return made.Refused(std::string("bind mount refused: ") + std::strerror(errno));
    }
    made.mounted = true;
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return made.Refused(std::string("read-only remount refused: ") + std::strerror(errno));
    }
    return made;
  }
  TestMount(TestMount&& other) noexcept
      : folder(other.folder), mounted(other.mounted), skipped(other.skipped) {
    other.mounted = false;
  }
  ~TestMount() {
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
  }
  const std::string& Skipped() const { return skipped; }

 private:
  explicit TestMount(std::string where) : folder(std::move(where)) {}
  TestMount&& Refused(std::string why) {
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
    mounted = false;
    skipped = std::move(why);
    return std::move(*this);
  }
  std::string folder;
  bool mounted = false;
  std::string skipped;
};
