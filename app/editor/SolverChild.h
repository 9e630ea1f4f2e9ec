// "Solvable?": gravlox-tool cave-solve run in a child process on the set under test. The game
// reads its answer a little each frame without ever waiting for it, and kills it when the cave
// is edited again, the editor closes or the game quits. Its own generator is the tool's: the
// game's is never touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ChildProcess.h"

// The tool beside the game: in the same folder, in the build tree's tools/, or in the
// installation's bin/ (the game lives in libexec/gravlox/). Empty when none is there.
std::string FindCaveTool(const std::string& gameExecutable);

struct SolveRequest {
  std::string tool;     // gravlox-tool
  std::string setPath;  // the set under test
  int caveIndex = 0;
  int level = 0;      // 0 .. 4
  unsigned seed = 1;  // the general-purpose generator's seed for the search and its answer
  int beam = 400;
  int ticks = 1500;
  std::vector<int> waypoints;  // cells the hero is led through first (--via)
};

class SolverChild {
 public:
  SolverChild() = default;  // a running child is killed when the object goes
  SolverChild(const SolverChild&) = delete;
  SolverChild& operator=(const SolverChild&) = delete;

  // Starts the search; a search still running is killed first. False, with `error`, when the
  // process cannot start.
  bool Start(const SolveRequest& request, std::string& error);
  // Kills the child, if any; its exit is collected later by Poll or the destructor.
  void Stop();
  // The search looks at the cave as it was at edit `revision` (CaveEditModel::Revision); a
  // later revision kills it. True when it did.
  void LooksAt(uint64_t revision) { searchedRevision = revision; }
  bool StopIfEdited(uint64_t currentRevision);
  // Reads what the child wrote so far, without waiting; true once it has ended.
  bool Poll();
  bool Running() const { return child.Running(); }
  int Pid() const { return child.Id(); }
  double SecondsRunning() const;

  // The answer once Poll returned true: "solved in N ticks, seed S" with the moves, or
  // "none found within T ticks at beam W".
  bool Solved() const { return solved; }
  const std::string& Moves() const { return moves; }
  const std::string& Answer() const { return answer; }
  const SolveRequest& Request() const { return current; }  // of the search running or last ended

 private:
  void Finish(bool exitedWell);

  ChildProcess child;
  SolveRequest current;
  uint64_t searchedRevision = 0;
  std::string text;  // what the child wrote so far
  double startSeconds = 0.0;
  bool solved = false;
  std::string moves;
  std::string answer;
};
