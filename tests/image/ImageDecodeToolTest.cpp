// gravlox-tool image-decode: the pixel files it writes, its failure lines and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/image/ImageTestSupport.h"

namespace {

class ImageDecodeTool : public ::testing::Test {
 protected:
  // Runs the tool in the scratch folder; returns its exit status, standard error in `errors`.
  int Decode(const std::string& arguments, std::string& errors) {
    const std::string errorFile = scratch.Path("stderr.txt");
    // The tool runs inside the scratch folder, so relative names in `arguments` and files it
    // creates by relative name land there. If cd fails, && keeps the tool from running and the
    // status is non-zero.
    const int status =
        std::system(("cd " + Quoted(scratch.Folder()) + " && " + Quoted(GRAVLOX_TOOL) +
                     " image-decode " + arguments + " 2>" + Quoted(errorFile))
                        .c_str());
    const std::vector<uint8_t> text = ReadBytes(errorFile);
    errors.assign(text.begin(), text.end());
    // std::system returns a packed wait status, so the exit code has to be extracted. The -1
    // stands for a shell that did not exit normally and matches no status expected by the tests.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchFolder scratch;
  LogCapture log;
};

TEST_F(ImageDecodeTool, WritesRgbAsPpmAndRgbaAsPam) {
  const RawPicture rgba = TestPattern(5, 4, 4);
  WriteNetpbm(scratch.Path("in.pam"), rgba);
  // The PNG32: prefix forces RGBA output, which the exact comparison with the four-channel samples
  // below relies on.
  ASSERT_TRUE(RunTool("convert " + Quoted(scratch.Path("in.pam")) + " " +
                      Quoted("PNG32:" + scratch.Path("in.png"))));
  const RawPicture photo = PhotoLike(21, 11, 7);
  WriteNetpbm(scratch.Path("photo.ppm"), photo);
  ASSERT_TRUE(RunTool("cjpeg -outfile " + Quoted(scratch.Path("in.jpg")) + " " +
                      Quoted(scratch.Path("photo.ppm"))));
  ASSERT_TRUE(RunTool("convert " + Quoted(scratch.Path("photo.ppm")) +
                      " -colors 200 -type Palette -compress none " +
                      Quoted("BMP3:" + scratch.Path("in.bmp"))));

  std::string errors;
  ASSERT_EQ(Decode("in.png out.pam", errors), 0) << errors;
  const std::string pamHeader =
      "P7\nWIDTH 5\nHEIGHT 4\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  std::vector<uint8_t> expected(pamHeader.begin(), pamHeader.end());
  expected.insert(expected.end(), rgba.samples.begin(), rgba.samples.end());
  EXPECT_EQ(ReadBytes(scratch.Path("out.pam")), expected);

  for (const char* input : {"in.jpg", "in.bmp"}) {
    SCOPED_TRACE(input);
    ASSERT_EQ(Decode(std::string(input) + " out.ppm", errors), 0) << errors;
    Image image;
    // JPEG is lossy and the BMP is cut to 200 colours, so the original photo cannot serve as the
    // reference. The expected pixels come from the image loader itself, which ties the tool's
    // output to what Load gives.
    ASSERT_TRUE(image.Load(scratch.Path(input).c_str()));
    // The BMP loads as palette indices, while the PPM holds RGB, so the indices must be expanded
    // before the comparison.
    image.ExpandPalette();
    const std::string ppmHeader = "P6\n21 11\n255\n";
    expected.assign(ppmHeader.begin(), ppmHeader.end());
    const RawPicture pixels = Unpadded(image);
    expected.insert(expected.end(), pixels.samples.begin(), pixels.samples.end());
    EXPECT_EQ(ReadBytes(scratch.Path("out.ppm")), expected);
  }
  // A log file would appear in the tool's working folder, which Decode sets to the scratch folder.
  EXPECT_FALSE(std::filesystem::exists(scratch.Path("Error Log.txt")));
}

TEST_F(ImageDecodeTool, FailuresGoToStandardError) {
  WriteBytes(scratch.Path("x.jpg"), {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x02});
  std::string errors;
  EXPECT_EQ(Decode("x.jpg out.ppm", errors), 1);
  EXPECT_EQ(errors, "x.jpg: Wrong markers\n");
  EXPECT_EQ(Decode("absent.tga out.ppm", errors), 1);
  EXPECT_EQ(errors, "Unable to open absent.tga\n");
  EXPECT_EQ(Decode("picture.gif out.ppm", errors), 1);
  EXPECT_EQ(errors, "picture.gif does not end with \"bmp\" or \"tga\" or \"jpg\" or \"png\"\n");
  // Checked after all three failures, so none of them may leave an output file, not even an empty
  // one.
  EXPECT_FALSE(std::filesystem::exists(scratch.Path("out.ppm")));
  // Wrong usage has its own status, 2, apart from the 1 of a failed decode.
  EXPECT_EQ(Decode("only-one-argument", errors), 2);
  EXPECT_FALSE(std::filesystem::exists(scratch.Path("Error Log.txt")));
}

}  // namespace
