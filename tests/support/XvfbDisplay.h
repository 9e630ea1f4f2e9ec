// A private X server for tests that need a real window: Xvfb on a free display, with Mesa's
// software renderer chosen for every GL context made on it.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay() { Stop(); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Starts the server and points DISPLAY at it. `screen` is Xvfb's "WIDTHxHEIGHTxDEPTH".
  bool Start(const std::string& screen = "1600x1200x24");
  void Stop();

  const std::string& Name() const { return name; }  // ":N"
  pid_t Pid() const { return pid; }                 // the server's process, -1 when stopped

 private:
  pid_t pid = -1;
  std::string name;
};
