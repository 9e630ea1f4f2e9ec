// The cave-file code table, the stream walk, and reading and writing the drawing objects of
// both object stream formats, byte by byte.
#include "cave/CaveSetFormat.h"

#include <initializer_list>

#include "cave/CaveElements.h"

namespace {

// By cave-file code; directions as the cells use them.
constexpr CaveCodeMapping kCodeMap[64] = {
    {Space, 8, 0, 0},          {Earth, 8, 0, 0},          {BrickWall, 8, 0, 0},
    {MagicWall, 8, 0, 0},      {Exit, 8, 0, 0},           {Exit, 8, 0, 0},
    {SteelWall, 8, 0, 0},      {SteelWall, 8, 0, 0},      {Firefly, 6, 0, 0},
    {Firefly, 0, 0, 0},        {Firefly, 2, 0, 0},        {Firefly, 4, 0, 0},
    {Firefly, 6, 0, 1},        {Firefly, 0, 0, 1},        {Firefly, 2, 0, 1},
    {Firefly, 4, 0, 1},        {Boulder, 8, 0, 0},        {Boulder, 8, 0, 1},
    {Boulder, 4, 1, 0},        {Boulder, 4, 1, 1},        {Jewel, 8, 0, 0},
    {Jewel, 8, 0, 1},          {Jewel, 4, 1, 0},          {Jewel, 4, 1, 1},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Explosion, 0, 0, 0},      {Explosion, 1, 0, 0},      {Explosion, 2, 0, 0},
    {Explosion, 3, 0, 0},      {Explosion, 4, 0, 0},      {JewelExplosion, 0, 0, 0},
    {JewelExplosion, 1, 0, 0}, {JewelExplosion, 2, 0, 0}, {JewelExplosion, 3, 0, 0},
    {JewelExplosion, 4, 0, 0}, {Entrance, 8, 0, 0},       {TunkoBirth, 0, 0, 0},
    {TunkoBirth, 1, 0, 0},     {TunkoBirth, 2, 0, 0},     {ExpandingWall, 8, 0, 0},
    {ExpandingWall, 8, 0, 0},  {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Butterfly, 4, 0, 0},      {Butterfly, 6, 0, 0},      {Butterfly, 0, 0, 0},
    {Butterfly, 2, 0, 0},      {Butterfly, 4, 0, 1},      {Butterfly, 6, 0, 1},
    {Butterfly, 0, 0, 1},      {Butterfly, 2, 0, 1},      {Tunko, 8, 0, 0},
    {Tunko, 8, 0, 1},          {Amoeba, 8, 0, 0},         {Amoeba, 8, 0, 1},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Slime, 8, 0, 0},
    {Space, 8, 0, 0},
};

// The writers hand over plain ints, so a value that is too large or negative is caught here and
// not cut down by a cast.
bool FitsByte(int value) {
  return value >= 0 && value <= 255;
}

// Appends the bytes when each fits a byte; `out` is left as it was otherwise.
bool Append(std::vector<uint8_t>& out, std::initializer_list<int> bytes) {
  // All values are checked before the first one is stored; a single loop would leave half an
  // object in the stream when a later value fails.
  for (int b : bytes) {
    if (!FitsByte(b)) return false;
  }
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return true;
}

// Reads column before row and width before height, the reverse of format 2. Byte 0x50 splits into
// kind 1, a line, and element 0x10, a boulder.
CaveObject ReadFormat1(const uint8_t* bytes) {
  CaveObject object;
  // Tested before the split, because 0xFF would otherwise read as a rectangle of element 0x3F.
  if (bytes[0] == kCaveStreamEnd) return object;
  object.code = bytes[0] & 0x3F;
  object.x = bytes[1];
  object.y = bytes[2] - kFormat1RowBias;
  switch (bytes[0] >> 6) {
    case kFormat1Point: object.kind = CaveObjectKind::Point; break;
    case kFormat1Line:
      object.kind = CaveObjectKind::Line;
      object.length = bytes[3];
      object.direction = bytes[4];
      break;
    case kFormat1FilledRectangle:
      object.kind = CaveObjectKind::FilledRectangle;
      object.width = bytes[3];
      object.height = bytes[4];
      object.fillCode = bytes[5];
      break;
    // Two bits leave kind 3, the plain rectangle, for the default.
    default:
      object.kind = CaveObjectKind::Rectangle;
      object.width = bytes[3];
      object.height = bytes[4];
      break;
  }
  return object;
}

