// Fuzz target: one image loader through Image::Load on arbitrary files (the format is the file
// name's extension, chosen when the target is built), then the operations start-up applies to
// what it loads: recolouring both ways, adding layers, lighting frames from a colour image, and
// the colour-keyed alpha and luminance of the font and sprite sheets.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "image/Image.h"
#include "tests/fuzz/FuzzSupport.h"

#ifndef GX_FUZZ_IMAGE_EXTENSION
#error "build with GX_FUZZ_IMAGE_EXTENSION set to the file extension of the format"
#endif

namespace {

constexpr uint64_t kLargestOperatedPixels = uint64_t(1) << 20;  // 1024 x 1024

// A hand-made RGB or RGBA picture of the given size with a little pattern.
void MakePartner(Image& partner, uint32_t width, uint32_t height, uint32_t bits) {
  const uint32_t format = bits == 32 ? GL_RGBA : GL_RGB;
  if (!partner.Allocate(width == 0 ? 3 : width, height == 0 ? 3 : height, bits, format)) return;
  partner.SetName(bits == 32 ? "partner-rgba" : "partner-rgb");
  for (uint32_t y = 0; y < partner.height; ++y) {
    uint8_t* row = partner.Row(y);
    for (uint32_t i = 0; i < partner.width * bits / 8; ++i) row[i] = uint8_t(7 * i + 13 * y);
  }
}

void ApplyStartupOperations(Image& image, uint32_t partnerBits) {
  // Weights as a configuration gives them: any integers, used as bytes.
  image.ApplyPalette(230, 20, -1, 300, 180, 0, 12, 0, 256, false);
  image.ApplyPalette(255, 0, 0, 0, 255, 0, 0, 0, 255, true);
  Image sameSize;
  MakePartner(sameSize, image.width, image.height, partnerBits);
  Image small;
  MakePartner(small, 3, 2, partnerBits);
  image.AddTexture(sameSize);  // the second and third hero layers onto the first
  image.AddTexture(small);
  sameSize.AddTexture(image);
  sameSize.ApplyLightBack(image, 17, 1.5f);    // a boulder frame lit from the loaded colours
  image.ApplyLightBack(sameSize, -40, 0.75f);  // the loaded picture as the frame
  image.ApplyLightBack(small, 0, 1.0f);
}

// What the font (pixel-format conversion on) and the sprite sheet (off) do to their sheets.
void ApplySheetOperations(Image& image, bool convert) {
  image.MakeColorKeyAlpha(0, 0, 0, 0);
  if (convert) image.ConvertToLuminance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLog();
  const char* path = WriteInputFile("fuzz_image", GX_FUZZ_IMAGE_EXTENSION, data, size);
  if (path == nullptr) return 0;
  Image image;
  const bool loaded = image.Load(path);
  // The operations are plain passes over the pixels; over a picture far beyond any texture
  // they would only slow the search down.
  if (loaded && uint64_t(image.width) * image.height <= kLargestOperatedPixels) {
    ApplyStartupOperations(image, 24);
    for (bool convert : {true, false}) {
      Image sheet;
      if (sheet.Load(path)) ApplySheetOperations(sheet, convert);
    }
    // Paletted pictures: the palette expanded, rows flipped as a screenshot does; and the
    // recolouring again on a 32-bit partner.
    Image again;
    if (again.Load(path)) {
      again.ExpandPalette();
      again.FlipRows();
      ApplyStartupOperations(again, 32);
      ApplySheetOperations(again, true);
    }
  }
  std::remove(path);
  return 0;
}
