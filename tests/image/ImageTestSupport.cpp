// Shared pieces of the image tests.
#include "tests/image/ImageTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Every test program keeps no log file and calibrates no timer; a test that checks lines
// catches them with a LogCapture.
const bool kLogDiscarded = (DiscardLog(), true);

}  // namespace

ScratchFolder::ScratchFolder() {
  char pattern[] = "image-test-XXXXXX";
  // mkdtemp writes the unique name over the X's, so the pattern must be a writable array and not a
  // pointer to a literal.
  const char* made = mkdtemp(pattern);
  EXPECT_NE(made, nullptr);
  folder = std::filesystem::absolute(made != nullptr ? made : ".").string();
}

ScratchFolder::~ScratchFolder() {
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool RunTool(const std::string& commandLine) {
  // A tool that is not installed also gives false, since the shell then exits with 127. The
  // redirect covers just the last command of the line.
  return std::system((commandLine + " 2>/dev/null").c_str()) == 0;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators skip no whitespace, so binary data arrives unchanged. A file that
  // cannot be opened gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RawPicture TestPattern(uint32_t width, uint32_t height, uint32_t channels) {
  RawPicture picture{width, height, channels, {}};
  picture.samples.resize(size_t(width) * height * channels);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = picture.samples.data() + (size_t(y) * width + x) * channels;
      for (uint32_t c = 0; c < channels; ++c) {
        // The sum wraps modulo 256: pixel (4, 2), channel 2 gives 17 + 148 + 182 + 118 + 17 = 482,
        // stored as 226.
        pixel[c] = uint8_t(17 + x * 37 + y * 91 + c * 59 + (x * y * (c + 3)) % 23);
      }
    }
  }
  return picture;
}

RawPicture PhotoLike(uint32_t width, uint32_t height, uint32_t seed) {
  RawPicture picture{width, height, 3, {}};
  picture.samples.resize(size_t(width) * height * 3);
  uint32_t state = seed * 2654435761u + 1;
  auto noise = [&state]() {
    state = state * 1664525u + 1013904223u;
    // The top three bits give 0 to 7; the low bits of such a generator repeat after short periods.
    return int(state >> 29) - 4;  // -4..3
  };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const double dx = u - 0.6, dy = v - 0.4;
      // Peaks at 1 where u = 0.6 and v = 0.4, and falls to 1 / 11 at a distance of 0.5.
      const double blob = 1.0 / (1.0 + 40.0 * (dx * dx + dy * dy));
      const double value[3] = {60 + 150 * u * (1 - v) + 40 * blob, 40 + 120 * v + 80 * blob * u,
                               90 + 100 * (1 - u) * v + 30 * blob};
      uint8_t* pixel = picture.samples.data() + (size_t(y) * width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        // Tiles of 9 x 13 pixels in diagonal bands are raised by 25, which adds hard edges to the
        // smooth gradients.
        int sample = int(value[c]) + noise() + (((x / 9 + y / 13) % 5 == 0) ? 25 : 0);
        pixel[c] = uint8_t(sample < 0 ? 0 : sample > 255 ? 255 : sample);
      }
    }
  }
  return picture;
}

void WriteNetpbm(const std::string& path, const RawPicture& picture) {
  std::ostringstream header;
  if (picture.channels == 3) {
    header << "P6\n" << picture.width << " " << picture.height << "\n255\n";
  } else if (picture.channels == 1) {
    header << "P5\n" << picture.width << " " << picture.height << "\n255\n";
  } else {
    header << "P7\nWIDTH " << picture.width << "\nHEIGHT " << picture.height << "\nDEPTH "
           << picture.channels << "\nMAXVAL 255\nTUPLTYPE "
           << (picture.channels == 4 ? "RGB_ALPHA" : "GRAYSCALE_ALPHA") << "\nENDHDR\n";
  }
  std::string text = header.str();
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.insert(bytes.end(), picture.samples.begin(), picture.samples.end());
  WriteBytes(path, bytes);
}

bool ReadNetpbm(const std::string& path, RawPicture& picture) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  std::string text(bytes.begin(), bytes.end());
  std::istringstream in(text);
  std::string magic;
  in >> magic;
  unsigned width = 0, height = 0, depth = 0, maxValue = 0;
  if (magic == "P5" || magic == "P6") {
    in >> width >> height >> maxValue;
    depth = magic == "P6" ? 3 : 1;
    // Takes exactly one separator byte. Skipping whitespace in general would also swallow leading
    // samples that happen to be 10 or 32.
    in.get();
  } else if (magic == "P7") {
    std::string key;
    // Header keys may come in any order. The value of TUPLTYPE is read over the key and dropped,
    // so the channel count comes from DEPTH alone.
    while (in >> key && key != "ENDHDR") {
      if (key == "WIDTH")
        in >> width;
      else if (key == "HEIGHT")
        in >> height;
      else if (key == "DEPTH")
        in >> depth;
      else if (key == "MAXVAL")
        in >> maxValue;
      else if (key == "TUPLTYPE")
        in >> key;
    }
    in.get();
  } else {
    return false;
  }
  const size_t start = size_t(in.tellg());
  const size_t count = size_t(width) * height * depth;
  // Bytes past the expected count are ignored, but a file with too few samples is refused before
  // `picture` is touched.
  if (maxValue != 255 || bytes.size() < start + count) return false;
  picture = RawPicture{width, height, depth, {}};
  picture.samples.assign(bytes.begin() + long(start), bytes.begin() + long(start + count));
  return true;
}

RawPicture Unpadded(const Image& image) {
  RawPicture picture{image.width, image.height, image.bitsPerPixel / 8, {}};
  // Row(y) steps over any padding, and just the pixel bytes are taken: 15 per row for five pixels
  // at 24 bits.
  const size_t rowBytes = size_t(image.width) * picture.channels;
  for (uint32_t y = 0; y < image.height; ++y) {
    picture.samples.insert(picture.samples.end(), image.Row(y), image.Row(y) + rowBytes);
  }
  return picture;
}
