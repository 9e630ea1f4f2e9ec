// Runs a piece of a test in a child process with a time limit, so that a read or a command
// that hangs fails the test instead of stopping the suite.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// The text `work` returned in the child, or nothing when it did not finish within `seconds`
// (the child is then killed).
inline std::optional<std::string> WithinSeconds(double seconds,
                                                const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string answer = work();
    ssize_t ignored = write(channel[1], answer.data(), answer.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string answer;
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!finished) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd waiting{channel[0], POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(channel[0], buffer, sizeof buffer);
    if (got > 0) answer.append(buffer, static_cast<size_t>(got));
    if (got == 0) finished = true;
  }
  close(channel[0]);
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (!finished) return std::nullopt;
  return answer;
}
