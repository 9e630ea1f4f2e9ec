// The vertex kernels against each other and the expected transforms, with gaps and odd counts,
// and the start-up benchmark's log lines.
#include <fpu_control.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "geometry/VertexKernels.h"
#include "platform/core/GameRandom.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/SystemInfo.h"

namespace {

using TransformKernel = void (*)(const Matrix4&, const float*, float*, int, int, int);
using TranslateKernel = void (*)(const Vector3&, const float*, float*, int, int, int);

// One processor variant of both kernels. The flag must be tested before either pointer is called,
// because running instructions the processor lacks ends the program.
struct KernelPair {
  const char* name;
  TransformKernel transform;
  TranslateKernel translate;
  bool available;
};

// Unavailable variants stay in the list with their flag false, so the order is fixed and the 3DNOW
// entry can be reached as index 2.
std::vector<KernelPair> AvailableKernels() {
  const SystemInfo& system = SystemInfo::Instance();
  return {{"FPU", &VertexTransform_FPU, &VertexTranslate_FPU, true},
          {"SSE", &VertexTransform_SSE, &VertexTranslate_SSE, system.HasFeature(25)},
          {"3DNOW", &VertexTransform_3DNOW, &VertexTranslate_3DNOW,
           Has3DNowKernels() && system.HasExtendedFeature(31)}};
}

Matrix4 TestMatrix() {
  Matrix4 m;
  // The last row is the translation: the origin maps to (0, 1, -3). The uneven values make swapped
  // rows or columns visible.
  m.Set(1.3f, 0, -1.1f, 0, 3, -1.4f, 0, 0, 2.9f, -1, 2, 0, 0, 1, -3, 1);
  return m;
}

// Source data as the benchmark fills it; one spare float so the SSE over-read stays inside.
std::vector<float> BenchmarkData(int vertices) {
  std::vector<float> data(vertices * 3 + 1);
  // Seeding on each call gives every test the same numbers, and a shorter array is the beginning
  // of a longer one.
  GameRandom::Seed(14);
  for (int i = 0; i < vertices * 3; ++i) data[i] = (GameRandom::Next() - 16384) / 100.0f;
  return data;
}

}  // namespace

TEST(VertexKernels, TheEmulatedProcessorOffersThe3DNowKernels) {
  // Without the variable the test is skipped, since an ordinary processor may rightly lack these
  // instructions.
  if (std::getenv("GRAVLOX_EXPECT_3DNOW") == nullptr) GTEST_SKIP() << "a real processor";
  EXPECT_TRUE(AvailableKernels()[2].available);
}

TEST(VertexKernels, TestMatrixExamplesOnEveryKernel) {
  for (const KernelPair& k : AvailableKernels()) {
    if (!k.available) continue;
    SCOPED_TRACE(k.name);
    // Two points and one spare float, as a kernel may load four floats for the last point.
    float source[7] = {0, 0, 0, 1, 0, 0, 0};
    float out[6] = {};
    k.transform(TestMatrix(), source, out, 2, 0, 0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[2], -3.0f);
    // The point (1, 0, 0) adds the first row to the translation: 1.3 + 0, 0 + 1 and -1.1 - 3 =
    // -4.1. These sums may round, so they are compared within a few units in the last place.
    EXPECT_FLOAT_EQ(out[3], 1.3f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[5], -4.1f);
  }
}

TEST(VertexKernels, IdentityAndZeroTranslationCopyTheBits) {
  std::vector<float> data = BenchmarkData(1000);
  // Minus zero and NaN land in vertices 1 and 2, inside the first nine floats.
  data[4] = -0.0f;
  data[7] = std::nanf("");
  for (const KernelPair& k : AvailableKernels()) {
    if (!k.available) continue;
    SCOPED_TRACE(k.name);
    std::vector<float> out(3000);
    if (std::string(k.name) == "FPU") {  // the identity copies exactly on the x87 unit
      k.transform(Matrix4(), data.data(), out.data(), 1000, 0, 0);
      // The first three vertices are left out because a matrix product spreads the NaN over its
      // whole vertex and can turn minus zero into plus zero. Comparing bytes is stricter than ==,
      // which treats the two zeros as equal.
      EXPECT_EQ(std::memcmp(out.data() + 9, data.data() + 9, (3000 - 9) * 4), 0);
      // Overwrites the previous result, so the next check cannot pass on values left by the
      // transform.
      std::fill(out.begin(), out.end(), 5.0f);
      k.translate(Vector3(0, 0, 0), data.data(), out.data(), 1000, 0, 0);
      // Adding 0 to minus zero gives plus zero, so this needs a zero translation to copy the data,
      // not add to it.
      EXPECT_EQ(std::memcmp(out.data(), data.data(), 3000 * 4), 0);  // −0 and NaN too
    }
    k.translate(Vector3(0.5f, 0, 0), data.data(), out.data(), 1000, 0, 0);
    EXPECT_EQ(out[0], data[0] + 0.5f);
    EXPECT_EQ(out[1], data[1]);
  }
}

