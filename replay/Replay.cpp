// Writing and reading the replay text format.
#include "replay/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cave/ArcadeRules.h"
#include "platform/core/Sha256.h"

namespace {

// ReadSetPath refuses anything longer, so a damaged line cannot pass as a path.
constexpr size_t kMaxSetPath = 4096;  // longer than any path Linux opens

// The first test keeps the value within 0 to 255, the second keeps its low seven bits at 8 or
// less, whatever bit 7 holds. So 130 (128 + 2) passes, while 9 and 137 (128 + 9) are refused.
bool ValidRequest(long long value) {
  return (value & ~0xFFll) == 0 && (value & 0x7F) <= 8;
}

// Splits at spaces only. Runs of spaces and those at either end yield no empty words, so an empty
// line gives an empty list; a tab or carriage return stays inside its word and makes the caller's
// comparison fail.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// These words must match the ones ReadEvent compares with, or a written replay cannot be read
// back.
const char* EventName(ReplayEventKind kind) {
  switch (kind) {
    case ReplayEventKind::Jewels: return "jewels";
    case ReplayEventKind::Exit: return "exit";
    case ReplayEventKind::Hero: return "hero";
  }
  return "?";
}

// Reads "name=value" into value, checking the name.
bool NamedValue(const std::string& word, const char* name, long long low, long long high,
                long long* value) {
  const size_t length = std::strlen(name);
  // The size test comes first so that word[length] exists and at least one character follows the
  // '='. For "ticks=74" the name takes 5 characters, '=' sits at index 5 and the number starts at
  // index 6; "ticks=" is refused.
  if (word.size() <= length + 1 || word.compare(0, length, name) != 0 || word[length] != '=') {
    return false;
  }
  return ParseNumber(word.substr(length + 1), low, high, value);
}

// A one-pass cursor over the text: Next moves position_ and counts lines, NextWords splits what it
// returns, and Fail turns the current line number into the message. It holds the text by
// reference, so the text must outlive the reader, and an instance serves one Read.
class ReplayReader {
 public:
  ReplayReader(const std::string& text, std::string* error) : text_(text), error_(error) {}

  // Takes the header lines in the fixed order FormatReplay writes them. Fields are stored as they
  // are read, so after a false result the replay is partly filled and must not be used.
  bool Read(Replay* replay) {
    std::string line;
    if (!Next(&line) || (line != kReplayVersionLine && line != kArcadeReplayVersionLine)) {
      return Fail("not a replay of this version (expected \"" + std::string(kReplayVersionLine) +
                  "\" or \"" + kArcadeReplayVersionLine + "\")");
    }
    // The version line alone decides whether the arcade lines follow. In a version 1 file a "mode"
    // line reaches ReadTicksAndOutcome and is refused there.
    const bool arcade = line == kArcadeReplayVersionLine;
    std::vector<std::string> w;
    // The count is tested before any w[i] is touched, and the same order is kept in the checks
    // below. Refusing '/' keeps the set name a bare file name.
    if (!NextWords(&w) || w.size() != 3 || w[0] != "set" || !IsSha256Hex(w[2]) ||
        w[1].find('/') != std::string::npos) {
      return Fail("expected \"set NAME SHA-256\"");
    }
    replay->setName = w[1];
    replay->setSha = w[2];
    if (!ReadSetPath(&replay->setPath)) return false;
    if (!NextWords(&w) || w.size() != 2 || w[0] != "record" || !IsSha256Hex(w[1])) {
      return Fail("expected \"record SHA-256\"");
    }
    replay->recordSha = w[1];
    long long level = 0;
    // The file shows the level as 1 to 5 and the cave as a letter, while the replay holds both
    // from 0: "cave C 4" becomes caveIndex 2 and level 3.
    if (!NextWords(&w) || w.size() != 3 || w[0] != "cave" || w[1].size() != 1 || w[1][0] < 'A' ||
        w[1][0] > 'T' || !ParseNumber(w[2], 1, 5, &level)) {
      return Fail("expected \"cave LETTER LEVEL\" (A to T, 1 to 5)");
    }
    replay->caveIndex = w[1][0] - 'A';
    replay->level = static_cast<int32_t>(level - 1);
    long long number = 0;
    // The upper bound is the largest 32-bit value, which is why the number is parsed as long long
    // and only then narrowed.
    if (!NextWords(&w) || w.size() != 2 || w[0] != "seed" ||
        !ParseNumber(w[1], 0, 0xFFFFFFFFll, &number)) {
      return Fail("expected \"seed N\" (0 to 4294967295)");
    }
    replay->seed = static_cast<uint32_t>(number);
    // The bound lies below the int32_t maximum of 2147483647, so the cast keeps the value.
    if (!NextWords(&w) || w.size() != 2 || w[0] != "score-before" ||
        !ParseNumber(w[1], 0, 2000000000, &number)) {
      return Fail("expected \"score-before N\"");
    }
    replay->scoreBefore = static_cast<int32_t>(number);
    if (!NextWords(&w) || w.size() != 2 || w[0] != "kind" || !ParseKind(w[1], &replay->kind)) {
      return Fail("expected \"kind play\", \"kind watch-solution\" or \"kind watch-replay\"");
    }
    if (!NextWords(&w) || w.size() != 2 || w[0] != "marked" || (w[1] != "0" && w[1] != "1")) {
      return Fail("expected \"marked 0\" or \"marked 1\"");
    }
    replay->marked = w[1] == "1";
    if (arcade && !ReadArcadeFields(replay)) return false;
    return ReadTicksAndOutcome(replay);
  }

