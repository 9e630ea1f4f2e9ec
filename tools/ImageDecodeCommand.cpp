// gravlox-tool image-decode IN OUT: loads any picture the game can load and writes its pixels,
// rows in memory order, as a binary PPM (RGB) or PAM (RGBA) file.
#include <cstdio>
#include <string>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "platform/core/SafeFile.h"
#include "tools/ToolCommand.h"

namespace {

// The pixels as a PPM (RGB) or PAM (RGBA) file; 0 or the errno of the write.
int WritePixels(const Image& image, const char* path) {
  char header[128];
  if (image.bitsPerPixel == 24) {
    std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", int(image.width), int(image.height));
  } else {
    std::snprintf(header, sizeof header,
                  "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                  int(image.width), int(image.height));
  }
  std::string contents = header;
  const size_t rowBytes = size_t(image.width) * image.bitsPerPixel / 8;
  for (uint32_t row = 0; row < image.height; ++row) {
    contents.append(reinterpret_cast<const char*>(image.Row(row)), rowBytes);
  }
  return WriteFileSafely(path, contents, SafeWrite::Replace, WriteTo::CommandLine);
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gravlox-tool image-decode IN OUT\n");
    return kToolUsageError;
  }
  Image image;
  ImageFile::ReadNamesFrom(ReadFrom::CommandLine);
  if (!image.Load(argv[1])) return kToolFailed;  // the loader said why on standard error
  image.ExpandPalette();
  if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) {
    std::fprintf(stderr, "%s: only RGB and RGBA pictures can be written\n", argv[1]);
    return kToolFailed;
  }
  if (const int error = WritePixels(image, argv[2]); error != 0) {
    std::fprintf(stderr, "Unable to write %s: %s\n", argv[2], WriteFailureText(error).c_str());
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
