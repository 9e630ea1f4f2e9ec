// The OBJ reader, welding, cache ordering and the triangle strip, on small models written by
// the tests themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/TriStrip.h"
#include "tests/support/LogCapture.h"

namespace {

// Common ground for the mesh tests: each one writes a model, loads it and checks both the mesh and
// the log. GoogleTest builds a new fixture for every test, so the capture is never shared between
// tests. A test that loads several models gathers all their lines unless it clears the log in
// between.
class MeshTest : public testing::Test {
 protected:
  // Writes `text` to a file named after the test and returns its name.
  std::string WriteObj(const std::string& text) {
    // One name per test, so a second call within a test replaces the first file. That works
    // because each model is loaded before the next is written.
    std::string name =
        std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".obj";
    // Binary mode keeps line ends and zero bytes exactly as given. The unnamed stream closes at
    // the end of this statement, so the text is on disk before the name is returned.
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }

  size_t CountLogged(const std::string& prefix) const {
    return static_cast<size_t>(log.CountStartingWith(prefix));
  }

  LogCapture log;
};

// A closed unit cube: 8 positions, one normal and four texture coordinates per face.
std::string CubeObj() {
  std::string obj = "# cube\nmtllib cube.mtl\no Cube\n";
  // The bits of i are the coordinates: i = 5 is binary 101 and gives "v 1 0 1", which faces refer
  // to as position 6.
  for (int i = 0; i < 8; ++i) {
    obj += "v " + std::to_string(i & 1) + " " + std::to_string((i >> 1) & 1) + " " +
           std::to_string((i >> 2) & 1) + "\n";
  }
  obj += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
  obj += "vn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\nvn 0 0 -1\nvn 0 0 1\n";
  // Corners of each face (1-based positions), counter-clockwise from outside.
  const int quads[6][4] = {{1, 5, 7, 3}, {2, 4, 8, 6}, {1, 2, 6, 5},
                           {3, 7, 8, 4}, {1, 3, 4, 2}, {5, 6, 8, 7}};
  obj += "g faces\nusemtl stone\ns 1\n";
  for (int f = 0; f < 6; ++f) {
    const int* q = quads[f];
    // Texture coordinate follows the place in the quad and normal follows the face: corner 1 of
    // face 0 is "5/2/1".
    auto corner = [&](int k) {
      return std::to_string(q[k]) + "/" + std::to_string(k + 1) + "/" + std::to_string(f + 1);
    };
    // Both triangles name corners 0 and 2 with the same three numbers, so welding can join them
    // and leave four vertices per face.
    obj += "f " + corner(0) + " " + corner(1) + " " + corner(2) + "\n";
    obj += "f " + corner(0) + " " + corner(2) + " " + corner(3) + "\n";
  }
  return obj;
}

// A grid of quads on the plane z = 0: a well-connected mesh for the strip.
std::string GridObj(int cells, float jitter = 0.0f, unsigned seed = 1) {
  // The fixed seed makes a jittered grid repeatable; with the default jitter of 0 the vertices sit
  // exactly on whole numbers.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> noise(-jitter, jitter);
  std::string obj;
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      obj += "v " + std::to_string(x + noise(random)) + " " + std::to_string(y + noise(random)) +
             " 0\n";
      // Neighbours differ by a whole unit in position, far beyond the welding tolerance, so an
      // unjittered grid keeps all its vertices. At least one cell is needed, or this divides 0 by
      // 0.
      obj +=
          "vt " + std::to_string(float(x) / cells) + " " + std::to_string(float(y) / cells) + "\n";
    }
  obj += "vn 0 0 1\n";
  // Positions and texture coordinates are written in the same loop, row by row, so one 1-based
  // number serves for both. With 12 cells, (1, 2) is 2 * 13 + 1 + 1 = 28.
  auto id = [&](int x, int y) { return std::to_string(y * (cells + 1) + x + 1); };
  auto corner = [&](int x, int y) { return id(x, y) + "/" + id(x, y) + "/1"; };
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      // Both halves run counter-clockwise seen from +z, agreeing with the single normal; the area
      // check on the simplified grid relies on this.
      obj += "f " + corner(x, y) + " " + corner(x + 1, y) + " " + corner(x + 1, y + 1) + "\n";
      obj += "f " + corner(x, y) + " " + corner(x + 1, y + 1) + " " + corner(x, y + 1) + "\n";
    }
  return obj;
}