 private:
  // Compares with the names ReplayKindName gives, so reading and writing share one spelling. A new
  // kind must be added to this list as well, or its files are refused.
  bool ParseKind(const std::string& word, ReplayKind* kind) {
    for (ReplayKind k :
         {ReplayKind::Play, ReplayKind::WatchSolution, ReplayKind::WatchReplay, ReplayKind::Test}) {
      if (word == ReplayKindName(k)) {
        *kind = k;
        return true;
      }
    }
    return false;
  }

  // Reads the three lines that stand between "marked" and the first tick in a version 2 file. The
  // arcade flag is set only once all three have passed.
  bool ReadArcadeFields(Replay* replay) {
    std::vector<std::string> w;
    if (!NextWords(&w) || w.size() != 2 || w[0] != "mode" || w[1] != "arcade") {
      return Fail("expected \"mode arcade\"");
    }
    if (!NextWords(&w) || w.size() != 2 || w[0] != "run" || !IsRunId(w[1])) {
      return Fail("expected \"run ID\" (0-9, a-z and -)");
    }
    replay->runId = w[1];
    long long lives = 0;
    if (!NextWords(&w) || w.size() != 2 || w[0] != "lives-before" ||
        !ParseNumber(w[1], 1, kArcadeMaxLives, &lives)) {
      return Fail("expected \"lives-before N\" (1 to " + std::to_string(kArcadeMaxLives) + ")");
    }
    replay->arcade = true;
    replay->livesBefore = static_cast<int32_t>(lives);
    return true;
  }

