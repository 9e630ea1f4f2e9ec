// Starts Xvfb with -displayfd, so the server itself picks a free display number and tells us.
#include "tests/support/XvfbDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Forks Xvfb and blocks on a pipe until the server writes its display number, which becomes name
// and DISPLAY; Stop ends and reaps that process.
bool XvfbDisplay::Start(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this copy closed, a child that exits early gives the read below end-of-file instead of
  // blocking it.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    Stop();
    return false;
  }
  name = ":" + number;
  setenv("DISPLAY", name.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  return true;
}

void XvfbDisplay::Stop() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  // Turns a repeated Stop, such as the destructor's, into a no-op.
  pid = -1;
}
