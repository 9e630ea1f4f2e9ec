// A player's file that cannot be written is told where the player looks: the first failure of
// each kind of file in a run gives a HUD notice, and a line on standard error and in the log.
#pragma once

#include <set>
#include <string>

class WriteFailures {
 public:
  // `what` names the files in the words of the notice ("replays", "records"), `path` the file
  // or folder written. Returns the notice ("replays are not being saved: no space left on
  // device") the first time `what` fails in this run, and "" after that.
  std::string Tell(const std::string& what, const std::string& path, int error);

 private:
  std::set<std::string> told_;
};
