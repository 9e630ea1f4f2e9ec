// A program run as a child, its standard output on a pipe that the parent reads a little at a
// time without ever waiting, its standard error discarded. A child that is killed is collected
// later, never waited for; one still running when the object goes is killed.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `arguments[0]` with the whole list as its arguments; a child still running is
  // killed first. False, with `error`, when it cannot start.
  bool Start(const std::vector<std::string>& arguments, std::string& error);
  // Appends to `output` what the child wrote since the last call, at most `limit` bytes in
  // all; true once the child has ended and everything it wrote is read.
  bool Poll(std::string& output, size_t limit);
  // Ends the child at once, if any.
  void Kill();

  bool Running() const;
  int Id() const;  // the system's process id, 0 when none runs
  // After Poll returned true: the child exited by itself with status 0.
  bool Succeeded() const { return succeeded; }

 private:
  void Collect(bool wait);
  void Close();

  // The system's handles: process and pipe (file descriptors or HANDLEs), and the children
  // killed but not yet collected.
  long long process = 0;
  long long pipe = -1;
  [[maybe_unused]] long long job = 0;  // the kill-on-close job object, where the system has one
  std::vector<long long> killed;
  bool succeeded = false;
};