using Triangle = std::array<float, 15>;  // three corners of position and texture coordinate

// The triangles a buffer pair describes, each rotated to start at its smallest corner, so the
// list and the strip can be compared including their winding.
Triangle MakeTriangle(const std::vector<float>& vertices, int floats, int a, int b, int c) {
  // Only the first five floats of a vertex are taken, so buffers with normals (8 floats) and
  // without (5) give comparable triangles.
  std::array<std::array<float, 5>, 3> corners;
  const int ids[3] = {a, b, c};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 5; ++i) corners[k][i] = vertices[ids[k] * floats + i];
  // Rotating keeps the winding, where sorting the corners would lose it: C A B becomes A B C, but
  // C B A becomes A C B. If the smallest corner occurs twice the first one is taken, so the result
  // then depends on the order given.
  int first = static_cast<int>(std::min_element(corners.begin(), corners.end()) - corners.begin());
  Triangle t;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 5; ++i) t[k * 5 + i] = corners[(first + k) % 3][i];
  return t;
}

// A multiset, so that a triangle drawn twice or lost once makes the comparison fail.
std::multiset<Triangle> ListTriangles(const Mesh& mesh) {
  std::multiset<Triangle> triangles;
  for (int i = 0; i + 2 < mesh.listIndexCount; i += 3) {
    triangles.insert(MakeTriangle(mesh.listVertices, mesh.VertexFloats(), mesh.listIndices[i],
                                  mesh.listIndices[i + 1], mesh.listIndices[i + 2]));
  }
  return triangles;
}

std::multiset<Triangle> StripTriangles(const Mesh& mesh) {
  std::multiset<Triangle> triangles;
  const std::vector<uint16_t>& s = mesh.stripIndices;
  for (int i = 2; i < mesh.stripIndexCount; ++i) {
    // A repeated index makes a triangle without area, which strips use to jump between separate
    // runs. It is skipped but still counts towards the parity below.
    if (s[i - 2] == s[i - 1] || s[i - 1] == s[i] || s[i] == s[i - 2]) continue;
    // Winding alternates along a strip, so odd places swap their first two corners: the strip 0 1
    // 2 3 gives 0 1 2 and then 2 1 3.
    bool even = i % 2 == 0;
    triangles.insert(MakeTriangle(mesh.stripVertices, mesh.VertexFloats(),
                                  even ? s[i - 2] : s[i - 1], even ? s[i - 1] : s[i - 2], s[i]));
  }
  return triangles;
}

// Checks that vertices are numbered in the order the indices first reach them: 0 1 2 2 1 3 passes,
// while 0 2 fails at position 1 because 2 is above 0 + 1. The assertion on the count leaves this
// function before an empty list is read.
void ExpectFirstUseOrder(const std::vector<uint16_t>& indices, int count) {
  ASSERT_GT(count, 0);
  EXPECT_EQ(indices[0], 0);
  int highest = -1;
  for (int i = 0; i < count; ++i) {
    EXPECT_LE(indices[i], highest + 1) << "position " << i;
    highest = std::max<int>(highest, indices[i]);
  }
}