  bool ReadTicksAndOutcome(Replay* replay) {
    std::vector<std::string> w;
    while (true) {
      // The empty check guards w[0]: a blank line gives no words. Running out of text before an
      // outcome line also ends here.
      if (!NextWords(&w) || w.empty()) return Fail("expected a tick, an event or the outcome");
      if (w[0] == "t") {
        long long input = 0, queued = 0;
        if (w.size() != 3 || !ParseNumber(w[1], 0, 255, &input) ||
            !ParseNumber(w[2], 0, 255, &queued) || !ValidRequest(input) || !ValidRequest(queued)) {
          return Fail("expected \"t REQUEST QUEUED\" (direction 0 to 8, plus 128 for snap)");
        }
        // Tested before the push, so the list never grows beyond kReplayMaxTicks however long the
        // text is.
        if (replay->ticks.size() >= static_cast<size_t>(kReplayMaxTicks)) {
          return Fail("more than " + std::to_string(kReplayMaxTicks) + " ticks");
        }
        replay->ticks.push_back({static_cast<int32_t>(input), static_cast<int32_t>(queued)});
      } else if (w[0] == "event") {
        if (!ReadEvent(w, replay)) return false;
      } else if (w[0] == "outcome") {
        if (!ReadOutcome(w, replay)) return false;
        std::string line;
        // An "end" without its line feed sets cutLine_ and is refused too, so a file that lost
        // even its last byte does not pass as whole.
        if (!Next(&line) || line != "end" || cutLine_) {
          return Fail("expected \"end\" (the file is cut short)");
        }
        // Here a false from Next is the good case. Even one blank line after "end" makes the file
        // fail.
        if (Next(&line)) return Fail("text after \"end\"");
        return true;
      } else {
        return Fail("expected a tick, an event or the outcome");
      }
    }
  }

  // An event has to stand where it applies: after 40 tick lines only "event 40 ..." is accepted.
  // This also leaves replay->events in tick order, which playback and FormatReplay rely on.
  bool ReadEvent(const std::vector<std::string>& w, Replay* replay) {
    long long after = 0;
    if (w.size() < 3 || !ParseNumber(w[1], 0, kReplayMaxTicks, &after) ||
        after != static_cast<long long>(replay->ticks.size())) {
      return Fail("expected \"event TICKS KIND\" at its place after that many ticks");
    }
    ReplayEvent event;
    event.afterTicks = static_cast<int32_t>(after);
    long long cell = 0;
    if (w[2] == "jewels" && w.size() == 3) {
      event.kind = ReplayEventKind::Jewels;
    } else if (w[2] == "exit" && w.size() == 3) {
      // Only the hero event takes a fourth word. The bound on its cell is a general one; whether
      // the cell lies in this cave's grid is tested when the event is applied.
      event.kind = ReplayEventKind::Exit;
    } else if (w[2] == "hero" && w.size() == 4 && ParseNumber(w[3], 0, 16383, &cell)) {
      event.kind = ReplayEventKind::Hero;
      event.cell = static_cast<int32_t>(cell);
    } else {
      return Fail("unknown event (expected jewels, exit or hero CELL)");
    }
    replay->events.push_back(event);
    return true;
  }

  // Checks everything before it stores anything in the outcome. The last word must have 21
  // characters, "hash=" and 16 digits.
  bool ReadOutcome(const std::vector<std::string>& w, Replay* replay) {
    long long ticks = 0, jewels = 0, score = 0, exit = 0, alive = 0;
    ReplayOutcome& outcome = replay->outcome;
    if (w.size() != 7 || !NamedValue(w[1], "ticks", 0, kReplayMaxTicks, &ticks) ||
        !NamedValue(w[2], "jewels", 0, 16384, &jewels) ||
        !NamedValue(w[3], "score", 0, 2000000000, &score) ||
        !NamedValue(w[4], "exit", 0, 1, &exit) || !NamedValue(w[5], "alive", 0, 1, &alive) ||
        w[6].size() != 21 || w[6].compare(0, 5, "hash=") != 0) {
      return Fail("expected \"outcome ticks=N jewels=N score=N exit=0|1 alive=0|1 hash=HEX\"");
    }
    // strtoull would stop quietly at a bad character, so each digit is checked first. Only
    // lower-case hex passes, as FormatReplay writes it, and 16 digits always fit in 64 bits.
    for (size_t i = 5; i < w[6].size(); ++i) {
      const char c = w[6][i];
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return Fail("bad hash");
    }
    // The stated count must match the tick lines read, which catches lines lost or added in the
    // middle of the file.
    if (ticks != static_cast<long long>(replay->ticks.size())) {
      return Fail("the outcome counts " + std::to_string(ticks) + " ticks, the file holds " +
                  std::to_string(replay->ticks.size()));
    }
    outcome.ticks = static_cast<int32_t>(ticks);
    outcome.jewels = static_cast<int32_t>(jewels);
    outcome.scoreGained = static_cast<int32_t>(score);
    outcome.exitReached = exit == 1;
    outcome.heroAlive = alive == 1;
    outcome.hash = std::strtoull(w[6].c_str() + 5, nullptr, 16);
    return true;
  }

