// Writes one record of a cave set as a cave source. Each object becomes the readable statement
// that the compiler turns back into its very bytes, or a "raw" statement when there is none;
// the finished source is compiled once more and compared with the record before it is handed
// out.
#include "cave/CaveSourceWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cave/Cave.h"
#include "cave/CaveHouseRules.h"
#include "cave/CaveSource.h"

namespace {

// Turns one record into text and proves the text by compiling it again. WriteCaveSource has the
// record checked first, looks up the layout of its format, then sends the title, the fields and
// the object stream in that order into one text stream. Objects take the readable path or the raw
// path, and a single flag handed down by reference records whether raw bytes were needed. The byte
// comparison at the end decides success. CaveNamesInFolder stands apart: it gathers titles from
// source files for use as names.
constexpr size_t kSkippedBytesPerLine = 16;

// Pair(3, ',', 5) gives "3,5" and Pair(4, 'x', 2) gives "4x2".
std::string Pair(int first, char separator, int second) {
  return std::to_string(first) + separator + std::to_string(second);
}

// The mask keeps the low byte, so the text has two digits and fits the buffer: 10 gives 0x0A and
// -1 gives 0xFF.
std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
  return text;
}

// The readable statement of an object, or "" when the source language has none for it.
std::string ReadableText(const CaveObject& o) {
  // Answered before the range check below, because this statement carries a mask and no element
  // code.
  if (o.kind == CaveObjectKind::SlimeMask) return "slime-mask " + Hex(o.mask);
  // An empty result is no error: it makes ObjectStatement fall back to raw bytes.
  if (o.code < 0 || o.code > 0x3F) return {};
  const std::string element = CaveCodeName(o.code);
  const std::string at = " at " + Pair(o.x, ',', o.y);
  switch (o.kind) {
    case CaveObjectKind::Point: return "point " + element + at;
    case CaveObjectKind::Line: {
      const char* direction = CaveDirectionName(o.direction);
      if (direction == nullptr) return {};
      return "line " + element + at + " " + direction + " " + std::to_string(o.length);
    }
    case CaveObjectKind::Rectangle:
      return "rect " + element + at + " size " + Pair(o.width, 'x', o.height);
    case CaveObjectKind::FilledRectangle:
      if (o.fillCode > 0x3F) return {};
      return "filled " + element + at + " size " + Pair(o.width, 'x', o.height) + " fill " +
             CaveCodeName(o.fillCode);
    case CaveObjectKind::Raster:
      return "raster " + element + at + " count " + Pair(o.countPerRow, 'x', o.rows) + " step " +
             Pair(o.stepX, ',', o.stepY);
    case CaveObjectKind::AddBeside:
      if (o.fillCode > 0x3F) return {};
      return "beside " + element + " put " + CaveCodeName(o.fillCode) + " offset " +
             CaveOffsetName(o.offset);
    default: return {};
  }
}

