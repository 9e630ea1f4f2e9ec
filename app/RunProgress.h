// The player's run as progress.txt keeps it: read once at the start (a damaged file is moved
// aside and the game starts as on a first run), saved at every cave start and at quit, so that a
// killed game loses at most the attempt in progress. A level counts as finished only when a
// played attempt, not a watched one and not one a debug key changed, reached its exit.
#pragma once

#include <string>

#include "app/ReplaySession.h"
#include "replay/Progress.h"

class RunProgress {
 public:
  // Reads `path` (progress.txt in the player's folder).
  void Open(const std::string& path);

  bool HasRun() const { return hasRun_; }      // there is a run to continue
  bool FirstRun() const { return firstRun_; }  // no progress was kept before this start
  const Progress& Saved() const { return progress_; }

  // An attempt ended (the replays' last attempt); its level counts when it finished it.
  void AttemptEnded(const FinishedAttempt& attempt);
  // A cave of the run started with `score` carried in: saved at once.
  void CaveStarted(const std::string& setPath, const std::string& setSha, int caveIndex, int level,
                   int32_t score);
  void Save();  // at quit; a failure is logged once
  // A set opened with --caves, for the list of cave sets (saved with the next save).
  void KnowSet(const std::string& path) { progress_.knownSets.insert(path); }

 private:
  std::string path_;
  Progress progress_;
  bool hasRun_ = false;
  bool firstRun_ = true;
  bool failureLogged_ = false;
};