TEST(VertexKernels, AllKernelsAgreeOnTheBenchmarkData) {
  constexpr int kVertices = 131072;
  std::vector<float> data = BenchmarkData(kVertices);
  std::vector<float> reference(kVertices * 3), out(kVertices * 3);
  Matrix4 m = TestMatrix();
  Vector3 t(-1.2f, 3.0f, -12.0f);
  for (int i = 0; i < kVertices; ++i) {
    Vector3 p;
    m.TransformPoint(Vector3(data[3 * i], data[3 * i + 1], data[3 * i + 2]), p);
    // Relies on Vector3 starting with three packed floats, 12 bytes.
    std::memcpy(&reference[3 * i], &p, 12);
  }
  for (const KernelPair& k : AvailableKernels()) {
    if (!k.available) continue;
    SCOPED_TRACE(k.name);
    k.transform(m, data.data(), out.data(), kVertices, 0, 0);
    int bad = 0;
    for (int i = 0; i < kVertices * 3; ++i) {
      // The tolerance grows with the value but never falls below 1e-4: at 100 it is about 0.01.
      // Errors are counted, so a broken kernel gives one failure instead of up to 393216.
      if (std::fabs(out[i] - reference[i]) > 1e-4f * (1.0f + std::fabs(reference[i]))) ++bad;
    }
    EXPECT_EQ(bad, 0);
    k.translate(t, data.data(), out.data(), kVertices, 0, 0);
    bad = 0;
    for (int i = 0; i < kVertices * 3; ++i) {
      // Picks x, y or z in turn, which needs the three members to lie next to each other. One
      // addition rounds less than a matrix product, hence the tighter limit below.
      float expected = data[i] + (&t.x)[i % 3];
      if (std::fabs(out[i] - expected) > 1e-5f * (1.0f + std::fabs(expected))) ++bad;
    }
    EXPECT_EQ(bad, 0);
  }
}

TEST(VertexKernels, CountsThatAreNoMultipleOfFourAndZero) {
  std::vector<float> data = BenchmarkData(8);
  Matrix4 m = TestMatrix();
  // Covers no work at all, counts below a block of four, and remainders of 1 and 3 after one
  // block.
  for (int count : {0, 1, 3, 5, 7}) {
    SCOPED_TRACE(count);
    // Room for all 8 vertices, filled with a marker, so a write past the count shows up.
    std::vector<float> out(24, 77.0f), moved(24, 77.0f);
    VertexTransform_FPU(m, data.data(), out.data(), count, 0, 0);
    VertexTranslate_FPU(Vector3(1, 2, 3), data.data(), moved.data(), count, 0, 0);
    for (int i = 0; i < 8; ++i) {
      Vector3 expected;
      m.TransformPoint(Vector3(data[3 * i], data[3 * i + 1], data[3 * i + 2]), expected);
      if (i < count) {
        EXPECT_NEAR(out[3 * i + 2], expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(moved[3 * i + 2], data[3 * i + 2] + 3.0f);
      } else {  // untouched past the count
        EXPECT_EQ(out[3 * i], 77.0f);
        EXPECT_EQ(moved[3 * i + 2], 77.0f);
      }
    }
  }
}

TEST(VertexKernels, GapsOfFourBytesStepSixteenAndLeaveTheGapAlone) {
  // Vertex i at floats 4i .. 4i + 2 in both arrays; float 4i + 3 is the gap.
  constexpr int kVertices = 9;
  std::vector<float> source(kVertices * 4 + 1);
  for (int i = 0; i < kVertices; ++i) {
    source[4 * i] = i;
    source[4 * i + 1] = 2.0f * i;
    source[4 * i + 2] = -1.0f * i;
    // Large enough that mixing it into any result would break the comparisons below.
    source[4 * i + 3] = 1000.0f;  // must never be read as a coordinate
  }
  Matrix4 m = TestMatrix();
  for (const KernelPair& k : AvailableKernels()) {
    if (!k.available) continue;
    SCOPED_TRACE(k.name);
    std::vector<float> out(kVertices * 4, -5.0f), moved(kVertices * 4, -5.0f);
    // The last two arguments are the gaps in bytes after each source and destination vertex: 12 +
    // 4 = 16 bytes per step. The other tests pass 0 for tightly packed arrays.
    k.transform(m, source.data(), out.data(), kVertices, 4, 4);
    k.translate(Vector3(1, 1, 1), source.data(), moved.data(), kVertices, 4, 4);
    for (int i = 0; i < kVertices; ++i) {
      Vector3 expected;
      m.TransformPoint(Vector3(source[4 * i], source[4 * i + 1], source[4 * i + 2]), expected);
      EXPECT_NEAR(out[4 * i], expected.x, 1e-4f);
      EXPECT_NEAR(out[4 * i + 1], expected.y, 1e-4f);
      EXPECT_NEAR(out[4 * i + 2], expected.z, 1e-4f);
      // A kernel that stored four floats at once would overwrite this marker.
      EXPECT_EQ(out[4 * i + 3], -5.0f);
      EXPECT_EQ(moved[4 * i + 2], source[4 * i + 2] + 1.0f);
      EXPECT_EQ(moved[4 * i + 3], -5.0f);
    }
  }
}

// The log file's lines as "mark message", blank lines as "".
std::vector<std::string> LogLines(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    // The file is read in binary, so a carriage return before the line end has to be removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t separator = line.find(" : ");
    if (line.empty() || separator == std::string::npos) {
      lines.push_back(line);
    } else {
      // The mark is the second character of the line, and the message begins after the three
      // characters of the separator. Whatever stands between them is dropped.
      lines.push_back(line.substr(1, 1) + " " + line.substr(separator + 3));
    }
  }
  return lines;
}

