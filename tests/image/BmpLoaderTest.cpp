// The BMP loaders against files written by ImageMagick, and their refusals of bad headers.
#include <gtest/gtest.h>

#include "tests/image/ImageTestSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so the folder and the log are not shared between
// tests. Within one test, asking MakeBmp for the same file name again reuses the same path.
class BmpLoader : public ::testing::Test {
 protected:
  // Writes `picture` through ImageMagick's BMP3 writer with the extra options given.
  std::string MakeBmp(const RawPicture& picture, const std::string& options,
                      const std::string& fileName) {
    // PPM has no alpha channel, so four-channel pictures go through PAM instead.
    const std::string source = scratch.Path(fileName + (picture.channels == 4 ? ".pam" : ".ppm"));
    WriteNetpbm(source, picture);
    const std::string bmp = scratch.Path(fileName);
    // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(RunTool("convert " + Quoted(source) + " " + options + " -compress none " +
                        Quoted("BMP3:" + bmp)));
    return bmp;
  }

  ScratchFolder scratch;
  LogCapture log;
};

TEST_F(BmpLoader, TrueColourFilesLoadTopRowFirstAndRedFirst) {
  struct Case {
    uint32_t channels, width, expectedStride;
    const char* options;
  };
  // Rows are padded to a multiple of four bytes: 5 x 3 = 15 becomes 16, while 8 x 3 = 24 and 5 x 4
  // = 20 need no padding.
  const Case cases[] = {{3, 5, 16, ""}, {3, 8, 24, ""}, {4, 5, 20, "-define bmp3:alpha=true"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 10 + c.channels);
    RawPicture source = TestPattern(c.width, 3, c.channels);
    std::string path = MakeBmp(source, c.options, "true.bmp");
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(image.bitsPerPixel, c.channels * 8);
    EXPECT_EQ(image.glFormat, c.channels == 3 ? unsigned(GL_RGB) : unsigned(GL_RGBA));
    EXPECT_EQ(image.stride, c.expectedStride);
    EXPECT_FALSE(image.paletted);
    // The source samples are top row first and red first, so equality here proves both the row
    // order and the channel order, with padding left out of the comparison.
    EXPECT_EQ(Unpadded(image).samples, source.samples);
    EXPECT_TRUE(log.Has('-', "Loaded " + path + " Correctly!"));
  }
}

TEST_F(BmpLoader, EightBitFileKeepsIndicesAndARedFirstPalette) {
  // 20 x 13 pixels in 200 colours: ImageMagick writes 8 bits with all 256 palette entries.
  RawPicture source{20, 13, 3, {}};
  // There are 260 pixels, so the first 60 colours occur twice. Red alone keeps the 200 colours
  // distinct; green wraps in its byte, for example k = 37 gives 259, stored as 3.
  for (uint32_t i = 0; i < 20 * 13; ++i) {
    const uint32_t k = i % 200;
    source.samples.insert(source.samples.end(), {uint8_t(k), uint8_t(k * 7), uint8_t(255 - k)});
  }
  std::string path = MakeBmp(source, "-type Palette", "mapped.bmp");
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(image.bitsPerPixel, 8u);
  EXPECT_EQ(image.glFormat, unsigned(GL_COLOR_INDEX));
  EXPECT_TRUE(image.paletted);
  EXPECT_EQ(image.paletteBits, 24);
  EXPECT_EQ(image.expandedFormat, unsigned(GL_RGB));
  EXPECT_EQ(image.stride, 20u);
  EXPECT_TRUE(log.Has('-', "Loading " + path + " in Load8BitBMP()"));
  // Until this call each pixel is one index byte, hence the stride of 20. Expansion replaces
  // indices by RGB, 20 x 3 = 60 bytes a row, and only then can the samples be compared with the
  // source.
  image.ExpandPalette();
  EXPECT_FALSE(image.paletted);
  EXPECT_EQ(image.bitsPerPixel, 24u);
  EXPECT_EQ(image.stride, 60u);
  EXPECT_EQ(Unpadded(image).samples, source.samples);
}

