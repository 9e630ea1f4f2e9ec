// Our JPEG decoder against libjpeg-turbo: files made by cjpeg, decoded by djpeg with the same
// floating-point inverse DCT and replicated chroma, and the refusals of unsupported headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "image/JpegColour.h"
#include "image/JpegIdct.h"
#include "tests/image/ImageTestSupport.h"

namespace {

// Where we may differ from djpeg, ours minus theirs, per channel. Two roundings differ:
// - a sample is floor(trunc(out) / 8) + 128 where libjpeg rounds out / 8, so each Y, Cb and Cr
//   sample is 0 or 1 lower (grey files: [-1, 0]);
// - the colour conversion truncates where libjpeg rounds, another 0 or 1 lower, and a lower Cr
//   or Cb moves R by up to 1.402, B by up to 1.772 and G by up to 1.058 the other way.
// So R lies in [-3, 0], G in [-2, 1] and B in [-4, 0]. Measured on these files, every bound is
// reached and none is exceeded.
struct Tolerance {
  int low[3], high[3];
};
constexpr Tolerance kColourTolerance{{-3, -2, -4}, {0, 1, 0}};
constexpr Tolerance kGreyTolerance{{-1, -1, -1}, {0, 0, 0}};

class JpegFiles : public ::testing::Test {
 protected:
  std::string MakeJpeg(const RawPicture& picture, const std::string& options,
                       const std::string& fileName = "test.jpg") {
    const std::string source = scratch.Path("source.ppm");
    WriteNetpbm(source, picture);
    const std::string path = scratch.Path(fileName);
    EXPECT_TRUE(RunTool("cjpeg " + options + " -outfile " + Quoted(path) + " " + Quoted(source)));
    return path;
  }

  // djpeg's picture of the file as RGB (a grey file's one channel tripled).
  RawPicture Reference(const std::string& jpeg) {
    const std::string out = scratch.Path("reference.pnm");
    EXPECT_TRUE(
        RunTool("djpeg -dct float -nosmooth -pnm -outfile " + Quoted(out) + " " + Quoted(jpeg)));
    RawPicture picture;
    EXPECT_TRUE(ReadNetpbm(out, picture));
    if (picture.channels == 1) {
      RawPicture rgb{picture.width, picture.height, 3, {}};
      for (uint8_t sample : picture.samples) rgb.samples.insert(rgb.samples.end(), 3, sample);
      return rgb;
    }
    return picture;
  }

  // Checks every sample against the tolerance; returns the histogram of differences.
  std::map<int, int> ExpectClose(const Image& image, const RawPicture& reference,
                                 const Tolerance& tolerance) {
    std::map<int, int> histogram;
    EXPECT_EQ(image.width, reference.width);
    EXPECT_EQ(image.height, reference.height);
    if (image.width != reference.width || image.height != reference.height) return histogram;
    const RawPicture ours = Unpadded(image);
    int outside = 0;
    for (size_t i = 0; i < ours.samples.size(); ++i) {
      const int channel = int(i % 3);
      const int difference = int(ours.samples[i]) - int(reference.samples[i]);
      ++histogram[difference];
      if (difference < tolerance.low[channel] || difference > tolerance.high[channel]) ++outside;
    }
    EXPECT_EQ(outside, 0);
    return histogram;
  }

  ScratchFolder scratch;
  LogCapture log;
};

TEST(JpegInverseDct, MatchesTheDefinitionTimesEight) {
  uint32_t state = 12345;
  for (int trial = 0; trial < 50; ++trial) {
    double coefficients[64];
    float block[64];
    for (int i = 0; i < 64; ++i) {
      state = state * 1103515245u + 12345u;
      coefficients[i] = (i == 0 || trial % 3 == 0) ? double(int(state >> 16) % 2001 - 1000) : 0.0;
      if (trial % 3 != 0 && i < 10) coefficients[i] = double(int(state >> 20) % 201 - 100);
      block[i] = float(coefficients[i] * AanScaleFactor(i / 8) * AanScaleFactor(i % 8));
    }
    InverseDctAan(block);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        double sum = 0;
        for (int v = 0; v < 8; ++v) {
          for (int u = 0; u < 8; ++u) {
            const double cv = v == 0 ? std::sqrt(0.5) : 1.0, cu = u == 0 ? std::sqrt(0.5) : 1.0;
            sum += cv * cu * coefficients[v * 8 + u] * std::cos((2 * y + 1) * v * M_PI / 16) *
                   std::cos((2 * x + 1) * u * M_PI / 16);
          }
        }
        ASSERT_NEAR(block[y * 8 + x], 8.0 * sum / 4.0, 0.02) << trial << " " << x << "," << y;
      }
    }
  }
}

