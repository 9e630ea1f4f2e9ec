// A plain RGB picture for tests, written to and read from PNG files by ImageMagick, so the
// files the game reads and writes are checked by an independent tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width × height × 3, top row first

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
  uint32_t At(int x, int y) const;  // 0xRRGGBB
  void Set(int x, int y, uint32_t color);
  void Fill(int x, int y, int w, int h, uint32_t color);

  bool SavePng(const std::string& fileName) const;  // through "convert"
  static bool LoadPng(const std::string& fileName, Picture& out);
};