// The bytes 0A and FF give "raw 0A FF". A space, two digits and the terminator fill the four
// characters of the buffer exactly.
std::string RawText(const uint8_t* bytes, size_t count) {
  std::string text = "raw";
  for (size_t i = 0; i < count; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

// The statement for the object at `bytes`: the readable one when it compiles back to exactly
// these bytes, else the bytes themselves.
std::string ObjectStatement(uint8_t format, const uint8_t* bytes, size_t length, bool& raw) {
  const std::string text = ReadableText(ReadCaveObject(format, bytes));
  std::vector<uint8_t> compiled;
  std::string error;
  // Decoding may drop bits that the statement cannot express. Compiling the text at once and
  // comparing shows such a loss for this object alone, so one odd object does not spoil the
  // others.
  if (!text.empty() && CompileCaveObjectStatement(format, text, compiled, error) &&
      compiled == std::vector<uint8_t>(bytes, bytes + length)) {
    return text;
  }
  // The flag is set here and not cleared for later objects, so it sums up the whole stream.
  raw = true;
  return RawText(bytes, length);
}

// A name that fits between the quotes of the cave line.
std::string QuotableName(std::string name) {
  for (char& c : name) {
    // A double quote would end the title early, and a line break would split the statement.
    if (c == '"') c = '\'';
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // blanked as control characters.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return name;
}

void WriteFields(const uint8_t* record, const CaveRecordLayout& layout, std::ostream& out) {
  bool anyUnused = false;
  // One nonzero byte is enough to write the line, which then lists the zeros too so that positions
  // hold: 0, 7, 0 gives "unused 0 7 0".
  for (size_t i = 0; i < layout.unusedCount; ++i) anyUnused |= record[layout.unused[i]] != 0;
  if (anyUnused) {
    out << "unused";
    for (size_t i = 0; i < layout.unusedCount; ++i) out << ' ' << int{record[layout.unused[i]]};
    out << "   # field bytes the game does not read, kept as they are\n";
  }
  // The int{} conversion makes the stream print a number; a uint8_t would come out as a character.
  out << "magic-wall-time " << int{record[layout.magicWallTime]} << "\n";
  out << "jewel-value " << int{record[layout.jewelValue]} << "\n";
  out << "extra-jewel-value " << int{record[layout.extraJewelValue]} << "\n";
  for (size_t level = 0; level < kCaveLevels; ++level) {
    out << "level " << level + 1 << " seed " << int{record[layout.levelSeed + level]} << " jewels "
        << int{record[layout.levelJewels + level]} << " time "
        << int{record[layout.levelTime + level]} << "\n";
  }
  // Every fill slot up to the last one in use, so that each keeps its place.
  size_t slots = 0;
  for (size_t k = 0; k < kCaveFillSlots; ++k) {
    // Either byte alone marks a slot as used. With slots 0 and 2 filled, slots becomes 3 and the
    // empty slot 1 is written as well.
    if (record[layout.fillElement + k] != 0 || record[layout.fillProbability + k] != 0) {
      slots = k + 1;
    }
  }
  for (size_t k = 0; k < slots; ++k) {
    const int code = record[layout.fillElement + k];
    out << "random " << (code <= 0x3F ? CaveCodeName(code) : Hex(code)) << ' '
        << int{record[layout.fillProbability + k]} << "\n";
  }
}

// The object stream up to where the decoder stops; runs of skipped bytes share a line.
void WriteObjects(uint8_t format, const uint8_t* stream, size_t bytesRead, std::ostream& out,
                  bool& raw) {
  // These two describe the pending run: skipped bytes from skippedFrom on that have been passed
  // but not yet written.
  size_t skippedFrom = 0;
  size_t skipped = 0;
  auto flushSkipped = [&] {
    if (skipped > 0) out << RawText(stream + skippedFrom, skipped) << "   # skipped opcodes\n";
    skipped = 0;
  };
  for (size_t position = 0; position < bytesRead;) {
    const uint8_t first = stream[position];
    if (first == kCaveStreamEnd) break;
    const size_t length = CaveObjectBytes(format, first);
    if (ReadCaveObject(format, stream + position).kind == CaveObjectKind::Skipped) {
      // A full line is written before the next byte joins, so 40 skipped bytes in a row give lines
      // of 16, 16 and 8.
      if (skipped == kSkippedBytesPerLine) flushSkipped();
      if (skipped == 0) skippedFrom = position;
      ++skipped;
      raw = true;
    } else {
      // Pending bytes must go out before this object, or the statements would leave stream order.
      flushSkipped();
      // An object that runs past byte 208 is decoded whole, but only raw bytes may do so.
      if (position + length > kCaveObjectStreamBytes) {
        out << RawText(stream + position, length) << "\n";
        raw = true;
      } else {
        out << ObjectStatement(format, stream + position, length, raw) << "\n";
      }
    }
    position += length;
  }
  // A run that reaches the end has no later object to flush it.
  flushSkipped();
}

std::string RecordProblem(CaveRecordStatus status, int caveIndex) {
  switch (status) {
    case CaveRecordStatus::Ok: return {};
    case CaveRecordStatus::BadIndex: return "there is no cave " + std::to_string(caveIndex);
    case CaveRecordStatus::NotACaveSet: return "not a cave set file (no B1 or B2 header)";
    case CaveRecordStatus::Damaged:
      return std::string("cave record ") + char('A' + caveIndex) +
             " is damaged: it runs past the end of the file";
  }
  return {};
}

}  // namespace

bool WriteCaveSource(const std::vector<uint8_t>& setFile, int caveIndex, const std::string& name,
                     WrittenCaveSource& source, std::string& error) {
  Cave decoder;
  decoder.caveSetData = setFile;
  // The header byte, the record start and the unsigned subtraction below have no bounds checks of
  // their own; they rely on this one.
  error = RecordProblem(decoder.CheckCaveRecord(caveIndex), caveIndex);
  if (!error.empty()) return false;
  const uint8_t format = setFile[1];
  const CaveRecordLayout& layout = CaveLayoutOf(format);
  const size_t start = CaveRecordStart(setFile.data(), caveIndex);
  const uint8_t* record = setFile.data() + start;
  const uint8_t* stream = record + layout.fieldBytes;
  const size_t available = setFile.size() - start - layout.fieldBytes;
  // This count limits both the objects written and the final comparison; bytes after it are not
  // carried over.
  const size_t bytesRead = CaveStreamBytesRead(format, stream, available);
  const char letter = static_cast<char>('A' + caveIndex);

  std::ostringstream out;
  out << "# Cave " << letter << " of a B" << static_cast<char>(format)
      << " cave set, written by gravlox-tool cave-source.\n";
  const std::string title = QuotableName(name);
  out << "cave " << letter << " \"" << (title.empty() ? std::string("Cave ") + letter : title)
      << "\"\n";
  if (format == kCaveFormat1) out << "format 1\n";
  WriteFields(record, layout, out);
  // Clears what an earlier call left, since hasRaw is otherwise only switched on. A failed record
  // check returns before this and leaves source untouched.
  source = WrittenCaveSource{};
  source.fault = HouseRuleFaultAtAnyLevel(decoder, caveIndex);
  if (!source.fault.empty()) out << "# " << source.fault << "\n" << kBreaksHouseRules << "\n";
  WriteObjects(format, stream, bytesRead, out, source.hasRaw);
  source.text = out.str();

  // The source must give back every byte the decoder reads, and end where the decoder stops.
  CompiledCave compiled;
  std::string compileError;
  const size_t readBytes = layout.fieldBytes + bytesRead;
  // The order matters: the size test must pass before std::equal reads that many compiled bytes
  // and before the field size is subtracted. The last test catches a compiled stream that matches
  // so far but would be read further or less far.
  if (!CompileCaveStatements("cave-source", source.text, compiled, compileError) ||
      compiled.record.size() < readBytes ||
      !std::equal(record, record + readBytes, compiled.record.begin()) ||
      CaveStreamBytesRead(format, compiled.record.data() + layout.fieldBytes,
                          compiled.record.size() - layout.fieldBytes) != bytesRead) {
    error = std::string("cave ") + letter + ": the source written does not compile back to the " +
            "record's bytes" + (compileError.empty() ? "" : " (" + compileError + ")");
    return false;
  }
  return true;
}

std::array<std::string, kCaveSetRecords> CaveNamesInFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::array<std::string, kCaveSetRecords> names;
  std::vector<fs::path> sources;
  std::error_code failure;
  // The error_code forms do not throw. A folder that cannot be opened gives empty names, and a
  // failure midway keeps the paths found so far.
  for (fs::directory_iterator it(folder, failure), end; !failure && it != end;
       it.increment(failure)) {
    if (it->path().extension() == ".cave") sources.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the same file win on each run.
  std::sort(sources.begin(), sources.end());
  std::array<bool, kCaveSetRecords> found{};
  for (const fs::path& path : sources) {
    std::string text;
    int caveIndex = -1;
    std::string name;
    // The order protects the array access: caveIndex is -1 until ReadCaveTitle has succeeded. A
    // file that fails is passed over without failing the call.
    if (!ReadOutsideFile(path.string(), kCaveSourceFileLimit, ReadFrom::Game, &text) ||
        !ReadCaveTitle(text, caveIndex, name) || found[caveIndex]) {
      continue;
    }
    names[caveIndex] = name;
    found[caveIndex] = true;
  }
  return names;
}