TEST(JpegInverseDct, VectorLanesGiveExactlyTheColumnByColumnResult) {
  uint32_t state = 777;
  for (int trial = 0; trial < 200; ++trial) {
    float coefficients[64], lanes[64], columns[64];
    for (float& c : coefficients) {
      state = state * 1664525u + 1013904223u;
      c = float(int(state >> 20) % 4001 - 2000) * 0.37f;
    }
    InverseDctAan(coefficients, lanes);
    InverseDctAanByColumns(coefficients, columns);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(lanes[i], columns[i]) << trial << " " << i;
  }
}

TEST(JpegInverseDct, OutputsBecomeSamplesAsOneAtATime) {
  EXPECT_EQ(SampleFromIdctOutput(-1024.5f), 0);
  EXPECT_EQ(SampleFromIdctOutput(-8.5f), 127);  // truncated to -8, then -1 + 128
  EXPECT_EQ(SampleFromIdctOutput(-0.9f), 128);  // truncated to 0
  EXPECT_EQ(SampleFromIdctOutput(1016.0f), 255);
  EXPECT_EQ(SampleFromIdctOutput(1.0e9f), 255);
  // Every eighth of a step across the whole range and beyond, and the far values a hostile
  // file can give, through the 64-at-once form.
  std::vector<float> outputs;
  for (int eighths = -9000; eighths <= 9000; ++eighths) outputs.push_back(float(eighths) / 8);
  for (float far : {-1.0e12f, -70000.0f, -1025.0f, 1024.0f, 1023.99f, 70000.0f, 1.0e12f}) {
    outputs.push_back(far);
  }
  while (outputs.size() % 64 != 0) outputs.push_back(0.0f);
  for (size_t start = 0; start < outputs.size(); start += 64) {
    uint8_t samples[64];
    SamplesFromIdctOutputs(outputs.data() + start, samples);
    for (size_t i = 0; i < 64; ++i) {
      ASSERT_EQ(samples[i], SampleFromIdctOutput(outputs[start + i])) << outputs[start + i];
    }
  }
}

// The chroma terms of every Cb and Cr pair against the tables, eight at a time and in the
// last few of a row.
TEST(JpegColourRows, FastChromaTermsEqualTheTablesForEveryPair) {
  constexpr uint32_t kPairs = 256 * 256;
  std::vector<uint8_t> cb(kPairs), cr(kPairs);
  for (uint32_t i = 0; i < kPairs; ++i) {
    cb[i] = uint8_t(i & 255);
    cr[i] = uint8_t(i >> 8);
  }
  for (uint32_t count : {kPairs, kPairs - 1, 7u, 9u, 15u}) {
    std::vector<int16_t> red(count), green(count), blue(count);
    std::vector<int16_t> tableRed(count), tableGreen(count), tableBlue(count);
    jpeg::ComputeChromaTerms(cb.data(), cr.data(), count, red.data(), green.data(), blue.data());
    jpeg::ComputeChromaTermsByTable(cb.data(), cr.data(), count, tableRed.data(), tableGreen.data(),
                                    tableBlue.data());
    for (uint32_t i = 0; i < count; ++i) {
      ASSERT_EQ(red[i], tableRed[i]) << "Cr " << int(cr[i]);
      ASSERT_EQ(green[i], tableGreen[i]) << "Cb " << int(cb[i]) << " Cr " << int(cr[i]);
      ASSERT_EQ(blue[i], tableBlue[i]) << "Cb " << int(cb[i]);
    }
  }
}

