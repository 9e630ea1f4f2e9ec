// The solver's child process: posix_spawn with its standard output on a pipe that the frames
// read without blocking.
#include "app/editor/SolverChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Waypoints(const std::vector<int>& cells) {
  std::string text;
  for (int cell : cells) {
    if (!text.empty()) text += ';';
    text += std::to_string(cell % 40) + "," + std::to_string(cell / 40);
  }
  return text;
}

}  // namespace

std::string FindCaveTool(const std::string& gameExecutable) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(gameExecutable).parent_path();
  for (const fs::path& candidate : {folder / "gravlox-tool", folder / "../tools/gravlox-tool",
                                    folder / "../../bin/gravlox-tool"}) {
    std::error_code ignored;
    if (fs::is_regular_file(candidate, ignored) && access(candidate.c_str(), X_OK) == 0) {
      return fs::weakly_canonical(candidate, ignored).string();
    }
  }
  return "";
}

SolverChild::~SolverChild() {
  Stop();
  Reap(true);
}

bool SolverChild::Start(const SolveRequest& request, std::string& error) {
  Stop();
  Reap(false);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::string("no pipe for the solver: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {request.tool,
                                   "cave-solve",
                                   request.setPath,
                                   std::string(1, static_cast<char>('A' + request.caveIndex)),
                                   std::to_string(request.level + 1),
                                   "--seed",
                                   std::to_string(request.seed),
                                   "--beam",
                                   std::to_string(request.beam),
                                   "--ticks",
                                   std::to_string(request.ticks)};
  if (!request.waypoints.empty()) {
    args.push_back("--via");
    args.push_back(Waypoints(request.waypoints));
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int failed =
      posix_spawn(&pid, request.tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    pid = -1;
    error = "the solver \"" + request.tool + "\" cannot start: " + std::strerror(failed);
    return false;
  }
  output = pipeEnds[0];
  fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
  current = request;
  text.clear();
  solved = false;
  moves.clear();
  answer.clear();
  startSeconds = NowSeconds();
  return true;
}

void SolverChild::Stop() {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  killed.push_back(pid);
  pid = -1;
  close(output);
  output = -1;
}

bool SolverChild::StopIfEdited(uint64_t currentRevision) {
  if (pid <= 0 || currentRevision == searchedRevision) return false;
  Stop();
  return true;
}

void SolverChild::Reap(bool wait) {
  for (size_t i = 0; i < killed.size();) {
    if (waitpid(killed[i], nullptr, wait ? 0 : WNOHANG) != 0) {
      killed.erase(killed.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

bool SolverChild::Poll() {
  Reap(false);
  if (pid <= 0) return true;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got > 0) {
      if (text.size() < (1u << 20)) text.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // nothing more now (EAGAIN), or the end of the output
  }
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  // The child has ended: whatever it wrote is in the pipe.
  for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(got));
  }
  Finish(status);
  return true;
}

void SolverChild::Finish(int status) {
  close(output);
  output = -1;
  pid = -1;
  const size_t at = text.find("moves ");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos) {
    moves = text.substr(at + 6);
    moves = moves.substr(0, moves.find('\n'));
    solved = true;
    answer = "solved in " + std::to_string(moves.size()) + " ticks, seed " +
             std::to_string(current.seed);
  } else if (text.find("no solution") != std::string::npos) {
    answer = "none found within " + std::to_string(current.ticks) + " ticks at beam " +
             std::to_string(current.beam);
  } else {
    answer = "the solver failed";
  }
}

double SolverChild::SecondsRunning() const {
  return pid > 0 ? NowSeconds() - startSeconds : 0.0;
}
