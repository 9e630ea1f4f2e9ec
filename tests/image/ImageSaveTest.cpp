// The TGA saver read back by our loader and by ImageMagick, and the choice of the next free
// screenshot name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/image/ImageTestSupport.h"

namespace {

// Saves small images and checks what reaches the disk, then checks which screenshot name is
// offered as a folder fills up. Pixels go from a TestPattern through Fill into an Image, out
// through SaveTGA, and back along two separate paths, so a mistake shared by our saver and loader
// still shows in ImageMagick's result. The error checks compare the whole list of logged errors,
// so earlier errors must be cleared or shown to be absent first.
class ImageSaving : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  LogCapture log;
};

// Copies row by row because the picture is tightly packed while the image's rows may carry
// padding. The image must already be allocated with the picture's size and channel count.
void Fill(Image& image, const RawPicture& picture) {
  for (uint32_t y = 0; y < picture.height; ++y) {
    std::copy(picture.At(0, y), picture.At(0, y) + picture.width * picture.channels, image.Row(y));
  }
}

TEST_F(ImageSaving, TgaReadsBackThroughOurLoaderAndImageMagick) {
  for (uint32_t bits : {24u, 32u}) {
    SCOPED_TRACE(bits);
    const RawPicture picture = TestPattern(5, 3, bits / 8);
    Image image;
    ASSERT_TRUE(image.Allocate(5, 3, bits, bits == 24 ? GL_RGB : GL_RGBA));
    image.SetName("pattern");
    Fill(image, picture);
    const std::string base = scratch.RelativePath("saved");
    ASSERT_TRUE(image.SaveTGA(base.c_str()));
    const std::string size = "(5 x 3 x " + std::to_string(bits) + ")";
    EXPECT_TRUE(log.Has('-', "Saving " + base + ".tga " + size));
    EXPECT_TRUE(log.Has('-', "Saved Image: " + base + ".tga " + size));
    EXPECT_EQ(Unpadded(image).samples, picture.samples);  // the image keeps red first

    const std::vector<uint8_t> bytes = ReadBytes(base + ".tga");
    // An 18-byte header and the bare samples, with no row padding or trailer: 18 + 45 = 63 bytes
    // at 24 bits, 18 + 60 = 78 at 32.
    ASSERT_EQ(bytes.size(), 18 + picture.samples.size());
    EXPECT_EQ(bytes[17], 0x20);  // top-left origin

    Image loaded;
    ASSERT_TRUE(loaded.Load((base + ".tga").c_str()));
    EXPECT_EQ(Unpadded(loaded).samples, picture.samples);

    // PPM has no alpha channel, so the 32-bit picture goes through PAM; convert picks the format
    // from the extension.
    const std::string raw = scratch.Path(bits == 24 ? "back.ppm" : "back.pam");
    ASSERT_TRUE(RunTool("convert " + Quoted(scratch.Path("saved.tga")) + " " + Quoted(raw)));
    RawPicture magick;
    ASSERT_TRUE(ReadNetpbm(raw, magick));
    EXPECT_EQ(magick.samples, picture.samples);
  }
}

TEST_F(ImageSaving, TgaNameMustFitAndFileMustBeCreated) {
  Image image;
  ASSERT_TRUE(image.Allocate(2, 2, 24, GL_RGB));
  // Names relative to the working directory, so their length is the test's to choose:
  // 59 characters and ".tga" fill the 63 the saver allows.
  const std::string folder = scratch.RelativePath("");
  // The folder part with its slash takes 18 characters, so 41 letters are added to reach 59.
  const std::string fits = folder + std::string(59 - folder.size(), 'n');
  EXPECT_TRUE(image.SaveTGA(fits.c_str()));
  EXPECT_TRUE(std::ifstream(fits + ".tga").good());

  const std::string tooLong = fits + "x";
  log.Clear();
  EXPECT_FALSE(image.SaveTGA(tooLong.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot save " + tooLong +
                                                   ".tga: the name is longer than 63 characters"});
  EXPECT_FALSE(std::ifstream(tooLong.substr(0, 59) + ".t").good());

  log.Clear();
  const std::string unwritable = scratch.RelativePath("absent/x");
  EXPECT_FALSE(image.SaveTGA(unwritable.c_str()));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unable to write " + unwritable +
                                                   ".tga: no such file or directory"});
}

TEST_F(ImageSaving, ScreenshotNameIsTheFirstFreeOne) {
  auto touch = [&](int number) {
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "screen%03d.png", number);
    std::ofstream(scratch.Path(fileName)) << "x";
  };
  EXPECT_EQ(Image::NextScreenshotName(scratch.Folder()), scratch.Path("screen000.png"));
  for (int i = 0; i < 5; ++i) touch(i);
  EXPECT_EQ(Image::NextScreenshotName(scratch.Folder()), scratch.Path("screen005.png"));
  // With 0 to 4 taken and then 1 and 3 freed, the lowest gap must win over both 3 and the unused
  // 5.
  std::filesystem::remove(scratch.Path("screen001.png"));
  std::filesystem::remove(scratch.Path("screen003.png"));
  EXPECT_EQ(Image::NextScreenshotName(scratch.Folder()), scratch.Path("screen001.png"));
  for (int i = 0; i < 1000; ++i) touch(i);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(Image::NextScreenshotName(scratch.Folder()), "");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"No space to save screenshot - 0 to 999 exist"});
  // Freeing the very last number shows that the search includes 999.
  std::filesystem::remove(scratch.Path("screen999.png"));
  EXPECT_EQ(Image::NextScreenshotName(scratch.Folder()), scratch.Path("screen999.png"));
}

}  // namespace