// Tells the objects apart by size before touching operands: the short ones return early, so no
// byte beyond the object's own length is read.
CaveObject ReadFormat2(const uint8_t* bytes) {
  CaveObject object;
  const uint8_t opcode = bytes[0];
  if (opcode == kCaveStreamEnd) return object;
  // The opcode is kept as the code, so that writing the object gives back the same byte. Past this
  // point just the seven opcodes with operands remain.
  if (Format2ObjectBytes(opcode) == 1) {
    object.kind = CaveObjectKind::Skipped;
    object.code = opcode;
    return object;
  }
  // This object has two bytes, so it must return before the row and column are read from bytes 2
  // and 3.
  if (opcode == kFormat2SlimeMask) {
    object.kind = CaveObjectKind::SlimeMask;
    object.mask = bytes[1];
    return object;
  }
  object.code = bytes[1];
  // Bytes 2 and 3 hold the element to put and the offset here, not a row and a column.
  if (opcode == kFormat2AddBeside) {
    object.kind = CaveObjectKind::AddBeside;
    object.fillCode = bytes[2];
    // The cast brings the sign back: 0xD8 becomes -40, one row up in a cave 40 wide.
    object.offset = static_cast<int8_t>(bytes[3]);
    return object;
  }
  object.y = bytes[2];
  object.x = bytes[3];
  switch (opcode) {
    case kFormat2Line:
      object.kind = CaveObjectKind::Line;
      // Stored 4 becomes direction 2, right; stored 5 gives 2 as well.
      object.direction = bytes[4] >> 1;
      object.length = bytes[5];
      break;
    case kFormat2Rectangle:
    case kFormat2FilledRectangle:
      object.kind =
          opcode == kFormat2Rectangle ? CaveObjectKind::Rectangle : CaveObjectKind::FilledRectangle;
      object.height = bytes[4];
      object.width = bytes[5];
      if (opcode == kFormat2FilledRectangle) object.fillCode = bytes[6];
      break;
    case kFormat2Point: object.kind = CaveObjectKind::Point; break;
    default:  // kFormat2Raster
      object.kind = CaveObjectKind::Raster;
      object.rows = bytes[4];
      object.countPerRow = bytes[5];
      object.stepY = bytes[6];
      object.stepX = bytes[7];
      break;
  }
  return object;
}

bool WriteFormat1(const CaveObject& o, std::vector<uint8_t>& out) {
  // The end byte is a fixed value and not made of kind and element bits, so it is written before
  // those are looked at.
  if (o.kind == CaveObjectKind::End) return Append(out, {kCaveStreamEnd});
  // A larger element would spill into the kind bits: 0x40 in a point would read back as a line of
  // element 0.
  if (o.code < 0 || o.code > 0x3F) return false;
  // Rows -2 to 253 fit once the bias is added; Append refuses the others.
  const int y = o.y + kFormat1RowBias;
  switch (o.kind) {
    case CaveObjectKind::Point: return Append(out, {kFormat1Point << 6 | o.code, o.x, y});
    case CaveObjectKind::Line:
      return Append(out, {kFormat1Line << 6 | o.code, o.x, y, o.length, o.direction});
    case CaveObjectKind::FilledRectangle:
      return Append(out,
                    {kFormat1FilledRectangle << 6 | o.code, o.x, y, o.width, o.height, o.fillCode});
    case CaveObjectKind::Rectangle:
      // A rectangle of code 0x3F would begin with the end byte.
      if ((kFormat1Rectangle << 6 | o.code) == kCaveStreamEnd) return false;
      return Append(out, {kFormat1Rectangle << 6 | o.code, o.x, y, o.width, o.height});
    default: return false;  // format 1 has no rasters, beside objects, masks or skipped bytes
  }
}