// The welding rule applied literally: each corner against every stored vertex, first match.
std::vector<float> QuadraticWeld(const Mesh& mesh, std::vector<int>& indices) {
  int floats = mesh.VertexFloats();
  std::vector<float> stored;
  // Corners are taken in face order. The result depends on that order, because a corner within
  // reach of several stored vertices joins the earliest.
  for (int k = 0; k < 3 * mesh.faceCount; ++k) {
    const MeshCorner& c = mesh.faces[k / 3].corners[k % 3];
    // Normals come last, so comparing and storing only the first five values is the welding of a
    // mesh without normals.
    float v[8] = {mesh.positions[c.position].x, mesh.positions[c.position].y,
                  mesh.positions[c.position].z, mesh.texCoords[c.texCoord].x,
                  mesh.texCoords[c.texCoord].y, mesh.normals[c.normal].x,
                  mesh.normals[c.normal].y,     mesh.normals[c.normal].z};
    int match = -1;
    for (size_t s = 0; s < stored.size() / floats && match < 0; ++s) {
      bool same = true;
      for (int i = 0; i < floats; ++i) {
        float d = v[i] - stored[s * floats + i];
        // Each component has its own tolerance, so two corners match inside a box and not within a
        // distance.
        same = same && d >= -0.001 && d <= 0.001;
      }
      if (same) match = static_cast<int>(s);
    }
    if (match < 0) {
      match = static_cast<int>(stored.size() / floats);
      // The stored values are those of the first corner and are never averaged, so later corners
      // are always measured against that one.
      stored.insert(stored.end(), v, v + floats);
    }
    indices.push_back(match);
  }
  return stored;
}

}  // namespace

// ---- Reading ----

TEST_F(MeshTest, TextureCoordinatesAreFlippedAndFacesZeroBased) {
  std::string obj;
  for (int i = 0; i < 9; ++i) obj += "v 1 2 3\nvt 0.5 0.5\nvn 0 0 1\n";
  // The nine texture coordinates before these put them at indices 9 and 10. The face uses nine
  // different numbers, so swapped fields or corners would show.
  obj += "vt 0.25 0.75\nvt 0 0\nf 1/2/3 4/5/6 7/8/9\n";
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(obj).c_str()));
  ASSERT_EQ(mesh.texCoordCount, 11);
  // The second coordinate is stored as 1 - v: 0.75 becomes 0.25, and 0 becomes 1.
  EXPECT_EQ(mesh.texCoords[9], Vector2(0.25f, 0.25f));
  EXPECT_EQ(mesh.texCoords[10], Vector2(0.0f, 1.0f));
  ASSERT_EQ(mesh.faceCount, 1);
  const MeshCorner* c = mesh.faces[0].corners;
  const int expected[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const int got[9] = {c[0].position, c[0].texCoord, c[0].normal,   c[1].position, c[1].texCoord,
                      c[1].normal,   c[2].position, c[2].texCoord, c[2].normal};
  EXPECT_TRUE(std::equal(got, got + 9, expected));
  // Writing the same text again is only a short way to get the file name.
  EXPECT_EQ(log.Lines().front(), "# Reading Obj file " + WriteObj(obj));
  EXPECT_EQ(log.Lines().back(),
            "# Obj file contains: 9 vertices, 11 tex coords, 9 normales, 1 triangles");
}

TEST_F(MeshTest, QuadsGiveTheirFirstTriangleAndOtherStatementsCountNothing) {
  Mesh quad;
  ASSERT_TRUE(quad.LoadObj(
      WriteObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1 4/1/1\n")
          .c_str()));
  // The fourth corner is dropped, not turned into a second triangle.
  EXPECT_EQ(quad.faceCount, 1);
  EXPECT_EQ(quad.faces[0].corners[2].position, 2);

  Mesh nothing;
  // The last three statements begin with v or vt but are longer words, so a reader that matched
  // only the first letters would count them.
  ASSERT_TRUE(nothing.LoadObj(WriteObj("# only talk\n\n   \nmtllib a.mtl\no Thing\ng part\ns off\n"
                                       "usemtl red\nvertices 1 2 3\nvvvvvvvvvv 1 2 3\nvtx 1 2\n")
                                  .c_str()));
  EXPECT_EQ(nothing.positionCount + nothing.texCoordCount + nothing.normalCount + nothing.faceCount,
            0);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_GE(lines.size(), 2u);
  // The totals are the last line but one, because a mesh without triangles adds its reason after
  // them.
  EXPECT_EQ(lines[lines.size() - 2],
            "# Obj file contains: 0 vertices, 0 tex coords, 0 normales, 0 triangles");
}

