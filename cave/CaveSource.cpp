// The cave source compiler: statements of a .cave file to the bytes of a format 1 or format 2
// record, the house rules on the cave they decode to, and twenty records to a cave set file.
// The statements are described in docs/caves.md.
#include "cave/CaveSource.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cave/Cave.h"
#include "cave/CaveHouseRules.h"

namespace {

// Turns the text of cave sources into records and twenty records into a set. Words splits each
// line, Statement picks a method by the first word, and that method either writes field bytes or
// sends a drawing object through Emit to the stream; Finish then joins fields and stream into the
// record. The format must be settled before the first field, because it decides where fields lie.
// CheckCompiledCave decodes the finished record with a Cave and applies the house rules, and
// AssembleCaveSet lays the records out by letter behind the header. Errors travel back as a
// message and a false return.
constexpr int kGridWidth = 40;  // every cave is played on a 40 x 22 grid
constexpr int kGridHeight = 22;
constexpr int kLevels = kCaveLevels;
constexpr int kFillSlots = kCaveFillSlots;

// One row of the name tables. They are searched from the top in both directions, so where names
// share a value the first row supplies the name for it.
struct NamedValue {
  const char* name;
  int value;
};

// Element names of the source format and their cave-file codes.
constexpr NamedValue kElementNames[] = {
    {"space", 0x00},
    {"earth", 0x01},
    {"brick", 0x02},
    {"magic-wall", 0x03},
    {"exit", 0x04},
    {"steel", 0x07},
    {"firefly", 0x08},
    {"firefly-left", 0x08},
    {"firefly-up", 0x09},
    {"firefly-right", 0x0A},
    {"firefly-down", 0x0B},
    {"boulder", 0x10},
    {"falling-boulder", 0x12},
    {"jewel", 0x14},
    {"falling-jewel", 0x16},
    {"explosion", 0x1B},
    {"jewel-explosion", 0x20},
    {"entrance", 0x25},
    {"expanding-wall", 0x29},
    {"butterfly", 0x30},
    {"butterfly-down", 0x30},
    {"butterfly-left", 0x31},
    {"butterfly-up", 0x32},
    {"butterfly-right", 0x33},
    {"tunko", 0x38},
    {"amoeba", 0x3A},
    {"slime", 0x3E},
};

// The eight line directions, clockwise from up.
constexpr NamedValue kDirectionNames[] = {
    {"up", 0},   {"up-right", 1},  {"right", 2}, {"down-right", 3},
    {"down", 4}, {"down-left", 5}, {"left", 6},  {"up-left", 7},
};
// Column and row step for each direction value, rows growing downward. The order must match the
// values in kDirectionNames: entry 3, down-right, is {1, 1}.
constexpr int kDirectionStep[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                      {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

// Add-beside offsets by name. A source writes forward offsets only; backward ones, which the
// signed offset byte also holds, go in as raw bytes.
constexpr NamedValue kOffsetNames[] = {{"right", 1},
                                       {"down-left", kGridWidth - 1},
                                       {"down", kGridWidth},
                                       {"down-right", kGridWidth + 1}};
// The largest value the signed offset byte can hold.
constexpr int kLargestOffset = 127;

// Leaves `value` untouched when the name is missing, so a caller can set a default first or go on
// to try the text as a number.
bool FindNamed(const NamedValue* table, size_t count, const std::string& name, int& value) {
  for (size_t i = 0; i < count; ++i) {
    if (name == table[i].name) {
      value = table[i].value;
      return true;
    }
  }
  return false;
}

// No field of a cave takes a number of more than four digits: one beyond this is out of range
// for every field, and is refused as such before it can wrap or overflow the checks.
constexpr long long kLargestNumber = 9999;

// Keeps "12a" apart from "99999": the first gets a message that it is no number, the second that
// it lies out of range.
enum class NumberRead { Ok, NotANumber, OutOfRange };

// A decimal number, or a hexadecimal one after "0x" (a leading 0 does not mean octal).
NumberRead ReadNumber(const std::string& text, int& value) {
  // Text of more than 24 characters is refused as no number before any conversion is tried.
  if (text.empty() || text.size() > 24) return NumberRead::NotANumber;
  // A bare "0x" does not count as hexadecimal. It is read as decimal, stops after the "0", and
  // fails the length test below.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  size_t used = 0;
  long long number = 0;
  try {
    number = std::stoll(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
    // stoll counted from after the prefix, so its two characters are added back: "0x1F" gives 2 +
    // 2 = 4, the whole text.
    if (hex) used += 2;
  } catch (const std::out_of_range&) {
    // Thrown for numbers too large even for long long; they are reported like any other number
    // beyond the limit.
    return NumberRead::OutOfRange;
  } catch (...) {
    return NumberRead::NotANumber;
  }
  // stoll stops quietly at the first character it cannot use. "12a" uses 2 of 3 characters and is
  // refused here.
  if (used != text.size()) return NumberRead::NotANumber;
  if (number < -kLargestNumber || number > kLargestNumber) return NumberRead::OutOfRange;
  // Written on success alone; after either failure the caller's variable keeps its old value.
  value = static_cast<int>(number);
  return NumberRead::Ok;
}

bool ParseNumber(const std::string& text, int& value) {
  return ReadNumber(text, value) == NumberRead::Ok;
}

// "X,Y" or "WxH": two numbers around a separator; the worse of the two readings.
NumberRead ReadPair(const std::string& text, char separator, int& first, int& second) {
  // Splits at the first separator: "12x8" gives 12 and 8. In a size, "0x10x2" therefore splits
  // into "0" and "10x2", and is refused.
  size_t at = text.find(separator);
  if (at == std::string::npos) return NumberRead::NotANumber;
  const NumberRead a = ReadNumber(text.substr(0, at), first);
  const NumberRead b = ReadNumber(text.substr(at + 1), second);
  // A part that is no number outranks one that is out of range, so a malformed text is reported as
  // malformed.
  if (a == NumberRead::NotANumber || b == NumberRead::NotANumber) return NumberRead::NotANumber;
  return a == NumberRead::OutOfRange ? a : b;
}

// Splits a line into words, dropping a comment from "#" on; a quoted text is one word.
std::vector<std::string> Words(const std::string& line, bool& unterminatedQuote) {
  std::vector<std::string> words;
  unterminatedQuote = false;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Seen just between words, because quoted text is taken whole further down: a "#" inside a
    // quoted name belongs to the name.
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '"') {
      size_t close = line.find('"', i + 1);
      // The words found so far are returned with the flag set. The flag must be checked first,
      // since the list lacks the open text.
      if (close == std::string::npos) {
        unterminatedQuote = true;
        return words;
      }
      // The quotes stay part of the word, so that the cave line can tell a quoted name from a bare
      // one.
      words.push_back(line.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    // A word also ends at "#" without a blank before it: "earth#x" gives "earth", and the loop
    // then stops at the comment.
    size_t end = line.find_first_of(" \t\r#", i);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The statements that add to the object stream.
bool IsObjectVerb(const std::string& verb) {
  // Must agree with the chain in ObjectStatement, which hands anything it does not match to Raw: a
  // verb added here alone would be compiled as raw bytes.
  for (const char* object :
       {"slime-mask", "point", "line", "rect", "filled", "raster", "beside", "raw"}) {
    if (verb == object) return true;
  }
  return false;
}

// Compiles the statements of one file, line by line; the first failure stops it.
class SourceCompiler {
 public:
  // Keeps a reference to the caller's cave, which must outlive the compiler. Nothing resets the
  // members between texts, so each source needs a fresh compiler.
  SourceCompiler(const std::string& fileName, CompiledCave& cave) : file(fileName), out(cave) {}

  bool Compile(const std::string& text, std::string& error);
  // One drawing statement alone, in a stream of `format`: the bytes land in `stream`.
  bool CompileObject(uint8_t format, const std::vector<std::string>& w, std::string& error);
  const std::vector<uint8_t>& Stream() const { return stream; }

 private:
  bool Statement(const std::vector<std::string>& w);
  bool ObjectStatement(const std::vector<std::string>& w);
  bool CaveLine(const std::vector<std::string>& w);
  bool FormatLine(const std::vector<std::string>& w);
  bool UnusedLine(const std::vector<std::string>& w);
  bool ByteField(const std::vector<std::string>& w, size_t offset);
  bool LevelLine(const std::vector<std::string>& w);
  bool RandomLine(const std::vector<std::string>& w);
  bool SlimeMask(const std::vector<std::string>& w);
  bool Point(const std::vector<std::string>& w);
  bool Line(const std::vector<std::string>& w);
  bool Rectangle(const std::vector<std::string>& w, bool filled);
  bool Raster(const std::vector<std::string>& w);
  bool Beside(const std::vector<std::string>& w);
  bool Raw(const std::vector<std::string>& w);
  bool BreaksHouseRulesLine(const std::vector<std::string>& w);
  bool Finish();

  // Returns false so that a check can end with "return Fail(...)". File and line are not added
  // here; Compile puts them in front once the statements have stopped.
  bool Fail(const std::string& message) {
    message_ = message;
    return false;
  }
  // The count includes the verb itself, so "point ELEMENT at X,Y" is 4.
  bool Expect(const std::vector<std::string>& w, size_t count, const char* form) {
    if (w.size() == count) return true;
    return Fail(std::string("expected \"") + form + "\"");
  }
  bool Keyword(const std::string& word, const char* keyword, const char* form) {
    if (word == keyword) return true;
    return Fail(std::string("expected \"") + keyword + "\" in \"" + form + "\", found \"" + word +
                "\"");
  }
  bool Byte(const std::string& text, const char* what, int& value, int low = 0, int high = 255);
  bool Element(const std::string& text, int& code);
  bool Position(const std::string& text, int& x, int& y);
  // A size, count or step: two numbers, each at least `low`; `expected` names its form.
  bool Pair(const std::string& text, char separator, int& first, int& second, int low,
            const std::string& expected);
  bool InsideGrid(int x, int y, const char* what);
  bool Emit(const CaveObject& object);
  bool FormatHasObject(CaveObjectKind kind, const char* verb);
  const CaveRecordLayout& Layout() const { return CaveLayoutOf(format); }

  std::string file;
  CompiledCave& out;
  int lineNumber = 0;
  int caveLine = 0;
  std::string message_;
  // A source without a "format" line is compiled as format 2.
  uint8_t format = kCaveFormat2;
  bool formatGiven = false;
  bool bodyStarted = false;  // a statement after the cave line other than "format"
  // Starts as zeros, so a field byte that no statement sets, such as an unused byte or an empty
  // fill slot, is written as 0.
  std::array<uint8_t, kCaveFormat1Layout.fieldBytes> fields{};  // the larger of the two
  std::vector<uint8_t> stream;
  bool seenMagicWallTime = false, seenJewelValue = false, seenExtraJewelValue = false;
  bool seenUnused = false;
  std::array<bool, kLevels> seenLevel{};
  // Counts the "random" lines and is at the same time the slot the next one fills.
  int fillCount = 0;
  // Raw bytes are not checked against the grid, so with this set a broken house rule becomes a
  // warning instead of an error.
  bool hasRaw = false;
  bool breaksHouseRules = false;
};

bool SourceCompiler::Compile(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  bool ok = true;
  while (ok && std::getline(lines, line)) {
    // Counted for blank and comment lines too, so that the number in an error is the line in the
    // source.
    ++lineNumber;
    bool badQuote = false;
    std::vector<std::string> w = Words(line, badQuote);
    if (badQuote) {
      ok = Fail("a quoted name has no closing quote");
    } else if (!w.empty()) {
      ok = Statement(w);
    }
  }
  if (ok) {
    // What Finish misses belongs to no single line, so it is reported at the cave line. In a
    // source without one the number is 0.
    lineNumber = caveLine;
    ok = Finish();
  }
  if (!ok) error = file + ":" + std::to_string(lineNumber) + ": " + message_;
  return ok;
}

bool SourceCompiler::CompileObject(uint8_t streamFormat, const std::vector<std::string>& w,
                                   std::string& error) {
  // Set directly, since a single statement comes without cave and format lines.
  format = streamFormat;
  caveLine = lineNumber = 1;
  // Checks for an empty list before looking at the first word, and lets through drawing verbs
  // alone, because the field statements need a whole cave around them.
  const bool ok =
      !w.empty() && IsObjectVerb(w[0]) ? ObjectStatement(w) : Fail("not a drawing statement");
  if (!ok) error = message_;
  return ok;
}

bool SourceCompiler::Statement(const std::vector<std::string>& w) {
  const std::string& verb = w[0];
  if (verb == "cave") return CaveLine(w);
  // Everything else waits for the cave line, whose number is also the mark that it has been seen.
  if (caveLine == 0) return Fail("a cave source begins with \"cave LETTER \\\"NAME\\\"\"");
  if (verb == "format") return FormatLine(w);
  // Set after the "format" test and before the other statements. From here on "format" is refused,
  // because fields already written by one layout would be in the wrong place for the other.
  bodyStarted = true;
  if (verb == "unused") return UnusedLine(w);
  if (verb == "magic-wall-time") return ByteField(w, Layout().magicWallTime);
  if (verb == "jewel-value") return ByteField(w, Layout().jewelValue);
  if (verb == "extra-jewel-value") return ByteField(w, Layout().extraJewelValue);
  if (verb == "level") return LevelLine(w);
  if (verb == "random") return RandomLine(w);
  if (verb == kBreaksHouseRules) return BreaksHouseRulesLine(w);
  if (IsObjectVerb(verb)) return ObjectStatement(w);
  return Fail("unknown statement \"" + verb + "\"");
}

bool SourceCompiler::ObjectStatement(const std::vector<std::string>& w) {
  const std::string& verb = w[0];
  if (verb == "slime-mask") return SlimeMask(w);
  if (verb == "point") return Point(w);
  if (verb == "line") return Line(w);
  if (verb == "rect") return Rectangle(w, false);
  if (verb == "filled") return Rectangle(w, true);
  if (verb == "raster") return Raster(w);
  if (verb == "beside") return Beside(w);
  // The verb passed IsObjectVerb, so what is left here is "raw".
  return Raw(w);
}

bool SourceCompiler::CaveLine(const std::vector<std::string>& w) {
  if (caveLine != 0) return Fail("a second \"cave\" line: one cave per file");
  if (!Expect(w, 3, "cave LETTER \"NAME\"")) return false;
  // Twenty letters for the twenty records of a set; "C" becomes index 2.
  if (w[1].size() != 1 || w[1][0] < 'A' || w[1][0] > 'T') {
    return Fail("the cave letter must be one of A to T, not \"" + w[1] + "\"");
  }
  // At least one character must stand between the quotes: an empty pair has size 2 and is refused.
  // An opening quote is enough to test, because Words has already found the closing one.
  if (w[2].size() < 3 || w[2].front() != '"') return Fail("the cave name must be quoted");
  caveLine = lineNumber;
  out.caveIndex = w[1][0] - 'A';
  out.name = w[2].substr(1, w[2].size() - 2);
  return true;
}

bool SourceCompiler::FormatLine(const std::vector<std::string>& w) {
  if (formatGiven) return Fail("\"format\" is given twice");
  if (bodyStarted) return Fail("\"format\" comes right after the \"cave\" line");
  // Compared as text, so "0x1" or "01" is not accepted as a format.
  if (w.size() != 2 || (w[1] != "1" && w[1] != "2"))
    return Fail("expected \"format 1\" or \"format 2\"");
  format = w[1] == "1" ? kCaveFormat1 : kCaveFormat2;
  formatGiven = true;
  return true;
}

bool SourceCompiler::UnusedLine(const std::vector<std::string>& w) {
  const CaveRecordLayout& layout = Layout();
  if (seenUnused) return Fail("\"unused\" is given twice");
  // The count depends on the format: six values in format 1, five in format 2, besides the verb.
  // The statement is optional; without it these bytes stay 0.
  if (w.size() != layout.unusedCount + 1) {
    return Fail("expected \"unused\" and the " + std::to_string(layout.unusedCount) +
                " unused field bytes of a format " + std::string(1, static_cast<char>(format)) +
                " record");
  }
  for (size_t i = 0; i < layout.unusedCount; ++i) {
    int value = 0;
    if (!Byte(w[i + 1], "unused byte", value)) return false;
    // The layout spreads the values to where the gaps are: in format 1 the first goes to byte 0
    // and the other five to bytes 19 to 23.
    fields[layout.unused[i]] = static_cast<uint8_t>(value);
  }
  seenUnused = true;
  return true;
}

bool SourceCompiler::Byte(const std::string& text, const char* what, int& value, int low,
                          int high) {
  // Limits default to 0 .. 255. `value` may already hold a number outside them when this fails, so
  // callers use it after a true result alone.
  const NumberRead read = ReadNumber(text, value);
  if (read == NumberRead::NotANumber) {
    return Fail(std::string("the ") + what + " \"" + text + "\" is not a number");
  }
  if (read == NumberRead::OutOfRange || value < low || value > high) {
    return Fail(std::string("the ") + what + " " + text + " lies outside " + std::to_string(low) +
                " to " + std::to_string(high));
  }
  return true;
}

bool SourceCompiler::Element(const std::string& text, int& code) {
  // The result is a code below 64 or -1, so elements that pass here fit the six bits of format 1.
  code = CaveCodeByName(text);
  if (code < 0) return Fail("unknown element \"" + text + "\"");
  return true;
}

bool SourceCompiler::Position(const std::string& text, int& x, int& y) {
  const NumberRead read = ReadPair(text, ',', x, y);
  if (read == NumberRead::NotANumber) {
    return Fail("expected a position X,Y, found \"" + text + "\"");
  }
  // A coordinate beyond the number limit was not stored, so the message quotes the text;
  // InsideGrid below reports ordinary misses with their numbers.
  if (read == NumberRead::OutOfRange) {
    return Fail("the position " + text + " lies outside the 40 x 22 cave");
  }
  return InsideGrid(x, y, "position");
}

bool SourceCompiler::Pair(const std::string& text, char separator, int& first, int& second, int low,
                          const std::string& expected) {
  const NumberRead read = ReadPair(text, separator, first, second);
  // Just the lower bound and the number limit are checked in this method. Whether a size or count
  // fits the cave depends on its start, which the callers test with InsideGrid.
  if (read == NumberRead::OutOfRange) {
    return Fail("the " + expected + " " + text + " lies outside the 40 x 22 cave");
  }
  if (read == NumberRead::NotANumber || first < low || second < low) {
    return Fail("expected a " + expected + " of " +
                (low == 0 ? std::string("numbers 0 or more") : "at least 1x1") + ", found \"" +
                text + "\"");
  }
  return true;
}

bool SourceCompiler::InsideGrid(int x, int y, const char* what) {
  if (x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight) return true;
  return Fail(std::string("the ") + what + " " + std::to_string(x) + "," + std::to_string(y) +
              " lies outside the 40 x 22 cave");
}

bool SourceCompiler::ByteField(const std::vector<std::string>& w, size_t offset) {
  // Picks the "given twice" flag by offset, with the extra jewel value as the remaining case. A
  // fourth statement sent through here would need its own flag and branch, or it would share that
  // one.
  bool& seen = offset == Layout().magicWallTime ? seenMagicWallTime
               : offset == Layout().jewelValue  ? seenJewelValue
                                                : seenExtraJewelValue;
  if (seen) return Fail("\"" + w[0] + "\" is given twice");
  if (w.size() != 2) return Fail("expected \"" + w[0] + " NUMBER\"");
  int value = 0;
  if (!Byte(w[1], w[0].c_str(), value)) return false;
  fields[offset] = static_cast<uint8_t>(value);
  seen = true;
  return true;
}

bool SourceCompiler::LevelLine(const std::vector<std::string>& w) {
  const char* form = "level N seed S jewels J time T";
  if (!Expect(w, 8, form)) return false;
  int level = 0, seed = 0, jewels = 0, time = 0;
  // The range 1 to 5 must hold before the next line uses the level as an index.
  if (!Byte(w[1], "level", level, 1, kLevels)) return false;
  if (seenLevel[level - 1]) return Fail("level " + w[1] + " is given twice");
  if (!Keyword(w[2], "seed", form) || !Byte(w[3], "seed", seed)) return false;
  if (!Keyword(w[4], "jewels", form) || !Byte(w[5], "jewel count", jewels)) return false;
  if (!Keyword(w[6], "time", form) || !Byte(w[7], "cave time", time)) return false;
  // Written after all numbers have passed. For level 3 in format 2 the seed goes to byte 18 + 2 =
  // 20, the jewels to 15 and the time to 10.
  fields[Layout().levelSeed + level - 1] = static_cast<uint8_t>(seed);
  fields[Layout().levelJewels + level - 1] = static_cast<uint8_t>(jewels);
  fields[Layout().levelTime + level - 1] = static_cast<uint8_t>(time);
  seenLevel[level - 1] = true;
  return true;
}

bool SourceCompiler::BreaksHouseRulesLine(const std::vector<std::string>& w) {
  if (!Expect(w, 1, kBreaksHouseRules)) return false;
  if (breaksHouseRules) return Fail(std::string("\"") + kBreaksHouseRules + "\" is given twice");
  breaksHouseRules = true;
  return true;
}

bool SourceCompiler::RandomLine(const std::vector<std::string>& w) {
  if (!Expect(w, 3, "random ELEMENT PROBABILITY")) return false;
  // Tested before writing: a fifth line would run into the bytes after the four slots.
  if (fillCount == kFillSlots) return Fail("a cave has at most four \"random\" lines");
  // The fill takes any byte as its element: a name, or a number 0 to 255.
  int code = CaveCodeByName(w[1]);
  // Tried just when the word is no element name, so numbers of 64 and above, which CaveCodeByName
  // refuses, can still be given.
  if (code < 0 && !Byte(w[1], "fill element", code)) return false;
  int probability = 0;
  if (!Byte(w[2], "probability", probability)) return false;
  // Element and probability use the same slot number in two separate runs of bytes; the order of
  // the lines is the order of the slots.
  fields[Layout().fillElement + fillCount] = static_cast<uint8_t>(code);
  fields[Layout().fillProbability + fillCount] = static_cast<uint8_t>(probability);
  ++fillCount;
  return true;
}

bool SourceCompiler::FormatHasObject(CaveObjectKind kind, const char* verb) {
  const bool formatTwoOnly = kind == CaveObjectKind::Raster || kind == CaveObjectKind::AddBeside ||
                             kind == CaveObjectKind::SlimeMask;
  // The callers ask this before checking the words, so a format 1 source hears that the object
  // does not exist there and not that its form is wrong.
  if (format == kCaveFormat1 && formatTwoOnly) {
    return Fail(std::string("a format 1 cave has no \"") + verb + "\" objects");
  }
  return true;
}

bool SourceCompiler::SlimeMask(const std::vector<std::string>& w) {
  int mask = 0;
  if (!FormatHasObject(CaveObjectKind::SlimeMask, "slime-mask")) return false;
  if (!Expect(w, 2, "slime-mask MASK") || !Byte(w[1], "slime mask", mask)) return false;
  return Emit(CaveObject{.kind = CaveObjectKind::SlimeMask, .mask = mask});
}

bool SourceCompiler::Point(const std::vector<std::string>& w) {
  const char* form = "point ELEMENT at X,Y";
  int code = 0, x = 0, y = 0;
  if (!Expect(w, 4, form) || !Element(w[1], code)) return false;
  if (!Keyword(w[2], "at", form) || !Position(w[3], x, y)) return false;
  return Emit(CaveObject{.kind = CaveObjectKind::Point, .code = code, .x = x, .y = y});
}

bool SourceCompiler::Line(const std::vector<std::string>& w) {
  const char* form = "line ELEMENT at X,Y DIRECTION LENGTH";
  int code = 0, x = 0, y = 0, direction = 0, length = 0;
  if (!Expect(w, 6, form) || !Element(w[1], code)) return false;
  if (!Keyword(w[2], "at", form) || !Position(w[3], x, y)) return false;
  if (!FindNamed(kDirectionNames, std::size(kDirectionNames), w[4], direction)) {
    return Fail("unknown direction \"" + w[4] + "\" (up, up-right, right, ... up-left)");
  }
  if (!Byte(w[5], "line length", length, 1, 255)) return false;
  // A line of n cells takes n - 1 steps: from column 5 to the right with length 10 it ends at 14.
  // Start and end inside the grid are enough, because the cells of a straight line lie between
  // them.
  int endX = x + kDirectionStep[direction][0] * (length - 1);
  int endY = y + kDirectionStep[direction][1] * (length - 1);
  if (!InsideGrid(endX, endY, "line's end")) return false;
  return Emit(CaveObject{.kind = CaveObjectKind::Line,
                         .code = code,
                         .x = x,
                         .y = y,
                         .length = length,
                         .direction = direction});
}

bool SourceCompiler::Rectangle(const std::vector<std::string>& w, bool filled) {
  const char* form =
      filled ? "filled ELEMENT at X,Y size WxH fill ELEMENT" : "rect ELEMENT at X,Y size WxH";
  int code = 0, x = 0, y = 0, rectWidth = 0, rectHeight = 0, fillCode = 0;
  if (!Expect(w, filled ? 8 : 6, form) || !Element(w[1], code)) return false;
  if (!Keyword(w[2], "at", form) || !Position(w[3], x, y)) return false;
  if (!Keyword(w[4], "size", form)) return false;
  if (!Pair(w[5], 'x', rectWidth, rectHeight, 1, "size WxH")) return false;
  // The far corner is part of the rectangle, hence the - 1: from column 30 a width of 10 ends at
  // 39 and fits, while 11 would reach 40.
  if (!InsideGrid(x + rectWidth - 1, y + rectHeight - 1, "far corner")) return false;
  if (!filled)
    return Emit(CaveObject{.kind = CaveObjectKind::Rectangle,
                           .code = code,
                           .x = x,
                           .y = y,
                           .width = rectWidth,
                           .height = rectHeight});
  if (!Keyword(w[6], "fill", form) || !Element(w[7], fillCode)) return false;
  return Emit(CaveObject{.kind = CaveObjectKind::FilledRectangle,
                         .code = code,
                         .x = x,
                         .y = y,
                         .width = rectWidth,
                         .height = rectHeight,
                         .fillCode = fillCode});
}

bool SourceCompiler::Raster(const std::vector<std::string>& w) {
  const char* form = "raster ELEMENT at X,Y count NxR step SX,SY";
  int code = 0, x = 0, y = 0, perRow = 0, rows = 0, stepX = 0, stepY = 0;
  if (!FormatHasObject(CaveObjectKind::Raster, "raster")) return false;
  if (!Expect(w, 8, form) || !Element(w[1], code)) return false;
  if (!Keyword(w[2], "at", form) || !Position(w[3], x, y)) return false;
  if (!Keyword(w[4], "count", form)) return false;
  if (!Pair(w[5], 'x', perRow, rows, 1, "count NxR")) return false;
  if (!Keyword(w[6], "step", form)) return false;
  if (!Pair(w[7], ',', stepX, stepY, 0, "step SX,SY")) return false;
  // Steps are 0 or more, so no other cell lies further right or down than the last one: from
  // column 2, ten per row with step 4 end at 38. Numbers of at most 9999 keep the products within
  // an int. With a step of 0 any count passes here; one above 255 is then refused in Emit.
  if (!InsideGrid(x + stepX * (perRow - 1), y + stepY * (rows - 1), "raster's last cell")) {
    return false;
  }
  return Emit(CaveObject{.kind = CaveObjectKind::Raster,
                         .code = code,
                         .x = x,
                         .y = y,
                         .countPerRow = perRow,
                         .rows = rows,
                         .stepX = stepX,
                         .stepY = stepY});
}

bool SourceCompiler::Beside(const std::vector<std::string>& w) {
  const char* form = "beside ELEMENT put ELEMENT offset OFFSET";
  int findCode = 0, putCode = 0, offset = 0;
  if (!FormatHasObject(CaveObjectKind::AddBeside, "beside")) return false;
  if (!Expect(w, 6, form) || !Element(w[1], findCode)) return false;
  if (!Keyword(w[2], "put", form) || !Element(w[3], putCode)) return false;
  if (!Keyword(w[4], "offset", form)) return false;
  // The name is tried first, then a number from 1 to 127, so "down" and "40" mean the same.
  if (!FindNamed(kOffsetNames, std::size(kOffsetNames), w[5], offset) &&
      !Byte(w[5], "offset", offset, 1, kLargestOffset)) {
    return false;
  }
  return Emit(CaveObject{
      .kind = CaveObjectKind::AddBeside, .code = findCode, .fillCode = putCode, .offset = offset});
}

bool SourceCompiler::Raw(const std::vector<std::string>& w) {
  if (w.size() < 2) return Fail("expected \"raw HEX...\": the bytes of whole objects");
  std::vector<uint8_t> bytes;
  for (size_t i = 1; i < w.size(); ++i) {
    const std::string& word = w[i];
    // A word may hold several bytes, "0310" being 0x03 and 0x10, and an object may spread over
    // several words. With the digits checked here, stoi below gets two valid ones each time.
    const bool hex = word.size() % 2 == 0 &&
                     word.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!hex) return Fail("expected pairs of hexadecimal digits, found \"" + word + "\"");
    for (size_t at = 0; at < word.size(); at += 2) {
      bytes.push_back(static_cast<uint8_t>(std::stoi(word.substr(at, 2), nullptr, 16)));
    }
  }
  // The bytes must be whole objects as the decoder walks them, so that the statements after
  // them start where the decoder looks for the next object.
  for (size_t at = 0; at < bytes.size();) {
    // Tests where an object starts, not where it ends, as the decoder does; the last raw object
    // may therefore run past 208.
    if (stream.size() + at >= kCaveObjectStreamBytes) {
      return Fail(
          "the raw bytes run on past byte 208 of the object stream, where the game "
          "stops reading objects");
    }
    // Looked for at the start of an object alone: 0xFF as an operand is an ordinary value and
    // passes.
    if (bytes[at] == kCaveStreamEnd) {
      return Fail(
          "the raw bytes hold the end byte 0xFF; the compiler adds it after the last "
          "object");
    }
    const size_t length = CaveObjectBytes(format, bytes[at]);
    if (at + length > bytes.size()) {
      return Fail("the raw bytes end inside an object of " + std::to_string(length) + " bytes");
    }
    at += length;
  }
  // Added in one go after the walk, so refused bytes leave the stream as it was.
  stream.insert(stream.end(), bytes.begin(), bytes.end());
  hasRaw = true;
  return true;
}

bool SourceCompiler::Emit(const CaveObject& object) {
  std::vector<uint8_t> bytes;
  if (!WriteCaveObject(format, object, bytes)) {
    // Named apart because it is the one refusal left for such a rectangle: position and size have
    // passed the grid checks, so they fit their bytes.
    if (format == kCaveFormat1 && object.kind == CaveObjectKind::Rectangle) {
      return Fail("a format 1 rectangle of element 0x3F would begin with the end byte 0xFF");
    }
    return Fail("the object's values do not fit its bytes");
  }
  // Stricter than Raw, since the whole object must end within 208 bytes: at 205 bytes a format 2
  // line of 6 would reach 211 and is refused.
  if (stream.size() + bytes.size() > kCaveObjectStreamBytes) {
    return Fail("the object stream grows to " + std::to_string(stream.size() + bytes.size()) +
                " bytes here, more than the 208 a cave record holds");
  }
  stream.insert(stream.end(), bytes.begin(), bytes.end());
  return true;
}

bool SourceCompiler::Finish() {
  if (caveLine == 0) return Fail("no \"cave LETTER \\\"NAME\\\"\" line");
  if (!seenMagicWallTime) return Fail("the cave has no \"magic-wall-time\"");
  if (!seenJewelValue) return Fail("the cave has no \"jewel-value\"");
  if (!seenExtraJewelValue) return Fail("the cave has no \"extra-jewel-value\"");
  // All five levels are required, and the first one missing is named.
  for (int level = 0; level < kLevels; ++level) {
    if (!seenLevel[level])
      return Fail("the cave has no \"level " + std::to_string(level + 1) + "\"");
  }
  const CaveRecordLayout& layout = Layout();
  out.sourceFile = file;
  out.caveLine = caveLine;
  out.format = format;
  out.hasRaw = hasRaw;
  out.breaksHouseRules = breaksHouseRules;
  // Counts the drawing objects alone, without the end byte and the filling added below.
  out.streamBytes = static_cast<int>(stream.size());
  // The array has room for 32 field bytes; a format 2 record takes the first 31, so that its
  // stream starts where the layout says.
  out.record.assign(fields.begin(),
                    fields.begin() + static_cast<std::ptrdiff_t>(layout.fieldBytes));
  out.record.insert(out.record.end(), stream.begin(), stream.end());
  // The end byte when the decoder would read on, then end bytes up to the full record, so
  // that no decoder reading the whole 208 bytes of stream ever runs past the record. A raw
  // object that starts before byte 208 and runs past it makes the record longer.
  if (stream.size() < kCaveObjectStreamBytes) out.record.push_back(kCaveStreamEnd);
  // Brings the record to at least 240 bytes in format 1 and 239 in format 2.
  if (out.record.size() < layout.RecordBytes())
    out.record.resize(layout.RecordBytes(), kCaveStreamEnd);
  return true;
}

// A set of one record in all twenty places, for decoding a compiled cave alone.
std::vector<uint8_t> SetOfOneRecord(const CompiledCave& cave) {
  // With all offsets equal, any of the twenty indexes decodes the same record, whatever letter the
  // cave has.
  std::vector<uint8_t> set(kCaveSetHeaderBytes, 0);  // every offset 0: the record right after
  set[0] = kCaveSetMagic;
  set[1] = cave.format;
  set.insert(set.end(), cave.record.begin(), cave.record.end());
  return set;
}

}  // namespace

int CaveCodeByName(const std::string& name) {
  int code = -1;
  if (FindNamed(kElementNames, std::size(kElementNames), name, code)) return code;
  // Unnamed codes can be written in hexadecimal from 0x00 to 0x3F. A decimal "16" is not taken as
  // an element, which keeps it apart from the plain numbers of other fields.
  if (name.rfind("0x", 0) == 0 && ParseNumber(name, code) && code >= 0 && code < 64) return code;
  return -1;
}

// Names and hexadecimal forms of codes below 64 read back through CaveCodeByName to the same code:
// 0x08 gives "firefly", and 0x05, which has no name, gives "0x05".
std::string CaveCodeName(int code) {
  for (const NamedValue& named : kElementNames) {
    if (named.value == code) return named.name;  // the first name of a code is its own
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", code & 0xFF);
  return hex;
}

// Returns null for a direction outside 0 to 7, so the caller must test the result before using it
// as text.
const char* CaveDirectionName(int direction) {
  for (const NamedValue& named : kDirectionNames) {
    if (named.value == direction) return named.name;
  }
  return nullptr;
}

std::string CaveOffsetName(int offset) {
  for (const NamedValue& named : kOffsetNames) {
    if (named.value == offset) return named.name;
  }
  // Other offsets come out as decimal numbers, which a "beside" statement reads back when they lie
  // between 1 and 127.
  return std::to_string(offset);
}

bool CompileCaveStatements(const std::string& fileName, const std::string& text, CompiledCave& cave,
                           std::string& error) {
  // Clears what an earlier compile left. After a failure the cave may still hold a letter and
  // name, because CaveLine stores those at once and Finish fills in the record.
  cave = CompiledCave{};
  SourceCompiler compiler(fileName, cave);
  return compiler.Compile(text, error);
}

bool CheckCompiledCave(CompiledCave& cave, std::string& error) {
  Cave decoder;
  // The check runs on the bytes as a decoder gets them and not on the statements, so it also
  // covers what raw bytes draw.
  decoder.caveSetData = SetOfOneRecord(cave);
  const std::string fault = HouseRuleFaultAtAnyLevel(decoder, 0);
  if (fault.empty()) return true;
  const std::string place = cave.sourceFile + ":" + std::to_string(cave.caveLine) + ": ";
  // A cave with raw bytes or the statement that admits broken rules still compiles; the fault is
  // kept in its warnings.
  if (cave.hasRaw || cave.breaksHouseRules) {
    cave.warnings.push_back(place + "warning: " + fault);
    return true;
  }
  error = place + fault;
  return false;
}

bool CompileCaveSource(const std::string& fileName, const std::string& text, CompiledCave& cave,
                       std::string& error) {
  // The second step needs a complete record, so it is skipped when the statements fail.
  return CompileCaveStatements(fileName, text, cave, error) && CheckCompiledCave(cave, error);
}

bool CompileCaveObjectStatement(uint8_t format, const std::string& statement,
                                std::vector<uint8_t>& bytes, std::string& error) {
  bool badQuote = false;
  const std::vector<std::string> words = Words(statement, badQuote);
  // Needed just to construct the compiler; the bytes of a single statement are taken from the
  // stream instead.
  CompiledCave unused;
  SourceCompiler compiler("statement", unused);
  if (badQuote || !compiler.CompileObject(format, words, error)) return false;
  // Assigned after success, so the caller's bytes stay as they were when the statement is refused.
  bytes = compiler.Stream();
  return true;
}

bool ReadCaveTitle(const std::string& text, int& caveIndex, std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    bool badQuote = false;
    const std::vector<std::string> w = Words(line, badQuote);
    if (badQuote) return false;
    // Skips blank and comment lines. The first line with words decides the result, and nothing
    // after it is read, so a true result says nothing about the rest of the source.
    if (w.empty()) continue;
    // The same conditions as in CaveLine; a change to the letter or name rules has to be made in
    // both.
    if (w.size() != 3 || w[0] != "cave" || w[1].size() != 1 || w[1][0] < 'A' || w[1][0] > 'T' ||
        w[2].size() < 3 || w[2].front() != '"') {
      return false;
    }
    caveIndex = w[1][0] - 'A';
    name = w[2].substr(1, w[2].size() - 2);
    return true;
  }
  return false;
}

bool AssembleCaveSet(const std::vector<CompiledCave>& caves, std::vector<uint8_t>& setFile,
                     std::string& error) {
  // Holds pointers into `caves`, null for a letter not yet seen, so that the records are not
  // copied before they go into the file.
  std::array<const CompiledCave*, kCaveSetRecords> byLetter{};
  for (const CompiledCave& cave : caves) {
    // Must hold before the index is used on the array below.
    if (cave.caveIndex < 0 || cave.caveIndex >= kCaveSetRecords) {
      error = cave.sourceFile + ": not a compiled cave";
      return false;
    }
    const CompiledCave*& slot = byLetter[cave.caveIndex];
    if (slot != nullptr) {
      error = cave.sourceFile + ": cave " + std::string(1, char('A' + cave.caveIndex)) +
              " is defined a second time (first in " + slot->sourceFile + ")";
      return false;
    }
    slot = &cave;
  }
  // All twenty letters are required, so the lines after this loop can follow each pointer.
  for (int i = 0; i < kCaveSetRecords; ++i) {
    if (byLetter[i] == nullptr) {
      error = std::string("cave ") + char('A' + i) + " has no source";
      return false;
    }
  }
  // A set has one record format: all its sources say "format 1", or none does.
  const uint8_t format = byLetter[0]->format;
  for (const CompiledCave* cave : byLetter) {
    if (cave->format != format) {
      error = cave->sourceFile + ": a format " + std::string(1, static_cast<char>(cave->format)) +
              " cave in a set whose cave A (" + byLetter[0]->sourceFile + ") is format " +
              std::string(1, static_cast<char>(format)) + "; a set holds one format";
      return false;
    }
  }
  setFile.assign({kCaveSetMagic, format});
  setFile.resize(kCaveSetHeaderBytes, 0);
  for (int i = 0; i < kCaveSetRecords; ++i) {
    // Counted from the end of the header, as CaveRecordStart expects, and taken before the record
    // is appended. With format 2 records of 239 bytes, cave B gets 239 and cave C 478.
    const size_t offset = setFile.size() - kCaveSetHeaderBytes;
    // Low byte first: 478 is stored as 0xDE, 0x01. Twenty full format 1 records put the last
    // offset at 19 * 240 = 4560, well within 16 bits.
    setFile[2 + 2 * i] = static_cast<uint8_t>(offset & 0xFF);
    setFile[3 + 2 * i] = static_cast<uint8_t>(offset >> 8);
    setFile.insert(setFile.end(), byLetter[i]->record.begin(), byLetter[i]->record.end());
  }
  return true;
}

bool BuildCaveSetFromDirectory(const std::string& directory, std::vector<uint8_t>& setFile,
                               std::string& error, std::vector<std::string>* warnings,
                               std::vector<std::string>* names) {
  namespace fs = std::filesystem;
  std::error_code failure;
  std::vector<fs::path> sources;
  // The error code versions report a folder that cannot be read through `failure` instead of
  // throwing; the loop stops on it and the test below turns it into a message.
  for (fs::directory_iterator it(directory, failure), end; !failure && it != end;
       it.increment(failure)) {
    if (it->path().extension() == ".cave") sources.push_back(it->path());
  }
  if (failure) {
    error = directory + ": " + failure.message();
    return false;
  }
  // The order in which a folder lists its files is not specified. Sorting makes the first error
  // and the order of the warnings the same on each run; the set itself is ordered by letter.
  std::sort(sources.begin(), sources.end());
  std::vector<CompiledCave> caves;
  for (const fs::path& path : sources) {
    std::string text;
    // A source found in the folder is read as the game reads: a FIFO or device there is refused.
    if (const FileRead read =
            ReadOutsideFile(path.string(), kCaveSourceFileLimit, ReadFrom::Game, &text);
        !read) {
      error = DescribeFileRead(path.string(), read);
      return false;
    }
    caves.emplace_back();
    // The first source that fails ends the build. Warnings of the caves before it have already
    // been handed over by then.
    if (!CompileCaveSource(path.string(), text, caves.back(), error)) return false;
    if (warnings != nullptr) {
      warnings->insert(warnings->end(), caves.back().warnings.begin(), caves.back().warnings.end());
    }
  }
  // Also refuses a folder with missing or doubled letters, so an empty folder fails here with cave
  // A.
  if (!AssembleCaveSet(caves, setFile, error)) return false;
  if (names != nullptr) {
    names->assign(20, "");
    // The indexes have passed AssembleCaveSet, so each lies in 0 .. 19, and with one cave per
    // letter all twenty names get filled.
    for (const CompiledCave& cave : caves) (*names)[cave.caveIndex] = cave.name;
  }
  return true;
}
