// The .run file of an arcade run, the chain of its attempts and the checks of both.
#include "replay/ArcadeRun.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "cave/ArcadeRules.h"
#include "platform/core/CalendarTime.h"
#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/ReplayPlay.h"
#include "replay/TextLines.h"

namespace {

// Writes, reads and verifies arcade runs. FormatRun and RunReader are the two halves of one
// line-by-line format and have to change together. CheckRun first compares the replay files with
// their hashes, then parses and plays back each one, and hands them to CheckRunChain, which steps
// a run state through the attempts by the rules. The summary this yields must equal the one the
// run's file claims. The folder functions at the end find run files by name and collect the
// replays they refer to.
std::tm UtcOf(int64_t unixMs) {
  // Whole division drops the milliseconds: 1999 becomes second 1.
  const time_t seconds = static_cast<time_t>(unixMs / 1000);
  return UtcCalendar(seconds);
}

// Compares the shape alone: a 'd' in the pattern stands for one digit, and every other character
// must match itself. Whether the month or hour exists is not looked at.
bool IsRunDate(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SSZ
  static const std::string kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

// "A 1" into cave 0 .. 19 and level 0 .. 4.
bool ParseCave(const std::vector<std::string>& w, int32_t* caveIndex, int32_t* level) {
  long long number = 0;
  // The word count is tested first because the tests after it index into the words, the keyword
  // being w[0]. "start T 5" gives cave 19 and level 4; on failure neither output is written.
  if (w.size() != 3 || w[1].size() != 1 || w[1][0] < 'A' || w[1][0] > 'T' ||
      !ParseNumber(w[2], 1, 5, &number)) {
    return false;
  }
  *caveIndex = w[1][0] - 'A';
  *level = static_cast<int32_t>(number - 1);
  return true;
}

// The inverse of ParseCave without the keyword: cave 2, level 0 becomes "C 1".
std::string CaveWords(int32_t caveIndex, int32_t level) {
  return std::string(1, static_cast<char>('A' + caveIndex)) + " " + std::to_string(level + 1);
}

// Expects the lines in one fixed order and stops at the first that does not fit. Fields read
// before a fault stay in the record, so it is complete only when Read returns true.
class RunReader {
 public:
  RunReader(const std::string& text, std::string* error) : lines_(text), error_(error) {}

  bool Read(ArcadeRunRecord* run) {
    std::string line;
    std::vector<std::string> w;
    if (!lines_.Next(&line) || line != kRunVersionLine) {
      return Fail(std::string("expected \"") + kRunVersionLine + "\"");
    }
    if (!lines_.NextWords(&w) || w.size() != 2 || w[0] != "run" || !IsRunId(w[1])) {
      return Fail("expected \"run ID\"");
    }
    run->runId = w[1];
    // Takes the raw line instead of words because a name may contain spaces: "name TUNKO FAN"
    // yields "TUNKO FAN". The prefix test ensures five characters exist before substr(5).
    if (!lines_.Next(&line) || line.compare(0, 5, "name ") != 0 || !IsRunName(line.substr(5))) {
      return Fail("expected \"name NAME\" (1 to 12 printable characters)");
    }
    run->name = line.substr(5);
    if (!lines_.NextWords(&w) || w.size() != 2 || w[0] != "date" || !IsRunDate(w[1])) {
      return Fail("expected \"date YYYY-MM-DDTHH:MM:SSZ\"");
    }
    run->date = w[1];
    if (!lines_.NextWords(&w) || w.size() != 3 || w[0] != "set" || !IsSha256Hex(w[2]) ||
        w[1].empty() || w[1].find('/') != std::string::npos) {
      return Fail("expected \"set NAME SHA-256\"");
    }
    run->setName = w[1];
    run->setSha = w[2];
    RunSummary& s = run->summary;
    if (!lines_.NextWords(&w) || w[0] != "start" || !ParseCave(w, &s.startCave, &s.startLevel)) {
      return Fail("expected \"start LETTER LEVEL\"");
    }
    if (!lines_.NextWords(&w) || w[0] != "reached" ||
        !ParseCave(w, &s.reachedCave, &s.reachedLevel)) {
      return Fail("expected \"reached LETTER LEVEL\"");
    }
    // Number has already recorded its own fault, so this only passes the failure on. Both upper
    // limits fit in an int32_t.
    if (!Number("score", 0, 2000000000, &s.score) ||
        !Number("caves", 0, 1000000, &s.cavesFinished)) {
      return false;
    }
    if (!lines_.NextWords(&w) || w.size() != 2 || w[0] != "ended" ||
        (w[1] != "lost" && w[1] != "quit")) {
      return Fail("expected \"ended lost\" or \"ended quit\"");
    }
    run->quit = w[1] == "quit";
    return ReadAttempts(run);
  }

 private:
  // Reads a line of one keyword and one number. The limits passed in must lie within int32_t,
  // since the accepted value is narrowed to it.
  bool Number(const char* word, long long low, long long high, int32_t* value) {
    std::vector<std::string> w;
    long long number = 0;
    if (!lines_.NextWords(&w) || w.size() != 2 || w[0] != word ||
        !ParseNumber(w[1], low, high, &number)) {
      return Fail(std::string("expected \"") + word + " N\"");
    }
    *value = static_cast<int32_t>(number);
    return true;
  }

  // Succeeds only at an "end" line that follows at least one attempt and has nothing after it.
  // Running out of lines first means the file was cut short.
  bool ReadAttempts(ArcadeRunRecord* run) {
    std::vector<std::string> w;
    while (lines_.NextWords(&w)) {
      if (w.size() == 1 && w[0] == "end") {
        if (run->attempts.empty()) return Fail("a run has at least one attempt");
        if (!lines_.AtEnd()) {
          // Steps onto the extra line so that the fault is reported there and not at "end".
          lines_.Next(&scratch_);
          return Fail("text after \"end\"");
        }
        return true;
      }
      if (w.size() != 3 || w[0] != "attempt" || !IsReplayFileName(w[1]) || !IsSha256Hex(w[2])) {
        return Fail("expected \"attempt FILE.replay SHA-256\" or \"end\"");
      }
      // Tested before the push, so exactly kRunMaxAttempts attempts are accepted and the next one
      // is refused.
      if (run->attempts.size() >= kRunMaxAttempts) return Fail("too many attempts");
      run->attempts.push_back({w[1], w[2]});
    }
    return Fail("expected \"end\" (the file is cut short)");
  }

  // Returns false in every case, so a caller can record the fault and leave in one statement.
  bool Fail(const std::string& why) {
    *error_ = lines_.Fault(why);
    return false;
  }

  TextLines lines_;
  std::string* error_;
  std::string scratch_;
};

// The attempt's end as the rules of a run count it.
ArcadeAttemptEnd EndOf(const Replay& attempt, bool last, bool quit) {
  // The exit takes precedence over quitting. A quit run whose last attempt reached the exit
  // therefore counts as Exit here, which CheckRunChain reports if the run is not over.
  if (attempt.outcome.exitReached) return ArcadeAttemptEnd::Exit;
  return last && quit ? ArcadeAttemptEnd::Quit : ArcadeAttemptEnd::Lost;
}

}  // namespace

bool IsRunName(const std::string& name) {
  // The empty test must come first, since front() and back() need a character.
  if (name.empty() || name.size() > kRunNameLength || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  // Bytes above 0x7E fail whether char is signed or not: as negative values they are below 0x20,
  // as positive ones above 0x7E.
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string MakeRunId(int64_t unixMs, uint32_t entropy) {
  const std::tm utc = UtcOf(unixMs);
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0. Padding every field to a fixed width (entropy 0x2a
  // prints as 0000002a) makes IDs sort by their start time.
  std::snprintf(text, sizeof(text), "%04d%02d%02d-%02d%02d%02d-%08x", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, entropy);
  return text;
}

std::string RunDate(int64_t unixMs) {
  const std::tm utc = UtcOf(unixMs);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string RunFileName(const std::string& runId) {
  return runId + ".run";
}

// Writes the lines in the order RunReader::Read expects them. Nothing is validated here, so a
// field that breaks the reader's rules gives a file that ParseRun refuses.
std::string FormatRun(const ArcadeRunRecord& run) {
  const RunSummary& s = run.summary;
  std::string text = std::string(kRunVersionLine) + "\n";
  text += "run " + run.runId + "\n";
  text += "name " + run.name + "\n";
  text += "date " + run.date + "\n";
  text += "set " + run.setName + " " + run.setSha + "\n";
  text += "start " + CaveWords(s.startCave, s.startLevel) + "\n";
  text += "reached " + CaveWords(s.reachedCave, s.reachedLevel) + "\n";
  text += "score " + std::to_string(s.score) + "\n";
  text += "caves " + std::to_string(s.cavesFinished) + "\n";
  text += std::string("ended ") + (run.quit ? "quit" : "lost") + "\n";
  for (const RunAttempt& attempt : run.attempts) {
    text += "attempt " + attempt.replayFile + " " + attempt.sha + "\n";
  }
  return text + "end\n";
}

bool ParseRun(const std::string& text, ArcadeRunRecord* run, std::string* error) {
  *run = ArcadeRunRecord{};
  // Faults are written through `error` without a null test, so it must point to a string. It is
  // left untouched on success.
  RunReader reader(text, error);
  return reader.Read(run);
}

bool CheckRunChain(const std::vector<Replay>& attempts, const std::string& runId, bool quit,
                   RunSummary* summary, std::vector<std::string>* reasons) {
  reasons->clear();
  if (attempts.empty()) {
    reasons->push_back("the run has no attempt");
    return false;
  }
  ArcadeRunState run;
  // The start cave is taken from the first attempt, so the cave comparison below can only fail
  // from the second attempt on. Lives and score start from the state's defaults.
  run.caveIndex = attempts.front().caveIndex;
  run.level = attempts.front().level;
  for (size_t i = 0; i < attempts.size(); ++i) {
    const Replay& attempt = attempts[i];
    const std::string which = "attempt " + std::to_string(i + 1) + " (" +
                              CaveAndLevel(attempt.caveIndex, attempt.level) + ")";
    auto fault = [&](const std::string& why) { reasons->push_back(which + ": " + why); };
    // Once the run is over the rules give no next state to compare with, so the walk stops here.
    // The other faults are collected and the walk goes on.
    if (run.over) {
      fault("comes after the game was over");
      break;
    }
    if (!attempt.arcade || attempt.runId != runId) fault("is not an attempt of this run");
    if (attempt.kind != ReplayKind::Play || attempt.marked) {
      fault("was not played as it stands (watched, or changed by a debug key)");
    }
    if (attempt.setSha != attempts.front().setSha) fault("is on another cave set");
    // The expected values come from the state the rules produced, not from what the previous
    // attempt claims. One wrong attempt can therefore cause reasons for later ones too.
    if (attempt.caveIndex != run.caveIndex || attempt.level != run.level) {
      fault("the rules give cave " + CaveAndLevel(run.caveIndex, run.level) + " here");
    }
    if (attempt.livesBefore != run.lives) {
      fault("starts with " + std::to_string(attempt.livesBefore) + " lives, the rules give " +
            std::to_string(run.lives));
    }
    if (attempt.scoreBefore != run.score) {
      fault("starts with score " + std::to_string(attempt.scoreBefore) + ", the run had " +
            std::to_string(run.score));
    }
    const bool last = i + 1 == attempts.size();
    // Overwritten on every pass, so the last attempt examined remains as the one reached.
    summary->reachedCave = attempt.caveIndex;
    summary->reachedLevel = attempt.level;
    run = ArcadeAfterAttempt(run, EndOf(attempt, last, quit), attempt.outcome.scoreGained);
  }
  // Asked only when no other reason was found. The run is still open either because a quit run's
  // last attempt ended at the exit, or because a run marked lost has lives left.
  if (reasons->empty() && !run.over) {
    reasons->push_back(quit ? "the last attempt reached the exit: the run was not quit there"
                            : "the run ends with " + std::to_string(run.lives) +
                                  (run.lives == 1 ? " life left" : " lives left"));
  }
  // Filled in even when reasons were found; only an empty list of attempts leaves the summary
  // untouched.
  summary->score = run.score;
  summary->cavesFinished = run.cavesFinished;
  summary->startCave = attempts.front().caveIndex;
  summary->startLevel = attempts.front().level;
  return reasons->empty();
}

bool CheckRun(const ArcadeRunRecord& run, const std::string& replayFolder,
              const std::vector<uint8_t>& setBytes, std::vector<std::string>* reasons) {
  reasons->clear();
  std::string reason;
  // Comes before any playback, so a missing or altered file is reported without replaying the
  // others.
  if (!RunFilesPresent(run, replayFolder, &reason)) {
    reasons->push_back(reason);
    return false;
  }
  std::vector<Replay> attempts;
  for (const RunAttempt& file : run.attempts) {
    std::string text, error;
    Replay replay;
    if (!ReadWholeFile(replayFolder + "/" + file.replayFile, &text, kReplayFileLimit) ||
        !ParseReplay(text, &replay, &error)) {
      reasons->push_back(file.replayFile + ": cannot be read (" + error + ")");
      return false;
    }
    std::vector<std::string> played;
    // A different set hash skips the playback and leaves `played` empty, which selects the message
    // about the run's set. Otherwise the first reason from CheckReplay is quoted.
    if (replay.setSha != run.setSha || !CheckReplay(replay, setBytes, &played)) {
      reasons->push_back(file.replayFile + ": does not check out" +
                         (played.empty() ? std::string(" on the run's set") : ": " + played[0]));
      return false;
    }
    attempts.push_back(std::move(replay));
  }
  RunSummary summary;
  // CheckRunChain clears `reasons` first. Nothing is lost, because every earlier failure has
  // already returned.
  if (!CheckRunChain(attempts, run.runId, run.quit, &summary, reasons)) return false;
  // The comparison also covers the start and reached caves, while the message quotes only the
  // score and the number of caves.
  if (!(summary == run.summary)) {
    reasons->push_back("the run's file claims score " + std::to_string(run.summary.score) +
                       " and " + std::to_string(run.summary.cavesFinished) +
                       " caves; its attempts give " + std::to_string(summary.score) + " and " +
                       std::to_string(summary.cavesFinished));
    return false;
  }
  return true;
}

bool RunFilesPresent(const ArcadeRunRecord& run, const std::string& replayFolder,
                     std::string* reason) {
  for (const RunAttempt& file : run.attempts) {
    std::string text;
    if (!ReadWholeFile(replayFolder + "/" + file.replayFile, &text, kReplayFileLimit)) {
      *reason = file.replayFile + " is missing";
      return false;
    }
    // The hash is taken over the whole text just read, so a change to any byte of the replay is
    // noticed.
    if (Sha256Hex(text) != file.sha) {
      *reason = file.replayFile + " differs from the one the run was played with";
      return false;
    }
  }
  return true;
}

std::vector<std::string> RunFileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : FolderEntryNames(folder)) {
    // A size above 4 keeps the subtraction from wrapping and leaves something before the suffix.
    // That part must itself be a run ID, so other .run files are passed over.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0 &&
        IsRunId(name.substr(0, name.size() - 4))) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::set<std::string> ReplaysNamedByRuns(const std::string& folder) {
  std::set<std::string> kept;
  for (const std::string& name : RunFileNames(folder)) {
    std::string text, error;
    ArcadeRunRecord run;
    // A file that cannot be read or parsed adds nothing, not even attempts read before the fault,
    // and the remaining files are still examined.
    if (!ReadWholeFile(folder + "/" + name, &text, kRecordsFileLimit) ||
        !ParseRun(text, &run, &error)) {
      continue;
    }
    // The set keeps one entry for a replay that several runs name.
    for (const RunAttempt& attempt : run.attempts) kept.insert(attempt.replayFile);
  }
  return kept;
}