// A file that gives nothing to draw says so, naming the file and why, in one line.
TEST_F(MeshTest, AModelWithoutTrianglesSaysWhichFileAndWhy) {
  struct Case {
    const char* what;
    // A std::string with an explicit length, because the second case holds zero bytes that would
    // end a C string early.
    std::string obj;
    std::string why;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"not a model", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "it holds no face (f) lines, so it is cut short or not an OBJ model"},
      {"cut short", "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvn 0 0 1\n",
       "it holds no face (f) lines, so it is cut short or not an OBJ model"},
      {"faces outside", "v 0 0 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n",
       "none of its faces can be used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    Mesh mesh;
    const std::string path = WriteObj(c.obj);
    // A readable file without usable faces still counts as loaded; only the log tells of it.
    ASSERT_TRUE(mesh.LoadObj(path.c_str()));
    mesh.OptimizeVertexList();
    EXPECT_EQ(mesh.listIndexCount, 0);
    // Read after OptimizeVertexList, so this also checks that optimising an empty mesh logs
    // nothing further.
    EXPECT_EQ(log.Lines().back(), "! Obj file " + path + " gives no triangles: " + c.why);
  }
}

TEST_F(MeshTest, MissingFileIsReportedWithoutReading) {
  Mesh mesh;
  EXPECT_FALSE(mesh.LoadObj("no_such_model.obj"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "! Unable to open no_such_model.obj");
  // Both steps must cope with a mesh that was never filled, so a caller may go on after a failed
  // load.
  mesh.OptimizeVertexList();
  mesh.Stripify();
  EXPECT_EQ(mesh.listIndexCount, 0);
  EXPECT_FALSE(mesh.useStrips);
}

TEST_F(MeshTest, BadFacesAreDroppedAndShortLinesLeaveZeros) {
  // Three positions, one texture coordinate and one normal make 1 to 3, 1 and 1 the valid ranges.
  // Each bad face breaks one rule, and the last holds a number too large for a 32-bit int.
  std::string obj =
      "v 1\nv 2 3\nv 4 5 6\nvt 0.5\nvn\n"
      "f 1/1/1 2/1/1 3/1/1\n"   // good
      "f 1/1/1 2/1/1\n"         // a corner missing
      "f 1/1 2/1/1 3/1/1\n"     // a field missing
      "f 0/1/1 2/1/1 3/1/1\n"   // position 0 is below the first
      "f 1/1/1 2/2/1 3/1/1\n"   // texture coordinate past the end
      "f 1/1/1 2/1/1 3/1/-4\n"  // negative normal
      "f 1/1/1 4/1/1 3/1/1\n"   // position past the end
      "f 99999999999/1/1 2/1/1 3/1/1\n";
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(obj).c_str()));
  EXPECT_EQ(mesh.faceCount, 1);
  // The array must shrink to the accepted faces, not keep room for all eight lines.
  EXPECT_EQ(static_cast<int>(mesh.faces.size()), 1);
  // One line for each dropped face. The good face matters here: without it the line about no
  // triangles would match this prefix too.
  EXPECT_EQ(CountLogged("! Obj file"), 7u);
  EXPECT_EQ(mesh.positions[0], Vector3(1, 0, 0));
  EXPECT_EQ(mesh.positions[1], Vector3(2, 3, 0));
  // The absent second value reads as 0 and is then flipped like any other, giving 1.
  EXPECT_EQ(mesh.texCoords[0], Vector2(0.5f, 1.0f));
  EXPECT_EQ(mesh.normals[0], Vector3(0, 0, 0));
  mesh.OptimizeVertexList();
  EXPECT_EQ(mesh.listIndexCount, 3);
}

TEST_F(MeshTest, LongLinesAreReadInPiecesAlikeInBothPasses) {
  // 99 characters fill a piece; the rest of the line starts a piece of its own.
  std::string longComment = "#" + std::string(98, 'x') + "v 1 2 3\n";
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(longComment + "v 4 5 6\n").c_str()));
  // The tail of the comment, "v 1 2 3", is read as a vertex ahead of the real one. Reading whole
  // lines would give 1.
  ASSERT_EQ(mesh.positionCount, 2);
  EXPECT_EQ(mesh.positions[0], Vector3(1, 2, 3));
}

