// The program's folders on Linux, where the launcher has made the player's folder the working
// folder, with the data linked into it.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ProgramFolders.h"

std::string ExecutablePath() {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, static_cast<size_t>(length)) : "";
}

std::string CurrentFolder() {
  char folder[PATH_MAX] = ".";
  if (getcwd(folder, sizeof(folder)) == nullptr) return ".";
  return folder;
}

bool EnterPlayerFolder(std::string&) {
  return true;
}

std::string DataFile(const std::string& name) {
  return name;
}

std::string RunnableFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return "";
  return access(path.c_str(), X_OK) == 0 ? path : "";
}

std::string MonospaceFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
}
