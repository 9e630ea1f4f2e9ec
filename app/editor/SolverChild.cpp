// The solver's child process: gravlox-tool cave-solve with its standard output read a little
// each frame.
#include "app/editor/SolverChild.h"

#include <chrono>
#include <filesystem>

#include "platform/core/FileNames.h"
#include "platform/core/ProgramFolders.h"

namespace {

// Runs a cave search in a child process and turns what it prints into a one-line answer. Start
// builds the command line and resets the last result; Poll, called again and again, gathers output
// in `text` and, once the child has ended by itself, lets Finish read the moves or the failure out
// of it. Stop and StopIfEdited only kill, so a killed search gets no answer.
constexpr size_t kAnswerLimit = 1u << 20;

// The steady clock does not jump when the system time is set, so the difference of two readings is
// a true duration.
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Cells count row by row, 40 to a row: cell 85 is column 85 % 40 = 5, row 85 / 40 = 2, written
// "5,2". Pairs are joined with ';', and an empty list gives an empty text.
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
  const fs::path folder = PathFromUtf8(gameExecutable).parent_path();
  // The order is the preference: the first candidate that can be run wins.
  for (const fs::path& candidate : {folder / "gravlox-tool", folder / "../tools/gravlox-tool",
                                    folder / "../../bin/gravlox-tool"}) {
    const std::string program = RunnableFile(Utf8FromPath(candidate));
    if (!program.empty()) {
      std::error_code ignored;
      return Utf8FromPath(fs::weakly_canonical(PathFromUtf8(program), ignored));
    }
  }
  return "";
}

bool SolverChild::Start(const SolveRequest& request, std::string& error) {
  // The tool takes the cave as a letter and the level from one: caveIndex 2 and level 0 become "C"
  // and "1".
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
  std::string why;
  if (!child.Start(args, why)) {
    error = "the solver \"" + request.tool + "\" cannot start: " + why;
    return false;
  }
  // Reached only when the child started, so a failed start leaves the earlier request and answer
  // as they were.
  current = request;
  text.clear();
  solved = false;
  moves.clear();
  answer.clear();
  startSeconds = NowSeconds();
  return true;
}

void SolverChild::Stop() {
  child.Kill();
}

bool SolverChild::StopIfEdited(uint64_t currentRevision) {
  // Compared for difference, not for order: a lower revision ends the search as well.
  if (!child.Running() || currentRevision == searchedRevision) return false;
  Stop();
  return true;
}

bool SolverChild::Poll() {
  if (!child.Running()) {
    child.Poll(text, kAnswerLimit);  // collects what was killed
    return true;
  }
  if (!child.Poll(text, kAnswerLimit)) return false;
  Finish(child.Succeeded());
  return true;
}

void SolverChild::Finish(bool exitedWell) {
  const size_t at = text.find("moves ");
  // Moves count only with a good exit, while "no solution" below is accepted whatever the exit
  // was.
  if (exitedWell && at != std::string::npos) {
    // Skips the 6 characters of "moves " and keeps the rest of that line, one character a tick:
    // "moves RRD" gives "RRD", 3 ticks.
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
  return child.Running() ? NowSeconds() - startSeconds : 0.0;
}