TEST_F(MeshTest, FilesBeyondTheSixteenBitLimitsAreRefused) {
  std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";
  // One face over the limit is enough, and since every face is valid the count alone causes the
  // refusal.
  for (int i = 0; i < Mesh::kMaxFaces + 1; ++i) obj += "f 1/1/1 2/1/1 3/1/1\n";
  Mesh mesh;
  EXPECT_FALSE(mesh.LoadObj(WriteObj(obj).c_str()));
  // A refused file leaves the mesh empty instead of partly filled, so optimising it afterwards
  // finds nothing to do.
  EXPECT_EQ(mesh.faceCount, 0);
  EXPECT_EQ(mesh.positionCount, 0);
  EXPECT_EQ(CountLogged("! Obj file"), 1u);
  mesh.OptimizeVertexList();
  EXPECT_EQ(mesh.listIndexCount, 0);
}

TEST_F(MeshTest, EveryPrefixOfAModelReadsAndOptimisesSafely) {
  std::string cube = CubeObj();
  // The cuts fall inside keywords, numbers and faces, and both ends are covered: the empty file
  // and the whole cube.
  for (size_t length = 0; length <= cube.size(); ++length) {
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadObj(WriteObj(cube.substr(0, length)).c_str()));
    EXPECT_EQ(static_cast<int>(mesh.positions.size()), mesh.positionCount);
    EXPECT_EQ(static_cast<int>(mesh.faces.size()), mesh.faceCount);
    mesh.OptimizeVertexList();
    mesh.Stripify();
    // Holds for no faces at all as well, and shows that welding never removes a triangle from the
    // list.
    EXPECT_EQ(mesh.listIndexCount, 3 * mesh.faceCount);
  }
}

// ---- Welding and ordering ----

TEST_F(MeshTest, CubeWeldsToFourVerticesPerFace) {
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(CubeObj()).c_str()));
  EXPECT_EQ(mesh.faceCount, 12);
  mesh.OptimizeVertexList();
  // Each position belongs to three faces with different normals, so it cannot be shared between
  // them: 6 faces of 4 corners make 24.
  EXPECT_EQ(mesh.vertexCount, 24);
  EXPECT_EQ(mesh.listIndexCount, 36);
  EXPECT_EQ(static_cast<int>(mesh.listVertices.size()), 24 * 8);
  // The sizes follow from 8 floats per vertex and 2 bytes per index: 36 corners * 32 = 1152, 36 *
  // 2 = 72, and after welding 24 * 32 = 768.
  std::vector<std::string> expected = {
      "# Optimizing Vertex List... used 1152 bytes for vertex info + 72 bytes for index",
      "# Unique vertices: 24, buffer cropped to 768", "# Mesh index has been optimized"};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), log.Lines().end() - 3));
  ExpectFirstUseOrder(mesh.listIndices, mesh.listIndexCount);
}

TEST_F(MeshTest, WeldingToleranceAndFirstMatchWins) {
  // Each case gives the x of the second and third corner, with the first at 0. In the last, 0.0012
  // is too far from 0 but only 0.0003 from 0.0015, so it joins vertex 1.
  struct Case {
    float second, third;
    int vertices;
    int thirdIndex;
  };
  // Corner positions along x; the triangle's other data are equal.
  for (Case c : {Case{0.0009f, 5.0f, 2, 1}, Case{0.0011f, 5.0f, 3, 2},
                 Case{0.0015f, 0.0008f, 2, 0},  // within 0.001 of both: the first one stored
                 Case{0.0015f, 0.0012f, 2, 1}}) {
    SCOPED_TRACE(c.second);
    char obj[200];
    std::snprintf(obj, sizeof obj,
                  "v 0 0 0\nv %.5f 0 0\nv %.5f 0 0\nvt 0 0\nvn 0 0 1\n"
                  "f 1/1/1 2/1/1 3/1/1\n",
                  c.second, c.third);
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadObj(WriteObj(obj).c_str()));
    mesh.OptimizeVertexList();
    EXPECT_EQ(mesh.vertexCount, c.vertices);
    // After renumbering by first use, the list reads 0, 1, then the third corner's vertex.
    EXPECT_EQ(mesh.listIndices[2], c.thirdIndex);
  }
}

