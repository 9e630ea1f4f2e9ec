// gravlox-tool image-decode IN OUT: loads any picture the game can load and writes its pixels,
// rows in memory order, as a binary PPM (RGB) or PAM (RGBA) file.
#include <cstdio>
#include <memory>

#include "image/Image.h"
#include "tools/ToolCommand.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool WritePixels(const Image& image, const char* path) {
  std::unique_ptr<FILE, FileCloser> out(std::fopen(path, "wb"));
  if (out == nullptr) return false;
  if (image.bitsPerPixel == 24) {
    std::fprintf(out.get(), "P6\n%d %d\n255\n", int(image.width), int(image.height));
  } else {
    std::fprintf(out.get(),
                 "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 int(image.width), int(image.height));
  }
  const size_t rowBytes = size_t(image.width) * image.bitsPerPixel / 8;
  for (uint32_t row = 0; row < image.height; ++row) {
    if (std::fwrite(image.Row(row), 1, rowBytes, out.get()) != rowBytes) return false;
  }
  return std::fclose(out.release()) == 0;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gravlox-tool image-decode IN OUT\n");
    return kToolUsageError;
  }
  Image image;
  if (!image.Load(argv[1])) return kToolFailed;
  image.ExpandPalette();
  if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) {
    std::fprintf(stderr, "%s: only RGB and RGBA pictures can be written\n", argv[1]);
    return kToolFailed;
  }
  if (!WritePixels(image, argv[2])) {
    std::fprintf(stderr, "Unable to write %s\n", argv[2]);
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kImageDecodeCommand{
    "image-decode", "IN OUT",
    "loads a BMP, TGA, JPEG or PNG picture and writes its pixels as PPM "
    "(RGB) or PAM (RGBA), rows in memory order",
    &Run};