  // The next line without its end; false at the end of the text. A line must end in '\n'.
  bool Next(std::string* line) {
    ++lineNumber_;  // at the end of the text: the number of the missing line
    if (position_ >= text_.size()) {
      cutLine_ = true;
      return false;
    }
    const size_t end = text_.find('\n', position_);
    // The unfinished last line is still handed out, so that the caller can report what is wrong
    // with it; cutLine_ remembers that the text broke off.
    if (end == std::string::npos) {
      *line = text_.substr(position_);
      position_ = text_.size();
      cutLine_ = true;
      return true;
    }
    *line = text_.substr(position_, end - position_);
    position_ = end + 1;
    return true;
  }

  // The optional "set-path /ABSOLUTE/PATH" line; the path runs to the end of the line.
  bool ReadSetPath(std::string* setPath) {
    static const std::string kWord = "set-path ";
    // Looks ahead without taking the line, so when the word is absent the next read gets the same
    // line and the line count stays right. At the end of the text the comparison simply fails.
    if (text_.compare(position_, kWord.size(), kWord) != 0) return true;
    std::string line;
    // The result needs no check: the match above shows that a line is there and holds the whole
    // word, so the substr below stays in range.
    Next(&line);
    *setPath = line.substr(kWord.size());
    // Control characters are refused. The cast to unsigned char matters: bytes of 0x80 and above,
    // as in UTF-8 names, would be negative where char is signed and would be refused with them.
    if (setPath->empty() || (*setPath)[0] != '/' || setPath->size() > kMaxSetPath ||
        std::any_of(setPath->begin(), setPath->end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
      return Fail("expected \"set-path /ABSOLUTE/PATH\"");
    }
    return true;
  }

  bool NextWords(std::vector<std::string>* words) {
    std::string line;
    if (!Next(&line)) {
      // Cleared so that no words of the line before are left for the caller.
      words->clear();
      return false;
    }
    *words = Words(line);
    return true;
  }

  // Returns false in every case, so that a caller can report and leave in one statement. The
  // number is that of the line read last.
  bool Fail(const std::string& why) {
    *error_ = "line " + std::to_string(lineNumber_) + ": " + why;
    if (cutLine_) *error_ += " (the file ends here)";
    return false;
  }

  const std::string& text_;
  std::string* error_;
  size_t position_ = 0;
  int lineNumber_ = 0;
  bool cutLine_ = false;
};

}  // namespace

// These names are written to the file and matched by ParseKind, so changing one makes existing
// replays of that kind unreadable.
const char* ReplayKindName(ReplayKind kind) {
  switch (kind) {
    case ReplayKind::Play: return "play";
    case ReplayKind::WatchSolution: return "watch-solution";
    case ReplayKind::WatchReplay: return "watch-replay";
    case ReplayKind::Test: return "test";
  }
  return "play";
}

bool ParseNumber(const std::string& text, long long low, long long high, long long* value) {
  // Eleven characters hold "-2000000000", and a number that short cannot overflow the conversion
  // below.
  if (text.empty() || text.size() > 11) return false;
  size_t start = text[0] == '-' && low < 0 ? 1 : 0;
  if (start == text.size()) return false;
  // strtoll alone would skip leading spaces, accept a '+' and ignore trailing text, so everything
  // after an allowed '-' must be a digit. Leading zeros pass: "007" is 7.
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  *value = std::strtoll(text.c_str(), nullptr, 10);
  // The value has been written even when the range test fails, so callers may use it only after
  // true.
  return *value >= low && *value <= high;
}

bool IsReplayFileName(const std::string& name) {
  const std::string suffix = ".replay";
  // The name must be longer than the suffix, so ".replay" alone is refused. With the character
  // list below, which has no '/', the name cannot lead out of its folder.
  if (name.size() <= suffix.size() || name.size() > 200 || name[0] == '.') return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '.' || c == '_';
  });
}

