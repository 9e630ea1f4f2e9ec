// PPM in and out of ImageMagick's "convert" for the test pictures.
#include "tests/window/Picture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

// Moves test pixels between memory and PNG files. Pixels lie as red, green and blue bytes, row by
// row, and a colour is packed as 0xRRGGBB. SavePng and LoadPng both pass through a temporary
// binary PPM next to the named file, whose body is the rgb array byte for byte, and leave the PNG
// coding to "convert".
uint32_t Picture::At(int x, int y) const {
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void Picture::Set(int x, int y, uint32_t color) {
  // With width 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  p[0] = static_cast<uint8_t>(color >> 16);
  p[1] = static_cast<uint8_t>(color >> 8);
  p[2] = static_cast<uint8_t>(color);
}

void Picture::Fill(int x, int y, int w, int h, uint32_t color) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) Set(column, row, color);
  }
}

bool Picture::SavePng(const std::string& fileName) const {
  std::string ppm = fileName + ".ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!out) return false;
  }
  std::string command = "convert '" + ppm + "' 'PNG24:" + fileName + "'";
  bool ok = std::system(command.c_str()) == 0;
  std::remove(ppm.c_str());
  return ok;
}

bool Picture::LoadPng(const std::string& fileName, Picture& out) {
  std::string ppm = fileName + ".read.ppm";
  // Depth 8 gives one byte per sample, which the check for a maximum of 255 relies on.
  std::string command = "convert '" + fileName + "' -depth 8 'ppm:" + ppm + "'";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> out.width >> out.height >> maxValue;
  // Skips the one whitespace byte that ends the header; otherwise every sample would shift by one
  // byte.
  in.get();
  if (magic != "P6" || maxValue != 255 || out.width <= 0 || out.height <= 0) return false;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
  in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
  // A file with too few pixel bytes sets the stream's fail state, so a truncated picture gives
  // false.
  bool ok = static_cast<bool>(in);
  std::remove(ppm.c_str());
  return ok;
}