TEST_F(BmpLoader, RowPaddingIsLeftAsRead) {
  std::string path = MakeBmp(TestPattern(5, 2, 3), "", "padded.bmp");
  std::vector<uint8_t> bytes = ReadBytes(path);
  // The headers take 54 bytes and each 15-byte row is padded to 16. The next line depends on this
  // layout, so a different size must stop the test here.
  ASSERT_EQ(bytes.size(), 54u + 2 * 16);
  bytes[54 + 15] = 0xAB;  // padding byte of the file's first row, the picture's bottom row
  WriteBytes(path, bytes);
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(image.Row(1)[15], 0xAB);
}

TEST_F(BmpLoader, BadHeadersAreRefusedWithTheirMessages) {
  const std::string good = MakeBmp(TestPattern(5, 3, 3), "", "good.bmp");
  const std::vector<uint8_t> valid = ReadBytes(good);
  struct Case {
    const char* what;
    size_t offset;
    std::vector<uint8_t> patch;
    const char* message;  // %s stands for the file's path
  };
  // Each patch changes a valid 5 x 3 file of 54 + 48 = 102 bytes. The messages give the row size
  // in bytes, not the width: 5 pixels show as 16, and a width of 0x4001 = 16385 needs 49155 bytes,
  // padded to 49156. Four rows would need 64 bytes where the file holds 48, and a data offset of
  // 256 lies beyond its end.
  const Case cases[] = {
      {"16 bits", 28, {16, 0}, "%s has an unsupported bpp"},
      {"not BM", 0, {'B', 'A'}, "%s is not a legal .bmp"},
      {"top-down", 22, {0xFD, 0xFF, 0xFF, 0xFF}, "Unable to allocate data for %s of size 16 x -3"},
      {"zero width", 18, {0, 0, 0, 0}, "Unable to allocate data for %s of size 0 x 3"},
      {"too wide", 18, {0x01, 0x40, 0, 0}, "Unable to allocate data for %s of size 49156 x 3"},
      {"taller than the file", 22, {4, 0, 0, 0}, "Unable to allocate data for %s of size 16 x 4"},
      {"data offset past the end",
       10,
       {0, 1, 0, 0},
       "Unable to allocate data for %s of size 16 x 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = valid;
    // The patch overwrites bytes in place, so the file keeps its length and the altered field is
    // the sole difference from the good file.
    std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + long(c.offset));
    const std::string path = scratch.Path("bad.bmp");
    WriteBytes(path, bytes);
    log.Clear();
    Image image;
    EXPECT_FALSE(image.Load(path.c_str()));
    EXPECT_EQ(image.pixels, nullptr);
    std::string expected = c.message;
    expected.replace(expected.find("%s"), 2, path);
    // Comparing the whole list also demands that a refusal logs exactly one error; the Clear above
    // removes what earlier cases logged.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
  }
}

TEST_F(BmpLoader, EveryShortenedFileFailsCleanly) {
  for (const char* options : {"", "-type Palette"}) {
    RawPicture source = TestPattern(20, 13, 3);
    if (options[0] != 0) source = TestPattern(5, 3, 3);
    const std::string path = MakeBmp(source, options, "whole.bmp");
    const std::vector<uint8_t> whole = ReadBytes(path);
    const std::string cut = scratch.Path("cut.bmp");
    // The full length is left out because that file would load. For the 20 x 13 true-colour
    // picture the file has 54 + 13 x 60 = 834 bytes, so the cuts run from 0 to 833 and fall in the
    // headers as well as in the pixel rows.
    for (size_t length = 0; length < whole.size(); ++length) {
      WriteBytes(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
      Image image;
      EXPECT_FALSE(image.Load(cut.c_str())) << length;
      EXPECT_EQ(image.pixels, nullptr);
    }
  }
}

TEST_F(BmpLoader, MissingFileIsReported) {
  Image image;
  const std::string path = scratch.Path("absent.bmp");
  EXPECT_FALSE(image.Load(path.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unable to open " + path});
}

}  // namespace