bool IsRunId(const std::string& text) {
  if (text.empty() || text.size() > 40) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

// Both arguments count from 0: cave 2 at level 0 gives "C/1".
std::string CaveAndLevel(int caveIndex, int level) {
  return std::string(1, static_cast<char>('A' + caveIndex)) + "/" + std::to_string(level + 1);
}

bool HasPlayerInput(const Replay& replay) {
  if (!replay.events.empty()) return true;
  // A default TickRequests has 8 in both fields, so a tick counts as input as soon as either
  // differs; 136 (128 + 8) does. A replay without ticks or events gives false.
  const TickRequests none;
  for (const TickRequests& tick : replay.ticks) {
    if (!(tick == none)) return true;
  }
  return false;
}

// Writes the lines in exactly the order ReplayReader::Read takes them; a change to one side needs
// the same change on the other. Nothing is validated here.
std::string FormatReplay(const Replay& replay) {
  std::string text =
      std::string(replay.arcade ? kArcadeReplayVersionLine : kReplayVersionLine) + "\n";
  text += "set " + replay.setName + " " + replay.setSha + "\n";
  if (!replay.setPath.empty()) text += "set-path " + replay.setPath + "\n";
  text += "record " + replay.recordSha + "\n";
  text += "cave " + std::string(1, static_cast<char>('A' + replay.caveIndex)) + " " +
          std::to_string(replay.level + 1) + "\n";
  text += "seed " + std::to_string(replay.seed) + "\n";
  text += "score-before " + std::to_string(replay.scoreBefore) + "\n";
  text += std::string("kind ") + ReplayKindName(replay.kind) + "\n";
  text += std::string("marked ") + (replay.marked ? "1" : "0") + "\n";
  if (replay.arcade) {
    text += "mode arcade\nrun " + replay.runId + "\nlives-before " +
            std::to_string(replay.livesBefore) + "\n";
  }
  size_t event = 0;
  // `event` carries over between calls, so each event is written once. The line shows the count at
  // which it is written, which is what ReadEvent checks: an event after 40 ticks goes between the
  // 40th and 41st tick lines.
  auto writeEventsAt = [&](size_t ticks) {
    for (; event < replay.events.size() &&
           replay.events[event].afterTicks <= static_cast<int32_t>(ticks);
         ++event) {
      const ReplayEvent& e = replay.events[event];
      text += "event " + std::to_string(ticks) + " " + EventName(e.kind);
      if (e.kind == ReplayEventKind::Hero) text += " " + std::to_string(e.cell);
      text += "\n";
    }
  };
  for (size_t tick = 0; tick < replay.ticks.size(); ++tick) {
    writeEventsAt(tick);
    text += "t " + std::to_string(replay.ticks[tick].input) + " " +
            std::to_string(replay.ticks[tick].queuedInput) + "\n";
  }
  // Events after the last tick, or in an attempt without ticks, would be missed by the loop.
  writeEventsAt(replay.ticks.size());
  const ReplayOutcome& o = replay.outcome;
  // Sixteen digits and the terminating null. The padding with zeros matters, since ReadOutcome
  // refuses a shorter hash.
  char hash[17];
  std::snprintf(hash, sizeof(hash), "%016" PRIx64, o.hash);
  text += "outcome ticks=" + std::to_string(o.ticks) + " jewels=" + std::to_string(o.jewels) +
          " score=" + std::to_string(o.scoreGained) + " exit=" + (o.exitReached ? "1" : "0") +
          " alive=" + (o.heroAlive ? "1" : "0") + " hash=" + hash + "\n";
  text += "end\n";
  return text;
}

// The replay is reset first, so optional parts such as the set path and the arcade fields keep no
// value from an earlier use.
bool ParseReplay(const std::string& text, Replay* replay, std::string* error) {
  *replay = Replay{};
  ReplayReader reader(text, error);
  return reader.Read(replay);
}