TEST_F(MeshTest, FastWeldGivesTheQuadraticResult) {
  // Positions jittered near a grid, so many corners lie within 0.001 of one or more others.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> cell(0, 9);
  std::uniform_real_distribution<float> jitter(-0.0012f, 0.0012f);
  std::string obj;
  // Grid steps of 0.002 with up to 0.0012 of jitter let neighbours overlap. A may then match B and
  // B match C while A and C stay apart, which is where a faster search could pick another vertex.
  for (int i = 0; i < 300; ++i) {
    obj += "v " + std::to_string(cell(random) * 0.002f + jitter(random)) + " " +
           std::to_string(cell(random) % 3 * 0.002f + jitter(random)) + " 0\n";
  }
  // These two lie within the tolerance of each other, so which one survives also depends on the
  // order of the corners.
  obj += "vt 0 0\nvt 0.0005 0\nvn 0 0 1\n";
  std::uniform_int_distribution<int> position(1, 300), texture(1, 2);
  for (int f = 0; f < 400; ++f) {
    obj += "f";
    for (int k = 0; k < 3; ++k)
      obj += " " + std::to_string(position(random)) + "/" + std::to_string(texture(random)) + "/1";
    obj += "\n";
  }
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(obj).c_str()));
  std::vector<int> expectedIndices;
  // Worked out from the loaded faces before any optimising; the copies below leave this mesh as it
  // was read.
  std::vector<float> expectedVertices = QuadraticWeld(mesh, expectedIndices);
  Mesh welded = mesh;
  welded.OptimizeVertexList();
  EXPECT_EQ(welded.vertexCount, static_cast<int>(expectedVertices.size() / 8));
  // The cache ordering renames vertices; compare corner by corner through the names.
  std::multiset<Triangle> ours = ListTriangles(welded);
  // A mesh filled by hand, so that both results pass through the same ListTriangles. The 1200
  // indices fit in 16 bits.
  Mesh reference = mesh;
  reference.listVertices = expectedVertices;
  reference.listIndices.assign(expectedIndices.begin(), expectedIndices.end());
  reference.listIndexCount = static_cast<int>(expectedIndices.size());
  // Exact equality is fair, since both sides copy their values from the same loaded arrays. It
  // fails if any corner joined a different vertex.
  EXPECT_EQ(ours, ListTriangles(reference));
}

// ---- Strips ----

TEST_F(MeshTest, StripCoversTheListsTrianglesWithTheirWinding) {
  for (bool normals : {true, false}) {
    SCOPED_TRACE(normals);
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadObj(WriteObj(GridObj(12)).c_str()));
    // Must be set before OptimizeVertexList, which lays out 8 floats per vertex with normals and 5
    // without.
    mesh.hasNormals = normals;
    mesh.OptimizeVertexList();
    mesh.Stripify();
    EXPECT_EQ(mesh.stripVertexCount, mesh.vertexCount);
    EXPECT_EQ(static_cast<int>(mesh.stripVertices.size()), mesh.vertexCount * (normals ? 8 : 5));
    EXPECT_EQ(static_cast<int>(mesh.listVertices.size()), mesh.vertexCount * (normals ? 8 : 5));
    // Shows that the strip loses, repeats and turns over no triangle, whatever order it visits
    // them in.
    EXPECT_EQ(StripTriangles(mesh), ListTriangles(mesh));
    EXPECT_TRUE(mesh.useStrips);  // a regular grid strips well
    ExpectFirstUseOrder(mesh.stripIndices, mesh.stripIndexCount);
    // 12 * 12 cells of two triangles make 864 list indices. Clearing the log afterwards keeps the
    // second round's count at 1.
    EXPECT_EQ(CountLogged("# Mesh TriStrip: 864->"), 1u);
    log.Clear();
  }
}

