// The child on Linux: posix_spawn, with the pipe made non-blocking on the parent's side.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/ChildProcess.h"

// Runs one child at a time and reads its output from a pipe. Starting kills a child still running
// and opens a new pipe; polling drains the pipe and notices the child's end; that end or a kill
// closes the pipe and zeroes `process`. A killed child's id moves to a list that later starts and
// polls reap without blocking, and only the destructor waits for it.
extern char** environ;

ChildProcess::~ChildProcess() {
  Kill();
  Collect(true);
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, std::string& error) {
  Kill();
  Collect(false);
  int pipeEnds[2];
  // Both ends close on exec; the copy that dup2 makes as the child's standard output does not, so
  // the child keeps just that one.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = arguments;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    close(pipeEnds[0]);
    error = std::strerror(failed);
    return false;
  }
  process = pid;
  pipe = pipeEnds[0];
  // Only the parent's end becomes non-blocking: the child's writes still wait when the pipe is
  // full.
  fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  succeeded = false;
  return true;
}

void ChildProcess::Kill() {
  if (process <= 0) return;
  kill(static_cast<pid_t>(process), SIGKILL);
  killed.push_back(process);
  process = 0;
  Close();
}

void ChildProcess::Close() {
  if (pipe >= 0) close(static_cast<int>(pipe));
  pipe = -1;
}

void ChildProcess::Collect(bool wait) {
  for (size_t i = 0; i < killed.size();) {
    // 0 means still running, so the id stays for a later call; a reaped id or an error drops it.
    if (waitpid(static_cast<pid_t>(killed[i]), nullptr, wait ? 0 : WNOHANG) != 0) {
      killed.erase(killed.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

bool ChildProcess::Poll(std::string& output, size_t limit) {
  Collect(false);
  if (process <= 0) return true;
  char buffer[4096];
  const int fd = static_cast<int>(pipe);
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      // Once the limit is reached, bytes are still read but dropped, so a full pipe cannot stall
      // the child.
      if (output.size() < limit) output.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // nothing more now (EAGAIN), or the end of the output
  }
  int status = 0;
  if (waitpid(static_cast<pid_t>(process), &status, WNOHANG) != process) return false;
  // The child has ended: whatever it wrote is in the pipe.
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    if (output.size() < limit) output.append(buffer, static_cast<size_t>(got));
  }
  succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  process = 0;
  Close();
  return true;
}

bool ChildProcess::Running() const {
  return process > 0;
}

int ChildProcess::Id() const {
  return static_cast<int>(process);
}