// The row conversion against its one-pixel-at-a-time table form, for every Y, Cb and Cr, with
// the terms per pixel and per pixel pair.
TEST(JpegColourRows, FastConversionEqualsTheTableForEveryInput) {
  std::vector<uint8_t> luma(256), cb(256), cr(256);
  for (int i = 0; i < 256; ++i) luma[i] = uint8_t(i);
  std::vector<int16_t> red(256), green(256), blue(256);
  std::vector<uint8_t> fast(256 * 3), table(256 * 3);
  for (int crValue = 0; crValue < 256; ++crValue) {
    for (int cbValue = 0; cbValue < 256; ++cbValue) {
      std::fill(cb.begin(), cb.end(), uint8_t(cbValue));
      std::fill(cr.begin(), cr.end(), uint8_t(crValue));
      jpeg::ComputeChromaTerms(cb.data(), cr.data(), 256, red.data(), green.data(), blue.data());
      for (bool halfWidth : {false, true}) {
        jpeg::ConvertRowToRgb(luma.data(), red.data(), green.data(), blue.data(), halfWidth, 256,
                              fast.data());
        jpeg::ConvertRowToRgbByTable(luma.data(), red.data(), green.data(), blue.data(), halfWidth,
                                     256, table.data());
        ASSERT_EQ(fast, table) << cbValue << " " << crValue << " " << halfWidth;
      }
    }
  }
}

// Rows of every width up to a few vectors, with terms that differ from pixel to pixel: each
// pixel gets its own terms (or its pair's), and nothing is written past the row.
TEST(JpegColourRows, EveryWidthTakesEachPixelsOwnTerms) {
  constexpr uint32_t kMaxWidth = 70;
  std::vector<uint8_t> luma(kMaxWidth), cb(kMaxWidth), cr(kMaxWidth);
  for (uint32_t i = 0; i < kMaxWidth; ++i) {
    luma[i] = uint8_t(i * 37 + 11);
    cb[i] = uint8_t(i * 91 + 5);
    cr[i] = uint8_t(255 - i * 53);
  }
  std::vector<int16_t> red(kMaxWidth), green(kMaxWidth), blue(kMaxWidth);
  jpeg::ComputeChromaTerms(cb.data(), cr.data(), kMaxWidth, red.data(), green.data(), blue.data());
  for (bool halfWidth : {false, true}) {
    for (uint32_t width = 0; width <= kMaxWidth; ++width) {
      std::vector<uint8_t> fast(kMaxWidth * 3 + 8, 0xAB), table(kMaxWidth * 3 + 8, 0xAB);
      jpeg::ConvertRowToRgb(luma.data(), red.data(), green.data(), blue.data(), halfWidth, width,
                            fast.data());
      jpeg::ConvertRowToRgbByTable(luma.data(), red.data(), green.data(), blue.data(), halfWidth,
                                   width, table.data());
      ASSERT_EQ(fast, table) << width << " " << halfWidth;
      for (size_t i = size_t(width) * 3; i < fast.size(); ++i) ASSERT_EQ(fast[i], 0xAB);
    }
  }
}

TEST(JpegColourTables, MatchTheConversionFormulas) {
  // Against the formulas in floating point, truncated toward zero and clamped. Only where a
  // green value is exactly whole may double rounding land just below it; the tables keep the
  // exact value there.
  const jpeg::ColourTables& tables = jpeg::Colours();
  const uint8_t* clamp = tables.clamp + jpeg::ColourTables::kClampBias;
  auto byte = [](double value) { return std::clamp(int(value), 0, 255); };
  int exactGreens = 0;
  for (int luma : {0, 1, 77, 128, 200, 254, 255}) {
    for (int cb = 0; cb < 256; ++cb) {
      for (int cr = 0; cr < 256; ++cr) {
        ASSERT_EQ(clamp[luma + tables.red[cr]], byte(luma + 1.402 * (cr - 128)));
        ASSERT_EQ(clamp[luma + tables.blue[cb]], byte(luma + 1.772 * (cb - 128)));
        const int green = clamp[luma + tables.Green(cb, cr)];
        const double formula = luma - 0.34414 * (cb - 128) - 0.71414 * (cr - 128);
        if ((34414 * (cb - 128) + 71414 * (cr - 128)) % 100000 == 0) {
          ++exactGreens;
          ASSERT_EQ(green, std::clamp(int(std::lround(formula)), 0, 255));
        } else {
          ASSERT_EQ(green, byte(formula)) << luma << " " << cb << " " << cr;
        }
      }
    }
  }
  EXPECT_GT(exactGreens, 0);
}

