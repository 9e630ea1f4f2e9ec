// The run's progress, kept in progress.txt.
#include "app/RunProgress.h"

#include <cstring>

#include "platform/core/Logger.h"

void RunProgress::Open(const std::string& path) {
  path_ = path;
  const ProgressRead read = LoadProgressFile(path, &progress_);
  // Without a run read here, Save() writes nothing until CaveStarted() sets the flag; firstRun_
  // keeps its value from here on.
  hasRun_ = read == ProgressRead::Read;
  firstRun_ = read != ProgressRead::Read;
}

void RunProgress::AttemptEnded(const FinishedAttempt& attempt) {
  if (!attempt.any || attempt.kind != ReplayKind::Play || attempt.marked ||
      !attempt.outcome.exitReached || attempt.recordSha.empty()) {
    return;
  }
  // Changes memory only; the next Save() writes it. The key is the cave record's hash, not its
  // index in the set.
  progress_.finished.insert({attempt.recordSha, attempt.level});
}

void RunProgress::CaveStarted(const std::string& setPath, const std::string& setSha, int caveIndex,
                              int level, int32_t score) {
  progress_.setPath = setPath;
  progress_.setSha = setSha;
  progress_.caveIndex = caveIndex;
  progress_.level = level;
  progress_.score = score;
  hasRun_ = true;
  Save();
}

void RunProgress::Save() {
  if (!hasRun_ || path_.empty()) return;
  const int error = SaveProgressFile(path_, progress_);
  // The flag is not cleared after a success, so later failures stay out of the log, though every
  // call still tries to write.
  if (error != 0 && !failureLogged_) {
    failureLogged_ = true;
    Logger::Instance().Error("Unable to write \"%s\": %s", kProgressFileName, std::strerror(error));
  }
}