bool WriteFormat2(const CaveObject& o, std::vector<uint8_t>& out) {
  switch (o.kind) {
    case CaveObjectKind::Point: return Append(out, {kFormat2Point, o.code, o.y, o.x});
    case CaveObjectKind::Line:
      // Keeps the doubled value inside a byte: 127 is stored as 254, while 128 would need 256.
      if (o.direction < 0 || o.direction > 127) return false;
      return Append(out, {kFormat2Line, o.code, o.y, o.x, o.direction * 2, o.length});
    case CaveObjectKind::Rectangle:
      return Append(out, {kFormat2Rectangle, o.code, o.y, o.x, o.height, o.width});
    case CaveObjectKind::FilledRectangle:
      return Append(out,
                    {kFormat2FilledRectangle, o.code, o.y, o.x, o.height, o.width, o.fillCode});
    case CaveObjectKind::Raster:
      return Append(out,
                    {kFormat2Raster, o.code, o.y, o.x, o.rows, o.countPerRow, o.stepY, o.stepX});
    case CaveObjectKind::AddBeside:
      // The range has to be tested before the mask, since & 0xFF makes any number fit: 300 would
      // pass as 44. A valid -40 is stored as 0xD8.
      if (o.offset < -128 || o.offset > 127) return false;
      return Append(out, {kFormat2AddBeside, o.code, o.fillCode, o.offset & 0xFF});
    case CaveObjectKind::SlimeMask: return Append(out, {kFormat2SlimeMask, o.mask});
    case CaveObjectKind::Skipped:
      // Accepts just the codes that ReadFormat2 reads as Skipped. FitsByte comes first because the
      // cast below would turn 256 into 0, the opcode of a line.
      if (!FitsByte(o.code) || o.code == kCaveStreamEnd ||
          Format2ObjectBytes(static_cast<uint8_t>(o.code)) != 1) {
        return false;
      }
      return Append(out, {o.code});
    case CaveObjectKind::End: return Append(out, {kCaveStreamEnd});
  }
  // Reached when `kind` holds a value outside the enumeration.
  return false;
}

}  // namespace

// Sizes count the opcode byte itself. ReadFormat2 and WriteFormat2 take a size of 1 as the mark of
// a skipped opcode, so an opcode given a size here needs a case in both.
size_t Format2ObjectBytes(uint8_t opcode) {
  switch (opcode) {
    case kFormat2Line: return 6;
    case kFormat2Rectangle: return 6;
    case kFormat2FilledRectangle: return 7;
    case kFormat2Point: return 4;
    case kFormat2Raster: return 8;
    case kFormat2AddBeside: return 4;
    case kFormat2SlimeMask: return 2;
    default: return 1;
  }
}

size_t CaveObjectBytes(uint8_t format, uint8_t first) {
  // Must precede the table: in format 1, 0xFF >> 6 is 3 and would give the five bytes of a
  // rectangle.
  if (first == kCaveStreamEnd) return 1;
  // Any format byte other than '1' is treated as format 2, as in the read and write functions
  // below.
  return format == kCaveFormat1 ? kFormat1ObjectBytes[first >> 6] : Format2ObjectBytes(first);
}

CaveObject ReadCaveObject(uint8_t format, const uint8_t* bytes) {
  return format == kCaveFormat1 ? ReadFormat1(bytes) : ReadFormat2(bytes);
}

bool WriteCaveObject(uint8_t format, const CaveObject& object, std::vector<uint8_t>& out) {
  return format == kCaveFormat1 ? WriteFormat1(object, out) : WriteFormat2(object, out);
}

const CaveCodeMapping& CaveCodeMappingOf(uint8_t rawValue) {
  // Falls back to entry 0, so no byte value can index past the 64 entries.
  return kCodeMap[rawValue < 64 ? rawValue : 0];
}

// Steps from object to object by size alone, without decoding any. The caller compares the result
// with `available` to learn whether the stream was complete.
size_t CaveStreamBytesRead(uint8_t format, const uint8_t* stream, size_t available) {
  size_t position = 0;
  while (position < kCaveObjectStreamBytes) {
    // No byte is left to read a size from, so the result is one more than there is, which reports
    // the stream as cut short.
    if (position >= available) return position + 1;
    const size_t length = CaveObjectBytes(format, stream[position]);
    // One return serves two cases: an object that runs past the available bytes gives a sum above
    // `available`, and the end byte, of length 1, gives a sum that includes it.
    if (position + length > available || stream[position] == kCaveStreamEnd) {
      return position + length;
    }
    position += length;
  }
  // Can exceed 208, since an object needs just to start before that: one of 6 bytes at position
  // 206 ends at 212.
  return position;
}