TEST(VertexBenchmark, LogsEveryKernelInOrderAndRestoresTheFpu) {
  // A folder of its own, so that no other test program's log shares the file.
  std::filesystem::create_directories("benchmark-log");
  // Changes the folder for the whole process, and the log is read back below by its bare name.
  std::filesystem::current_path("benchmark-log");
  HiResTimer::UseKnownRate(1000000.0);
  // A marker line: everything up to and including it is cut away below, leaving only what the
  // benchmark wrote.
  Logger::Instance().Info("before");
  BenchmarkVertexKernels();
  std::vector<std::string> lines = LogLines("Error Log.txt");
  auto banner = std::find(lines.begin(), lines.end(), "- before");
  ASSERT_NE(banner, lines.end());
  lines.erase(lines.begin(), banner + 1);

  const SystemInfo& system = SystemInfo::Instance();
  ASSERT_TRUE(system.HasFeature(25)) << "every x86-64 processor has SSE";
  // One figure for each of the three array sizes. The values depend on the machine, so only their
  // form is checked, and a minus sign is allowed.
  const std::string speed = R"( speed: -?\d+\.\d{3} / -?\d+\.\d{3} / -?\d+\.\d{3} ticks/vertex)";
  // Each entry is a regular expression that must match its whole line, hence the escaped dots and
  // brackets and the spaces at the end of the speed lines.
  std::vector<std::string> expected = {
      "",
      "- Benchmarking vertex array transformation \\(8k / 32k / 128k vertices\\)",
      "",
      "# Testing VertexTransform_FPU\\.\\.\\.",
      "# VertexTransform_FPU" + speed + " ",
      "# Testing VertexTranslate_FPU\\.\\.\\.",
      "# VertexTranslate_FPU" + speed + " ",
      "",
      "# Testing VertexTransform_SSE\\.\\.\\.",
      "# VertexTransform_SSE" + speed + " ",
      "# Testing VertexTranslate_SSE\\.\\.\\.",
      "# VertexTranslate_SSE" + speed + " ",
      ""};
  if (system.HasExtendedFeature(31)) {
    expected.push_back("# Testing VertexTransform_3DNOW\\.\\.\\.");
    expected.push_back("# VertexTransform_3DNOW" + speed + " ");
    expected.push_back("# Testing VertexTranslate_3DNOW\\.\\.\\.");
    // The closing speed line ends without the space that the earlier ones carry.
    expected.push_back("# VertexTranslate_3DNOW" + speed);
  } else {
    // Without the processor feature each kernel is still announced, and a notice takes the place
    // of its speeds.
    expected.push_back("# Testing VertexTransform_3DNOW\\.\\.\\.");
    expected.push_back("# 3DNOW is not available");
    expected.push_back("# Testing VertexTranslate_3DNOW\\.\\.\\.");
    expected.push_back("# 3DNOW is not available");
  }
  // Stops here on a different count, because the loop uses one index for both lists.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i])))
        << "line " << i << ": '" << lines[i] << "'";
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  fpu_control_t word;
  _FPU_GETCW(word);
  // _FPU_EXTENDED has both precision bits set and _FPU_RC_ZERO both rounding bits, so they serve
  // as masks. The benchmark must leave the x87 unit in double precision, rounding to nearest.
  EXPECT_EQ(word & _FPU_EXTENDED, _FPU_DOUBLE);
  EXPECT_EQ(word & _FPU_RC_ZERO, _FPU_RC_NEAREST);
}