TEST_F(MeshTest, SingleTriangleStrip) {
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(
      WriteObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n").c_str()));
  mesh.OptimizeVertexList();
  mesh.Stripify();
  EXPECT_EQ(mesh.stripIndexCount, 3);
  EXPECT_EQ(log.Lines().back(), "# Mesh TriStrip: 3->3 indices (1 normal + 0 degrades)");
  EXPECT_TRUE(mesh.useStrips);
}

TEST_F(MeshTest, StripOrListDecision) {
  // The strip is chosen when three times the second number is below twice the first. Equality
  // keeps the list, so 0 and 0 gives false.
  EXPECT_FALSE(Mesh::UseStripFor(10, 7));  // 21 is not below 20
  EXPECT_TRUE(Mesh::UseStripFor(10, 6));   // 18 < 20
  EXPECT_FALSE(Mesh::UseStripFor(0, 0));
  // Scattered triangles sharing nothing strip badly: the list is kept.
  std::string obj = "vt 0 0\nvn 0 0 1\n";
  // Each triangle has three vertices of its own, placed 3 apart, so no edge is shared and every
  // join costs extra indices.
  for (int i = 0; i < 6; ++i) {
    obj += "v " + std::to_string(3 * i) + " 0 0\nv " + std::to_string(3 * i + 1) + " 0 0\nv " +
           std::to_string(3 * i) + " 1 0\n";
    obj += "f " + std::to_string(3 * i + 1) + "/1/1 " + std::to_string(3 * i + 2) + "/1/1 " +
           std::to_string(3 * i + 3) + "/1/1\n";
  }
  Mesh mesh;
  ASSERT_TRUE(mesh.LoadObj(WriteObj(obj).c_str()));
  mesh.OptimizeVertexList();
  mesh.Stripify();
  EXPECT_FALSE(mesh.useStrips);
  EXPECT_EQ(log.Lines().back(), "# Stripification overhead - better to use simple list");
  // The strip is still built in full when the list is preferred, so it must describe the same
  // triangles.
  EXPECT_EQ(StripTriangles(mesh), ListTriangles(mesh));
}

TEST(TriStripLayer, GroupsAreCallerOwnedAndRemappedByFirstAppearance) {
  const uint16_t list[] = {5, 9, 7, 9, 5, 2, 7, 9, 11};
  // This setting outlives the call and is shared by later tests, so it is put back to false below.
  SetListsOnly(true);
  PrimitiveGroup* groups = nullptr;
  uint16_t count = 0;
  EXPECT_TRUE(GenerateStrips(list, 9, &groups, &count, true));
  ASSERT_EQ(count, 1);
  EXPECT_EQ(groups[0].type, PT_LIST);
  EXPECT_EQ(groups[0].numIndices, 9u);
  PrimitiveGroup* remapped = nullptr;
  // 12 is one more than the largest index, 11, so every index in the list lies below it.
  RemapIndices(groups, 1, 12, &remapped);
  EXPECT_EQ(remapped[0].type, PT_LIST);
  EXPECT_EQ(remapped[0].indices[0], 0);
  std::vector<uint16_t> seen;
  for (uint32_t i = 0; i < 9; ++i) {
    uint16_t old = groups[0].indices[i], now = remapped[0].indices[i];
    // Checked in both directions: equal old indices must stay equal, and different ones must not
    // be merged.
    for (uint32_t j = 0; j < i; ++j)  // same old vertex, same new name
      EXPECT_EQ(groups[0].indices[j] == old, remapped[0].indices[j] == now);
  }
  // Both arrays are released separately: remapping fills a new one and leaves the source readable,
  // as the loop above needs.
  delete[] groups;
  delete[] remapped;
  SetListsOnly(false);
  EXPECT_TRUE(GenerateStrips(list, 9, &groups, &count, true));
  EXPECT_EQ(groups[0].type, PT_STRIP);
  delete[] groups;
}

TEST(TriStripLayer, DegenerateInputTrianglesAndPartialTriangles) {
  // Welding can fold a triangle's corners together; such triangles cover nothing.
  const uint16_t list[] = {0, 1, 2, 2, 1, 1, 2, 1, 3, 4};  // the last index is no triangle
  for (bool listsOnly : {true, false}) {
    SetListsOnly(listsOnly);
    PrimitiveGroup* groups = nullptr;
    uint16_t count = 0;
    EXPECT_TRUE(GenerateStrips(list, 10, &groups, &count, true)) << listsOnly;
    if (listsOnly) {
      // List mode passes the folded triangle 2 1 1 through and drops only the lone tenth index.
      EXPECT_EQ(groups[0].numIndices, 9u);
    }
    delete[] groups;
  }
  SetListsOnly(false);
}

// The far copy of a model: fewer triangles where the surface allows it, only vertices of the
// original and all of them used; the plane keeps its area and its facing. A cube has no
// triangle to spare without moving its surface.
TEST_F(MeshTest, SimplifiedKeepsTheSurfaceWithFewerTriangles) {
  Mesh grid;
  ASSERT_TRUE(grid.LoadObj(WriteObj(GridObj(8)).c_str()));
  grid.OptimizeVertexList();
  Mesh coarse = grid.Simplified(2, 0.01f);
  ASSERT_GT(coarse.listIndexCount, 0);
  // The grid has 8 * 8 * 2 = 128 triangles, so at most 32 may remain.
  EXPECT_LE(coarse.listIndexCount, grid.listIndexCount / 4);
  EXPECT_FALSE(coarse.useStrips);
  EXPECT_EQ(coarse.hasNormals, grid.hasNormals);
  ASSERT_EQ(coarse.listVertices.size(),
            static_cast<size_t>(coarse.vertexCount) * coarse.VertexFloats());

  const int floats = grid.VertexFloats();
  std::set<int> used(coarse.listIndices.begin(), coarse.listIndices.end());
  // As many different indices as vertices means that no vertex is left over unused.
  EXPECT_EQ(static_cast<int>(used.size()), coarse.vertexCount);
  for (int v = 0; v < coarse.vertexCount; ++v) {
    const float* vertex = &coarse.listVertices[static_cast<size_t>(v) * floats];
    bool found = false;
    for (int w = 0; w < grid.vertexCount && !found; ++w) {
      // Compared bit for bit in value, normals and texture coordinates included, so a vertex moved
      // or blended between two others is not accepted.
      found =
          std::equal(vertex, vertex + floats, &grid.listVertices[static_cast<size_t>(w) * floats]);
    }
    EXPECT_TRUE(found) << "vertex " << v;
  }
  double area = 0.0;
  for (int i = 0; i + 2 < coarse.listIndexCount; i += 3) {
    const float* a = &coarse.listVertices[coarse.listIndices[i] * floats];
    const float* b = &coarse.listVertices[coarse.listIndices[i + 1] * floats];
    const float* d = &coarse.listVertices[coarse.listIndices[i + 2] * floats];
    // Twice the signed area in the xy plane, positive while the triangle still faces +z.
    const double cross = (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]);
    EXPECT_GT(cross, 0.0) << "triangle " << i / 3 << " turned over";
    area += cross / 2;
  }
  // The plane measures 8 by 8. With every triangle facing the same way, a hole would lower the sum
  // and an overlap would raise it.
  EXPECT_NEAR(area, 64.0, 1e-4);

  Mesh cube;
  ASSERT_TRUE(cube.LoadObj(WriteObj(CubeObj()).c_str()));
  cube.hasNormals = false;  // welded by position and texture: every face still apart
  cube.OptimizeVertexList();
  EXPECT_EQ(cube.Simplified(1, 0.0f).listIndexCount, cube.listIndexCount);
  // A mesh that was never loaded must simplify to an empty one.
  Mesh empty;
  EXPECT_EQ(empty.Simplified(10, 0.1f).listIndexCount, 0);
}
