// Shared pieces of the image tests: a private folder for generated files, running the
// independent tools that make them, and raw pixel files. Their log lines: tests/support.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunCommand.h"

// A fresh folder under the test's working directory, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string Path(const std::string& fileName) const { return folder + "/" + fileName; }
  // The same relative to the working directory, for savers whose names are short.
  std::string RelativePath(const std::string& fileName) const {
    return folder.substr(folder.rfind('/') + 1) + "/" + fileName;
  }
  const std::string& Folder() const { return folder; }

 private:
  std::string folder;
};

// Runs a shell command line of fixed words and quoted paths; true on exit status 0.
bool RunTool(const std::string& commandLine);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// A picture as tightly packed rows, top row first, `channels` bytes per pixel.
struct RawPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t channels = 0;
  std::vector<uint8_t> samples;

  const uint8_t* At(uint32_t x, uint32_t y) const {
    return samples.data() + (size_t(y) * width + x) * channels;
  }
};

// A deterministic picture with every pixel different enough to catch swapped channels or rows.
RawPicture TestPattern(uint32_t width, uint32_t height, uint32_t channels);
// A smooth photo-like picture (gradients, soft shapes, mild noise) for the JPEG tests.
RawPicture PhotoLike(uint32_t width, uint32_t height, uint32_t seed);

// Netpbm files: P6 for 3 channels, P7 (RGB_ALPHA) for 4, P5 for 1; read back P5/P6/P7.
void WriteNetpbm(const std::string& path, const RawPicture& picture);
bool ReadNetpbm(const std::string& path, RawPicture& picture);

// The image's rows without padding, for comparison with a RawPicture.
RawPicture Unpadded(const Image& image);
