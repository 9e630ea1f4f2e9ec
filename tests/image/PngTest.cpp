// The PNG loader against ImageMagick's files of every colour type, the dispatch by extension,
// and the PNG saver's round trip.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/image/ImageTestSupport.h"

namespace {

// Each test gets a fresh scratch folder and log capture. A test that compares log lines exactly
// calls log.Clear() first, because the captured lines pile up over the saves and loads of one
// test.
class PngFiles : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  LogCapture log;
};

// In a PNG the colour type follows the 8-byte signature, the 8 bytes of length and name that open
// the IHDR chunk, width and height (4 bytes each) and the bit depth: 8 + 8 + 8 + 1 = 25. A shorter
// file gives 255, which is no PNG colour type, so the caller's comparison fails instead of reading
// past the end.
uint8_t ColourTypeOf(const std::vector<uint8_t>& png) {
  return png.size() > 25 ? png[25] : 255;
}

TEST_F(PngFiles, EveryColourTypeLoadsAsEightBitRgbOrRgba) {
  const RawPicture rgba = TestPattern(7, 5, 4);
  RawPicture rgb{7, 5, 3, {}}, grey{7, 5, 1, {}}, greyAlpha{7, 5, 2, {}};
  // All sources come from the same 35 (7 x 5) RGBA pixels. Grey keeps the red sample, grey with
  // alpha keeps red and alpha, so one pattern serves every case below.
  for (uint32_t i = 0; i < 35; ++i) {
    const uint8_t* p = rgba.samples.data() + i * 4;
    rgb.samples.insert(rgb.samples.end(), p, p + 3);
    grey.samples.push_back(p[0]);
    greyAlpha.samples.insert(greyAlpha.samples.end(), {p[0], p[3]});
  }
  struct Case {
    const char* what;
    const RawPicture* source;
    const char* options;
    uint8_t colourType;  // as ImageMagick must have written it
    uint32_t bits;
  };
  const Case cases[] = {
      {"grey", &grey, "PNG8:", 0, 24},  // written as grey below with -type Grayscale
      {"RGB", &rgb, "PNG24:", 2, 24},
      {"grey with alpha", &greyAlpha, "", 4, 32},
      {"RGBA", &rgba, "PNG32:", 6, 32},
      {"16-bit RGB", &rgb, "-depth 16 PNG48:", 2, 24},
      {"16-bit RGBA", &rgba, "-depth 16 PNG64:", 6, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = scratch.Path(c.source->channels == 3   ? "in.ppm"
                                            : c.source->channels == 1 ? "in.pgm"
                                                                      : "in.pam");
    WriteNetpbm(source, *c.source);
    const std::string path = scratch.Path("in.png");
    std::string options = c.options;
    // These two cases need the colour type forced by a define, so their options replace the ones
    // in the table.
    if (c.colourType == 0) options = "-type Grayscale -define png:color-type=0 PNG:";
    if (c.colourType == 4) options = "-define png:color-type=4 PNG:";
    // The options end in ImageMagick's format prefix of the output name ("PNG24:").
    const size_t prefix = options.rfind(' ') + 1;  // 0 when there is no space
    // "-depth 16 PNG48:" splits at 10 into "-depth 16 ", which the shell must see as separate
    // words, and "PNG48:", which must be quoted together with the path. "PNG24:" has no space:
    // rfind gives npos, adding 1 wraps to 0, and the whole string becomes the prefix.
    ASSERT_TRUE(RunTool("convert " + Quoted(source) + " " + options.substr(0, prefix) +
                        Quoted(options.substr(prefix) + path)));
    // Guards the case itself: had ImageMagick picked another colour type, the load below would
    // pass or fail for a kind of file the case does not mean.
    ASSERT_EQ(ColourTypeOf(ReadBytes(path)), c.colourType);
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(image.bitsPerPixel, c.bits);
    EXPECT_EQ(image.glFormat, c.bits == 24 ? unsigned(GL_RGB) : unsigned(GL_RGBA));
    EXPECT_EQ(image.stride, Image::RowStride(7, c.bits));
    // Rows in the image may end in padding, so pixel i is at i * channels only after Unpadded has
    // packed them.
    const RawPicture loaded = Unpadded(image);
    for (uint32_t i = 0; i < 35; ++i) {
      const uint8_t* got = loaded.samples.data() + i * loaded.channels;
      const uint8_t* want = c.source->samples.data() + i * c.source->channels;
      const bool isGrey = c.source->channels <= 2;
      // A grey source must come back as three equal samples. The 16-bit cases compare with the
      // same 8-bit samples, so widening in the file and narrowing in the loader must cancel out.
      for (uint32_t k = 0; k < 3; ++k) ASSERT_EQ(got[k], isGrey ? want[0] : want[k]) << i;
      if (c.bits == 32) {
        // Alpha is the source's last channel: index 1 for grey with alpha, index 3 for RGBA.
        ASSERT_EQ(got[3], want[c.source->channels - 1]) << i;
      }
    }
  }
}

TEST_F(PngFiles, PaletteWithTransparencyDropsTheAlpha) {
  RawPicture picture = TestPattern(6, 4, 4);
  // Pixels 0, 3, 6 and so on up to 21 become fully transparent, the other 16 opaque. This puts
  // transparency into the palette file that the loader is expected to reduce to plain RGB.
  for (uint32_t i = 0; i < 24; ++i) picture.samples[i * 4 + 3] = (i % 3 == 0) ? 0 : 255;
  const std::string source = scratch.Path("in.pam");
  WriteNetpbm(source, picture);
  const std::string path = scratch.Path("mapped.png");
  ASSERT_TRUE(RunTool("convert " + Quoted(source) + " " + Quoted("PNG8:" + path)));
  // Colour type 3 is the palette kind; a truecolour file would make the 24-bit check below
  // meaningless.
  ASSERT_EQ(ColourTypeOf(ReadBytes(path)), 3);
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(image.bitsPerPixel, 24u);
  EXPECT_EQ(image.glFormat, unsigned(GL_RGB));
  const RawPicture loaded = Unpadded(image);
  for (uint32_t i = 0; i < 24; ++i) {
    if (i % 3 == 0) continue;  // a writer may store any colour under full transparency
    for (int k = 0; k < 3; ++k) EXPECT_EQ(loaded.samples[i * 3 + k], picture.samples[i * 4 + k]);
  }
}

// The ending is accepted in all lower or all upper case, but not mixed. The refused names must
// give the message about the ending and nothing else, so the decision rests on the name and not on
// the file.
TEST_F(PngFiles, ExtensionChoosesTheLoader) {
  Image saved;
  ASSERT_TRUE(saved.Allocate(3, 2, 24, GL_RGB));
  for (const char* fileName : {"a.png", "b.PNG"}) {
    ASSERT_TRUE(saved.SavePNG(scratch.Path(fileName).c_str()));
    Image image;
    EXPECT_TRUE(image.Load(scratch.Path(fileName).c_str())) << fileName;
    // The name keeps at most 79 characters of the path; substr leaves a shorter path as it is.
    EXPECT_EQ(std::string(image.name), scratch.Path(fileName).substr(0, 79));
  }
  // The mixed-case file is really written and holds a good PNG, so its refusal below can't be
  // blamed on a missing or broken file. The .gif and .pngx files don't exist, yet must give the
  // same message.
  ASSERT_TRUE(saved.SavePNG(scratch.Path("c.Png").c_str()));
  for (const char* fileName : {"c.Png", "c.gif", "c.pngx", ""}) {
    log.Clear();
    Image image;
    // The empty name is passed on as an empty path, not as a path inside the scratch folder; its
    // message then starts with the space before "does".
    const std::string path = std::string(fileName).empty() ? "" : scratch.Path(fileName);
    EXPECT_FALSE(image.Load(path.c_str())) << fileName;
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  path + " does not end with \"bmp\" or \"tga\" or \"jpg\" or \"png\""});
  }
}