TEST_F(JpegFiles, BaselineFilesAgreeWithLibjpeg) {
  struct Case {
    const char* what;
    uint32_t width, height;
    const char* options;
    bool grey;
  };
  const Case cases[] = {
      {"4:4:4", 64, 48, "-sample 1x1", false},
      {"4:2:2", 64, 48, "-sample 2x1", false},
      {"4:2:0", 64, 48, "-sample 2x2", false},
      {"greyscale", 64, 48, "-grayscale", true},
      {"greyscale with 2x2 sampling, not interleaved", 45, 37, "-grayscale -sample 2x2", true},
      {"4:2:0, 17 wide", 17, 19, "-sample 2x2", false},
      {"4:1:1, chroma four pixels wide", 70, 20, "-sample 4x1", false},
      {"chroma three by two pixels", 50, 35, "-sample 3x2", false},
      {"4:2:2, odd sizes", 203, 157, "-sample 2x1 -quality 95", false},
      {"4:4:4, one pixel", 1, 1, "-sample 1x1", false},
      {"restart every MCU row", 77, 53, "-sample 2x2 -restart 1", false},
      {"restart every two MCU rows", 77, 53, "-sample 2x2 -restart 2", false},
      {"restart every three MCUs", 77, 53, "-sample 2x2 -restart 3B", false},
      {"grey restart every five blocks", 61, 29, "-grayscale -restart 5B", true},
      {"optimised Huffman tables", 90, 70, "-sample 2x2 -optimize -quality 60", false},
      {"low quality", 40, 24, "-sample 1x1 -quality 5 -baseline", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = MakeJpeg(PhotoLike(c.width, c.height, c.width), c.options);
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(image.bitsPerPixel, 24u);
    EXPECT_EQ(image.glFormat, unsigned(GL_RGB));
    EXPECT_EQ(image.stride, Image::RowStride(c.width, 24));
    EXPECT_TRUE(log.Has('-', "Loading " + path + " in LoadJPG"));
    EXPECT_TRUE(log.Has('-', "Loaded " + path + " Correctly!"));
    ExpectClose(image, Reference(path), c.grey ? kGreyTolerance : kColourTolerance);
  }
}

// The offset of the first segment with `marker`, or 0.
size_t FindSegment(const std::vector<uint8_t>& jpeg, uint8_t marker) {
  size_t i = 2;
  while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
    if (jpeg[i + 1] == marker) return i;
    if (jpeg[i + 1] == 0xDA) return 0;
    i += 2 + size_t((jpeg[i + 2] << 8) | jpeg[i + 3]);
  }
  return 0;
}

TEST_F(JpegFiles, UnsupportedHeadersAreWrongMarkers) {
  const std::string good = MakeJpeg(PhotoLike(24, 16, 1), "-sample 2x2");
  const std::vector<uint8_t> valid = ReadBytes(good);
  const size_t sof = FindSegment(valid, 0xC0), dht = FindSegment(valid, 0xC4),
               dqt = FindSegment(valid, 0xDB), sos = FindSegment(valid, 0xDA);
  ASSERT_TRUE(sof && dht && dqt);
  const size_t scanHeader = [&] {  // SOS is found by walking past the last table
    size_t i = 2;
    while (valid[i + 1] != 0xDA) i += 2 + size_t((valid[i + 2] << 8) | valid[i + 3]);
    return i;
  }();
  (void)sos;
  struct Case {
    const char* what;
    size_t offset;
    std::vector<uint8_t> patch;
  };
  const Case cases[] = {
      {"no 0xFF before a marker", 2, {0x00}},
      {"four components", sof + 9, {4}},
      {"frame length not 8 + 3N", sof + 3, {18}},
      {"sampling factor 0", sof + 11, {0x02}},
      {"quantisation selector 4", sof + 12, {4}},
      {"Huffman table number 4", dht + 4, {0x04}},
      {"Huffman counts past 256 symbols", dht + 5, {0xFF, 0xFF}},
      {"quantisation table number 4", dqt + 4, {0x04}},
      {"scan selector matching no component", scanHeader + 5, {0x77}},
      {"scan DC table 4", scanHeader + 6, {0x40}},
      {"progressive frame", sof + 1, {0xC2}},
      {"lossless frame", sof + 1, {0xC3}},
      {"end of image before the scan", sof + 1, {0xD9}},
      {"zero lines", sof + 5, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = valid;
    std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + long(c.offset));
    const std::string path = scratch.Path("bad.jpg");
    WriteBytes(path, bytes);
    log.Clear();
    Image image;
    EXPECT_FALSE(image.Load(path.c_str()));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{path + ": Wrong markers"});
  }

  // A scan before any frame header: the frame segment moved behind the scan header.
  std::vector<uint8_t> noFrame(valid.begin(), valid.begin() + long(sof));
  noFrame.insert(noFrame.end(),
                 valid.begin() + long(sof + 2 + ((valid[sof + 2] << 8) | valid[sof + 3])),
                 valid.end());
  const std::string path = scratch.Path("noframe.jpg");
  WriteBytes(path, noFrame);
  log.Clear();
  Image image;
  EXPECT_FALSE(image.Load(path.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{path + ": Wrong markers"});
}

