// The OBJ reader: positions, texture coordinates, normals and triangles of a model file, read
// in two passes so that every raw array is allocated once at its final size.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "geometry/Mesh.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"

namespace {

enum class LineKind { Other, Position, TexCoord, Normal, Face };

// Lines are read in pieces of at most 99 characters; each piece counts as a line of its own.
constexpr int kLineBuffer = 100;

// The file's text in the pieces fgets would give: up to the end of a line, at most 99 bytes.
class Pieces {
 public:
  explicit Pieces(const std::string& text) : text_(text) {}
  bool Next(char (&piece)[kLineBuffer]) {
    if (at_ >= text_.size()) return false;
    size_t length = 0;
    while (length + 1 < kLineBuffer && at_ < text_.size()) {
      piece[length++] = text_[at_];
      if (text_[at_++] == '\n') break;
    }
    piece[length] = '\0';
    return true;
  }
  void Rewind() { at_ = 0; }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// The piece's first white-space-delimited token, and where it starts. Tokens of 10 or more
// characters match nothing.
LineKind KindOf(const char* line, const char** keywordStart) {
  const char* start = line + std::strspn(line, " \t\r\n\v\f");
  size_t length = std::strcspn(start, " \t\r\n\v\f");
  *keywordStart = start;
  if (length == 0 || length >= 10) return LineKind::Other;
  std::string_view keyword(start, length);
  if (keyword == "v") return LineKind::Position;
  if (keyword == "vt") return LineKind::TexCoord;
  if (keyword == "vn") return LineKind::Normal;
  if (keyword == "f") return LineKind::Face;
  return LineKind::Other;
}

// The file's one-based number as a zero-based index: a decimal integer with an optional sign,
// leading blanks skipped, stopping at the first character that is not a digit. Values beyond
// 32 bits are pinned (they lie outside every array and the face is dropped).
int32_t FieldIndex(const char* field) {
  long long value = std::strtoll(field, nullptr, 10);
  value = std::clamp<long long>(value, INT_MIN + 1LL, INT_MAX);
  return static_cast<int32_t>(value - 1);
}

bool Inside(int32_t index, int32_t count) {
  return index >= 0 && index < count;
}

struct Counts {
  int32_t positions = 0, texCoords = 0, normals = 0, faces = 0;
};

Counts CountLines(Pieces& file) {
  Counts counts;
  char line[kLineBuffer];
  while (file.Next(line)) {
    const char* keyword;
    switch (KindOf(line, &keyword)) {
      case LineKind::Position: ++counts.positions; break;
      case LineKind::TexCoord: ++counts.texCoords; break;
      case LineKind::Normal: ++counts.normals; break;
      case LineKind::Face: ++counts.faces; break;
      case LineKind::Other: break;
    }
  }
  return counts;
}

// Nine fields "p/t/n p/t/n p/t/n" into a face; false when a field is missing.
bool ParseFace(const char* keyword, MeshFace& face) {
  char f[9][11] = {};
  int read =
      std::sscanf(keyword, "f %10[^/]/%10[^/]/%10s %10[^/]/%10[^/]/%10s %10[^/]/%10[^/]/%10s", f[0],
                  f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
  if (read != 9) return false;
  for (int k = 0; k < 3; ++k) {
    face.corners[k].position = FieldIndex(f[3 * k]);
    face.corners[k].texCoord = FieldIndex(f[3 * k + 1]);
    face.corners[k].normal = FieldIndex(f[3 * k + 2]);
  }
  return true;
}

bool FaceInside(const MeshFace& face, const Mesh& mesh) {
  for (const MeshCorner& corner : face.corners) {
    if (!Inside(corner.position, mesh.positionCount) ||
        !Inside(corner.texCoord, mesh.texCoordCount) || !Inside(corner.normal, mesh.normalCount))
      return false;
  }
  return true;
}

}  // namespace

bool Mesh::LoadObj(const char* path) {
  std::string text;
  if (const FileRead read = ReadOutsideFile(path, kModelFileLimit, ReadFrom::Game, &text); !read) {
    Logger::Instance().Error("Unable to open %s", path);
    if (read.failure != ReadFailure::Missing) {
      Logger::Instance().Error("%s", DescribeFileRead(path, read).c_str());
    }
    return false;
  }
  Pieces file(text);
  Logger::Instance().Detail("Reading Obj file %s", path);
  Counts counts = CountLines(file);
  Logger::Instance().Detail(
      "Obj file contains: %d vertices, %d tex coords, %d normales, %d triangles", counts.positions,
      counts.texCoords, counts.normals, counts.faces);
  if (counts.faces > kMaxFaces) {
    Logger::Instance().Error("Obj file %s has %d triangles, more than the %d a mesh can hold", path,
                             counts.faces, kMaxFaces);
    return false;
  }
  positions.assign(counts.positions, Vector3());
  texCoords.assign(counts.texCoords, Vector2());
  normals.assign(counts.normals, Vector3());
  faces.assign(counts.faces, MeshFace());
  positionCount = texCoordCount = normalCount = faceCount = 0;

  // Second pass: the same line rules, so each kind fills exactly the counted elements (a file
  // that grew in between cannot overrun them). Faces are checked against the arrays once all
  // are read, since a face may come before its vertices.
  file.Rewind();
  std::vector<int> faceLines;
  int32_t dropped = 0;
  char line[kLineBuffer];
  int lineNumber = 0;
  while (file.Next(line)) {
    ++lineNumber;
    const char* keyword;
    LineKind kind = KindOf(line, &keyword);
    if (kind == LineKind::Position && positionCount < counts.positions) {
      Vector3& p = positions[positionCount++];
      std::sscanf(keyword, "v %f %f %f", &p.x, &p.y, &p.z);
    } else if (kind == LineKind::TexCoord && texCoordCount < counts.texCoords) {
      float u = 0.0f, v = 0.0f;
      std::sscanf(keyword, "vt %f %f", &u, &v);
      texCoords[texCoordCount++].Set(u, 1.0f - v);
    } else if (kind == LineKind::Normal && normalCount < counts.normals) {
      Vector3& n = normals[normalCount++];
      std::sscanf(keyword, "vn %f %f %f", &n.x, &n.y, &n.z);
    } else if (kind == LineKind::Face && faceCount + dropped < counts.faces) {
      MeshFace face;
      if (ParseFace(keyword, face)) {
        faces[faceCount++] = face;
        faceLines.push_back(lineNumber);
      } else {
        ++dropped;
        Logger::Instance().Error("Obj file %s: face on line %d lacks a field, skipped", path,
                                 lineNumber);
      }
    }
  }
  // Arrays shrink to what was read (only a file changed between the passes reads fewer).
  positions.resize(positionCount);
  texCoords.resize(texCoordCount);
  normals.resize(normalCount);
  int32_t kept = 0;
  for (int32_t i = 0; i < faceCount; ++i) {
    if (FaceInside(faces[i], *this)) {
      faces[kept++] = faces[i];
    } else {
      Logger::Instance().Error("Obj file %s: face on line %d refers outside the arrays, skipped",
                               path, faceLines[i]);
    }
  }
  faceCount = kept;
  faces.resize(kept);
  if (faceCount == 0) {
    // Nothing of the model can be drawn: the log says why, the game draws the element flat.
    Logger::Instance().Error("Obj file %s gives no triangles: %s", path,
                             text.empty()        ? "the file is empty"
                             : counts.faces == 0 ? "it holds no face (f) lines, so it is cut short "
                                                   "or not an OBJ model"
                                                 : "none of its faces can be used");
  }
  return true;
}

void Mesh::Release() {
  bool normalsFlag = hasNormals, stripsFlag = useStrips;
  *this = Mesh();
  hasNormals = normalsFlag;
  useStrips = stripsFlag;
}