// A path longer than the record's name: the file is opened in full and every line names it
// whole, for each loader, whatever the path of the checkout.
TEST_F(PngFiles, LongPathsAreOpenedAndLoggedWholeWithTheNameCutTo79Characters) {
  // Ninety characters in the folder name alone push the path past 79, wherever the scratch folder
  // lies.
  const std::string folder = scratch.Path(std::string(90, 'd'));
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/long.png";
  Image saved;
  ASSERT_TRUE(saved.Allocate(2, 2, 24, GL_RGB));
  ASSERT_TRUE(saved.SavePNG(path.c_str()));
  Image image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(std::string(image.name), path.substr(0, 79));
  EXPECT_TRUE(log.Has('-', "Loading " + path + " in LoadPNG"));
  EXPECT_TRUE(log.Has('-', "Loaded " + path + " Correctly!"));

  WriteBytes(folder + "/junk.bmp", {'B', 'M', 0});
  WriteBytes(folder + "/junk.jpg", {0xFF, 0xD8, 0xFF, 0xD9});
  // Twelve bytes, while a TGA header has 18: the file ends just before the width.
  WriteBytes(folder + "/junk.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // header cut short
  struct Case {
    const char* fileName;
    const char* expectedError;  // %s is the whole path
  };
  const Case cases[] = {
      {"absent.bmp", "Unable to open %s"},
      {"absent.tga", "Unable to open %s"},
      {"absent.jpg", "Unable to open %s"},
      {"junk.bmp", "%s is not a legal .bmp"},
      {"junk.jpg", "%s: Wrong markers"},
      {"junk.tga", "%s's height or width is less than zero, or the TGA is not 24/32 bpp"},
      {"long.gif", "%s does not end with \"bmp\" or \"tga\" or \"jpg\" or \"png\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    const std::string file = folder + "/" + c.fileName;
    std::string expected = c.expectedError;
    // Puts the uncut path into the message, so a line built from the shortened name would not
    // match.
    expected.replace(expected.find("%s"), 2, file);
    log.Clear();
    Image refused;
    EXPECT_FALSE(refused.Load(file.c_str()));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
  }
}

TEST_F(PngFiles, BrokenFilesReportLodePngErrors) {
  Image saved;
  ASSERT_TRUE(saved.Allocate(9, 9, 32, GL_RGBA));
  const std::string path = scratch.Path("whole.png");
  ASSERT_TRUE(saved.SavePNG(path.c_str()));
  const std::vector<uint8_t> whole = ReadBytes(path);
  const std::string cut = scratch.Path("cut.png");
  // Tries each proper beginning of the file, from the empty file to the one lacking only its last
  // byte. Each must fail with exactly one error line.
  for (size_t length = 0; length < whole.size(); ++length) {
    WriteBytes(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
    log.Clear();
    Image image;
    EXPECT_FALSE(image.Load(cut.c_str())) << length;
    ASSERT_EQ(log.Errors().size(), 1u);
    // The error number and text depend on where the cut falls, so just the start of the line is
    // compared; rfind with position 0 matches only there. The size check above must stop the test
    // first, or indexing an empty list would be undefined.
    EXPECT_EQ(log.Errors()[0].rfind("PNG Load error (", 0), 0u) << log.Errors()[0];
  }
  log.Clear();
  Image image;
  EXPECT_FALSE(image.Load(scratch.Path("absent.png").c_str()));
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"PNG Load error (78):failed to open file for reading"});
}

TEST_F(PngFiles, SavedPngLoadsBackAndImageMagickAgrees) {
  for (uint32_t bits : {24u, 32u}) {
    SCOPED_TRACE(bits);
    // At 24 bits a row has 5 * 3 = 15 bytes of pixels and is padded to 16; at 32 bits it has 20
    // and needs no padding.
    const RawPicture picture = TestPattern(5, 7, bits / 8);  // padded rows
    Image image;
    ASSERT_TRUE(image.Allocate(picture.width, picture.height, bits, bits == 24 ? GL_RGB : GL_RGBA));
    for (uint32_t y = 0; y < picture.height; ++y) {
      std::copy(picture.At(0, y), picture.At(0, y) + picture.width * picture.channels,
                image.Row(y));
      // The padding gets a value of its own, so that a saver copying whole strides would put 0xEE
      // among the samples and shift those after it.
      std::fill(image.Row(y) + picture.width * picture.channels, image.Row(y) + image.stride, 0xEE);
    }
    const std::string path = scratch.Path("saved.png");
    ASSERT_TRUE(image.SavePNG(path.c_str()));
    EXPECT_TRUE(log.Has('-', "Saving PNG file " + path));
    EXPECT_TRUE(log.Has('-', "Saved " + path + " Correctly!"));
    EXPECT_EQ(ColourTypeOf(ReadBytes(path)), bits == 24 ? 2 : 6);

    Image loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    // The project's own loader reads the file first, then ImageMagick below. The second reader is
    // needed because a mistake made alike in saver and loader, such as swapped channels, would
    // cancel out here.
    EXPECT_EQ(Unpadded(loaded).samples, picture.samples);

    // PPM has no alpha channel, so the 32-bit picture goes through PAM.
    const std::string raw = scratch.Path(bits == 24 ? "back.ppm" : "back.pam");
    ASSERT_TRUE(RunTool("convert " + Quoted(path) + " " + Quoted(raw)));
    RawPicture magick;
    ASSERT_TRUE(ReadNetpbm(raw, magick));
    EXPECT_EQ(magick.samples, picture.samples);
  }
}

// A row has 1366 * 3 = 4098 bytes of pixels, which leaves two bytes of padding in a stride of
// 4100.
TEST_F(PngFiles, ScreenshotWidthKeepsPaddingOutOfThePng) {
  Image image;
  ASSERT_TRUE(image.Allocate(1366, 2, 24, GL_RGB));
  EXPECT_EQ(image.stride, 4100u);
  for (uint32_t y = 0; y < 2; ++y)
    std::fill(image.Row(y), image.Row(y) + image.stride, uint8_t(40 + y));
  const std::string path = scratch.Path("wide.png");
  ASSERT_TRUE(image.SavePNG(path.c_str()));
  Image loaded;
  ASSERT_TRUE(loaded.Load(path.c_str()));
  EXPECT_EQ(loaded.width, 1366u);
  // Byte 4097 is the last sample of row 1 (1366 * 3 - 1), and that row was filled with 40 + 1.
  EXPECT_EQ(loaded.Row(1)[4097], 41);
}

TEST_F(PngFiles, OnlyRgbAndRgbaImagesAreSaved) {
  struct Case {
    uint32_t bits, format;
  };
  // Allocate accepts these formats, so the refusal has to come from SavePNG.
  for (const Case& c :
       {Case{8, GL_LUMINANCE}, Case{16, GL_LUMINANCE_ALPHA}, Case{8, GL_COLOR_INDEX}}) {
    Image image;
    ASSERT_TRUE(image.Allocate(4, 4, c.bits, c.format));
    log.Clear();
    const std::string path = scratch.Path("refused.png");
    EXPECT_FALSE(image.SavePNG(path.c_str()));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Cannot save " + path +
                                       " as PNG: only RGB and RGBA images can be saved"});
  }
  // An RGB image passes the format check, so this failure comes from writing the file. Two lines
  // are expected in this order: the PNG error, then the reason from the system.
  Image image;
  ASSERT_TRUE(image.Allocate(4, 4, 24, GL_RGB));
  log.Clear();
  EXPECT_FALSE(image.SavePNG(scratch.Path("no-such-folder/x.png").c_str()));
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[0].rfind("PNG Save error (79):", 0), 0u) << log.Errors()[0];
  EXPECT_EQ(log.Errors()[1], "Unable to write " + scratch.Path("no-such-folder/x.png") +
                                 ": no such file or directory");
}

}  // namespace