TEST_F(JpegFiles, ProgressiveFileIsRefused) {
  const std::string path = MakeJpeg(PhotoLike(32, 32, 2), "-progressive");
  Image image;
  EXPECT_FALSE(image.Load(path.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{path + ": Wrong markers"});
}

TEST_F(JpegFiles, LargeSidesAreRefusedBeforeAllocating) {
  std::vector<uint8_t> bytes = ReadBytes(MakeJpeg(PhotoLike(16, 16, 3), "-sample 2x2"));
  const size_t sof = FindSegment(bytes, 0xC0);
  bytes[sof + 7] = 0x40;  // 16385 samples per line
  bytes[sof + 8] = 0x01;
  const std::string path = scratch.Path("wide.jpg");
  WriteBytes(path, bytes);
  Image image;
  EXPECT_FALSE(image.Load(path.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unable to allocate data for " + path +
                                                   " of size 49156 x 16"});
}

TEST_F(JpegFiles, FillBytesBeforeHeaderMarkersAreSkipped) {
  const std::string path = MakeJpeg(PhotoLike(40, 24, 4), "-sample 2x1");
  std::vector<uint8_t> bytes = ReadBytes(path);
  const size_t dqt = FindSegment(bytes, 0xDB), sof = FindSegment(bytes, 0xC0);
  bytes.insert(bytes.begin() + long(sof), {0xFF, 0xFF, 0xFF});  // later offset first
  bytes.insert(bytes.begin() + long(dqt), 0xFF);
  const std::string padded = scratch.Path("padded.jpg");
  WriteBytes(padded, bytes);
  Image plain, withFill;
  ASSERT_TRUE(plain.Load(path.c_str()));
  ASSERT_TRUE(withFill.Load(padded.c_str()));
  EXPECT_EQ(Unpadded(withFill).samples, Unpadded(plain).samples);
}

TEST_F(JpegFiles, StuffedByteRightAfterARestartMarkerIsData) {
  // Written by hand, as no encoder's standard tables can start an interval with 0xFF: a grey
  // 16 x 8 picture, two blocks, a restart after each. The DC code 111111110 (category 8) opens
  // the second interval, so its first byte is a stuffed 0xFF 0x00.
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  jpeg.insert(jpeg.end(), 64, 1);  // every quantisation step 1
  const std::vector<uint8_t> rest = {
      0xFF, 0xC0, 0x00, 0x0B, 8,    0x00, 0x08, 0x00, 0x10, 1, 1, 0x11, 0,  // 16 x 8, one component
      0xFF, 0xC4, 0x00, 0x1C, 0x00,  // DC table 0: one code of each length 1..9
      1,    1,    1,    1,    1,    1,    1,    1,    1,    0, 0, 0,    0, 0, 0, 0,  //
      0,    1,    2,    3,    4,    5,    6,    7,    8,                             //
      0xFF, 0xC4, 0x00, 0x14, 0x10,  // AC table 0: "0" is the end of block
      1,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0,    0, 0, 0, 0, 0,  //
      0xFF, 0xDD, 0x00, 0x04, 0x00, 0x01,                       // restart after every block
      0xFF, 0xDA, 0x00, 0x08, 1,    1,    0x00, 0,    63,   0,  //
      0x3F,                    // block 1: DC category 0, end of block, padding
      0xFF, 0xD0,              // restart
      0xFF, 0x00, 0x7F, 0xBF,  // block 2: 111111110, difference 11111111 (+255), end of block
      0xFF, 0xD9};
  jpeg.insert(jpeg.end(), rest.begin(), rest.end());
  const std::string path = scratch.Path("stuffed.jpg");
  WriteBytes(path, jpeg);
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  ExpectClose(image, Reference(path), kGreyTolerance);
  EXPECT_EQ(image.Row(3)[3 * 3], 128);   // first block: level shift only
  EXPECT_EQ(image.Row(3)[3 * 11], 159);  // second: 255 / 8 + 128, rounded down
}

TEST_F(JpegFiles, SixteenBitQuantisationTablesDecodeAlike) {
  const std::string path = MakeJpeg(PhotoLike(40, 24, 8), "-sample 2x2 -quality 70");
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // Every 8-bit table rewritten with 16-bit entries.
  std::vector<uint8_t> wide(bytes.begin(), bytes.begin() + 2);
  size_t i = 2;
  while (bytes[i + 1] != 0xDA) {
    const size_t length = size_t((bytes[i + 2] << 8) | bytes[i + 3]);
    if (bytes[i + 1] != 0xDB) {
      wide.insert(wide.end(), bytes.begin() + long(i), bytes.begin() + long(i + 2 + length));
    } else {
      std::vector<uint8_t> tables;
      for (size_t t = i + 4; t < i + 2 + length; t += 65) {
        tables.push_back(uint8_t(0x10 | bytes[t]));
        for (size_t k = 1; k <= 64; ++k) tables.insert(tables.end(), {0, bytes[t + k]});
      }
      wide.insert(wide.end(),
                  {0xFF, 0xDB, uint8_t((tables.size() + 2) >> 8), uint8_t(tables.size() + 2)});
      wide.insert(wide.end(), tables.begin(), tables.end());
    }
    i += 2 + length;
  }
  wide.insert(wide.end(), bytes.begin() + long(i), bytes.end());
  const std::string widePath = scratch.Path("wide-tables.jpg");
  WriteBytes(widePath, wide);
  Image plain, withWide;
  ASSERT_TRUE(plain.Load(path.c_str()));
  ASSERT_TRUE(withWide.Load(widePath.c_str()));
  EXPECT_EQ(Unpadded(withWide).samples, Unpadded(plain).samples);
}

TEST_F(JpegFiles, UndecodableDataLeavesTheRestBlack) {
  // The scan's data replaced by one-bits, which no Huffman code of these tables matches.
  const std::string path = MakeJpeg(PhotoLike(40, 32, 5), "-sample 2x2");
  std::vector<uint8_t> bytes = ReadBytes(path);
  size_t scan = 2;
  while (bytes[scan + 1] != 0xDA) scan += 2 + size_t((bytes[scan + 2] << 8) | bytes[scan + 3]);
  scan += 2 + size_t((bytes[scan + 2] << 8) | bytes[scan + 3]);
  for (size_t i = scan; i + 2 < bytes.size(); i += 2) {
    bytes[i] = 0xFF;
    bytes[i + 1] = 0x00;
  }
  const std::string broken = scratch.Path("ones.jpg");
  WriteBytes(broken, bytes);
  Image image;
  ASSERT_TRUE(image.Load(broken.c_str()));
  const RawPicture pixels = Unpadded(image);
  EXPECT_EQ(std::count(pixels.samples.begin(), pixels.samples.end(), 0),
            long(pixels.samples.size()));
}

TEST_F(JpegFiles, ChromaFinerThanLumaLoadsSafely) {
  // The unit is set by the first component, so a finer chroma component writes nothing; its
  // blocks are still read, so the rest of the data no longer lines up. Only safety counts.
  const std::string path = MakeJpeg(PhotoLike(30, 20, 9), "-sample 1x1,2x2,1x1");
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(image.width, 30u);
  EXPECT_EQ(image.height, 20u);
}

TEST_F(JpegFiles, EveryShortenedFileLoadsOrFailsCleanly) {
  for (const char* options : {"-sample 2x2 -restart 1", "-grayscale", "-sample 4x1"}) {
    const std::string path = MakeJpeg(PhotoLike(33, 17, 6), options);
    const std::vector<uint8_t> whole = ReadBytes(path);
    const std::string cut = scratch.Path("cut.jpg");
    Image full;
    ASSERT_TRUE(full.Load(path.c_str()));
    size_t decoded = 0;
    for (size_t length = 0; length < whole.size(); ++length) {
      WriteBytes(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
      Image image;
      if (image.Load(cut.c_str())) {
        ++decoded;
        EXPECT_EQ(image.width, full.width);
      }
    }
    EXPECT_GT(decoded, 0u);  // cut inside the entropy-coded data: filled as far as it goes
  }
}

}  // namespace
