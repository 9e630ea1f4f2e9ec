// The TGA loaders against files written by ImageMagick and byte by byte: every supported kind,
// both origins of the run-length kind, and the refusals.
#include <gtest/gtest.h>

#include "tests/image/ImageTestSupport.h"

namespace {

// Builds the 18 bytes of a TGA header with an empty image ID and a zero origin. Width and height
// are at bytes 12 to 15, low byte first: 16385 (0x4001) becomes 0x01, 0x40.
std::vector<uint8_t> TgaHeader(uint8_t colorMapType, uint8_t imageType, uint8_t entryBits,
                               uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor) {
  // This is the high byte of the entry count, whose low byte stays 0: 1 * 256 + 0 = 256 entries.
  const uint8_t mapLength = colorMapType ? 1 : 0;  // 0x0100 entries when there is a map
  return {0,
          colorMapType,
          imageType,
          0,
          0,
          0,
          mapLength,
          entryBits,
          0,
          0,
          0,
          0,
          uint8_t(width),
          uint8_t(width >> 8),
          uint8_t(height),
          uint8_t(height >> 8),
          bits,
          descriptor};
}

// The picture's pixels as a file holds them: blue, green, red (, alpha), rows in given order.
std::vector<uint8_t> StoredPixels(const RawPicture& picture, bool bottomRowFirst) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < picture.height; ++i) {
    const uint32_t y = bottomRowFirst ? picture.height - 1 - i : i;
    for (uint32_t x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      // RawPicture holds red first, a TGA file blue first, hence the reversed order; alpha stays
      // last in both.
      out.insert(out.end(), {p[2], p[1], p[0]});
      if (picture.channels == 4) out.push_back(p[3]);
    }
  }
  return out;
}

// Run-length packets: runs where neighbours repeat, literal packets elsewhere.
std::vector<uint8_t> RunLengthPackets(const std::vector<uint8_t>& stored, size_t pixelBytes) {
  std::vector<uint8_t> out;
  // Counts whole pixels: the caller passes 3 or 4 bytes a pixel to match the stored data, since a
  // leftover part of a pixel would be dropped.
  const size_t count = stored.size() / pixelBytes;
  // Compares all bytes of two pixels. Both indices must be below count, which the loops test
  // before they call it.
  auto same = [&](size_t a, size_t b) {
    return std::equal(stored.begin() + long(a * pixelBytes),
                      stored.begin() + long((a + 1) * pixelBytes),
                      stored.begin() + long(b * pixelBytes));
  };
  // Each round writes one packet and moves i past the pixels it covers. Rows play no part, so a
  // packet may run over the end of a row.
  for (size_t i = 0; i < count;) {
    size_t run = 1;
    while (i + run < count && run < 128 && same(i, i + run)) ++run;
    if (run > 1) {
      // A set top bit marks a run and the low seven bits hold its length less one. So 127 + run
      // gives 0x81 for two pixels and 0xFF for the limit of 128; one pixel value follows.
      out.push_back(uint8_t(127 + run));
      out.insert(out.end(), stored.begin() + long(i * pixelBytes),
                 stored.begin() + long((i + 1) * pixelBytes));
      i += run;
      continue;
    }
    size_t literal = 1;
    // The literal stops before a pixel that equals its successor, leaving that pair to a run. For
    // A B C C it takes A and B, since B differs from C, and stops at the first C: header 1 with
    // two pixels, then header 0x81 with C.
    while (i + literal < count && literal < 128 &&
           !(i + literal + 1 < count && same(i + literal, i + literal + 1)))
      ++literal;
    // With the top bit clear the byte means length less one, so 1 to 128 pixels give 0 to 127.
    out.push_back(uint8_t(literal - 1));
    out.insert(out.end(), stored.begin() + long(i * pixelBytes),
               stored.begin() + long((i + literal) * pixelBytes));
    i += literal;
  }
  return out;
}

RawPicture Flipped(const RawPicture& picture) {
  RawPicture out = picture;
  const size_t rowBytes = size_t(picture.width) * picture.channels;
  // Row y moves to height - 1 - y and the order inside a row stays. With 5 rows, row 0 goes to 4
  // and row 2 stays in place.
  for (uint32_t y = 0; y < picture.height; ++y) {
    std::copy(picture.samples.begin() + long(y * rowBytes),
              picture.samples.begin() + long((y + 1) * rowBytes),
              out.samples.begin() + long((picture.height - 1 - y) * rowBytes));
  }
  return out;
}

// A picture with long runs and single pixels, so both kinds of packet appear.
RawPicture Patchy(uint32_t width, uint32_t height, uint32_t channels) {
  RawPicture picture = TestPattern(width, height, channels);
  // Even rows are filled with their own first pixel and give runs; odd rows keep the test pattern.
  // A 7 x 5 picture thus has rows 0, 2 and 4 in a single colour.
  for (uint32_t y = 0; y < height; y += 2) {
    for (uint32_t x = 0; x < width; ++x) {
      std::copy(picture.At(0, y), picture.At(0, y) + channels,
                picture.samples.begin() + long((size_t(y) * width + x) * channels));
    }
  }
  return picture;
}

class TgaLoader : public ::testing::Test {
 protected:
  // The path is the same for every call, so each file replaces the one before and must be loaded
  // before the next call. Only the joined bytes matter: a caller may pass a whole file as header
  // and leave the body empty.
  std::string Write(const std::vector<uint8_t>& header, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes = header;
    bytes.insert(bytes.end(), body.begin(), body.end());
    const std::string path = scratch.Path("test.tga");
    WriteBytes(path, bytes);
    return path;
  }

  ScratchFolder scratch;
  LogCapture log;
};

TEST_F(TgaLoader, HandWrittenFilesOfEveryKind) {
  struct Case {
    const char* what;
    uint8_t imageType;
    uint32_t channels;
    uint8_t descriptor;
    bool expectFlipped;  // row 0 holds the file's last stored row
  };
  // Bit 0x20 of the descriptor says that the top row comes first, and 0x08 in the low bits states
  // eight bits of alpha. Only the run-length loader is expected to act on 0x20; the uncompressed
  // file with the same bit keeps its stored order.
  const Case cases[] = {
      {"uncompressed 24, bottom-left", 2, 3, 0x00, false},
      {"uncompressed 32, origin bit set but not looked at", 2, 4, 0x28, false},
      {"run-length 24, bottom-left", 10, 3, 0x00, false},
      {"run-length 32, bottom-left", 10, 4, 0x08, false},
      {"run-length 24, top-left", 10, 3, 0x20, true},
      {"run-length 32, top-left", 10, 4, 0x28, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RawPicture picture = Patchy(7, 5, c.channels);
    // Row 0 of the picture is stored first in every case, whatever the descriptor says. An
    // unflipped load therefore equals the picture itself.
    std::vector<uint8_t> body = StoredPixels(picture, false);
    if (c.imageType == 10) body = RunLengthPackets(body, c.channels);
    const std::string path =
        Write(TgaHeader(0, c.imageType, 0, 7, 5, uint8_t(c.channels * 8), c.descriptor), body);
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(image.bitsPerPixel, c.channels * 8);
    EXPECT_EQ(image.stride, Image::RowStride(7, c.channels * 8));
    EXPECT_EQ(image.glFormat, c.channels == 3 ? unsigned(GL_RGB) : unsigned(GL_RGBA));
    EXPECT_EQ(Unpadded(image).samples, (c.expectFlipped ? Flipped(picture) : picture).samples);
  }
}

TEST_F(TgaLoader, ColourMappedFilesKeepIndicesAndPalette) {
  for (uint8_t entryBits : {uint8_t(24), uint8_t(32)}) {
    SCOPED_TRACE(int(entryBits));
    // The body is the palette of 256 entries followed by one index for each pixel, the order in
    // which a colour-mapped file stores them.
    std::vector<uint8_t> body;
    for (int i = 0; i < 256; ++i) {  // stored blue, green, red (, alpha)
      // The three channels follow different rules, so a swap shows up. The red value wraps at 256:
      // entry 119 has 357 - 256 = 101.
      body.insert(body.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)});
      if (entryBits == 32) body.push_back(uint8_t(i ^ 0x5A));
    }
    // The 15 indices run from 0 to 14 * 17 = 238, so they all fit in a byte and differ from each
    // other.
    for (int i = 0; i < 5 * 3; ++i) body.push_back(uint8_t(i * 17));
    const std::string path = Write(TgaHeader(1, 1, entryBits, 5, 3, 8, 0), body);
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_TRUE(image.paletted);
    EXPECT_EQ(image.glFormat, unsigned(GL_COLOR_INDEX));
    EXPECT_EQ(image.paletteBits, entryBits);
    EXPECT_EQ(image.expandedFormat, entryBits == 24 ? unsigned(GL_RGB) : unsigned(GL_RGBA));
    // Five one-byte indices a row are padded to 8.
    EXPECT_EQ(image.stride, 8u);
    // Pixel 2 of row 1 is number 5 + 2 = 7, so its index is 7 * 17 = 119.
    EXPECT_EQ(image.Row(1)[2], 7 * 17);
    image.ExpandPalette();
    ASSERT_EQ(image.bitsPerPixel, entryBits);
    // Expansion changes the pixel size, so the row is fetched anew: pixel 2 now starts at byte 6
    // for 24 bits and at byte 8 for 32. It must hold red 101, green 136 and blue 119, the reverse
    // of the palette's stored order.
    const uint8_t* pixel = image.Row(1) + 2 * entryBits / 8;  // index 119
    EXPECT_EQ(pixel[0], uint8_t(119 * 3));
    EXPECT_EQ(pixel[1], uint8_t(255 - 119));
    EXPECT_EQ(pixel[2], 119);
    if (entryBits == 32) {
      EXPECT_EQ(pixel[3], 119 ^ 0x5A);
    }
  }
}

TEST_F(TgaLoader, ImageMagickFilesLoad) {
  // This ImageMagick stores the top row first whatever the origin bit says (it reads its own
  // files back upright); the loader keeps the stored order except for a top-left run-length
  // file, which it flips.
  struct Case {
    uint32_t channels;
    const char* options;
    bool expectFlipped;
  };
  const Case cases[] = {{3, "", false},
                        {4, "", false},
                        {3, "-compress RLE", false},
                        {4, "-compress RLE", false},
                        {3, "-compress RLE -orient TopLeft", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + std::to_string(c.channels));
    const RawPicture picture = Patchy(9, 6, c.channels);
    const std::string source = scratch.Path(c.channels == 3 ? "in.ppm" : "in.pam");
    WriteNetpbm(source, picture);
    const std::string path = scratch.Path("magick.tga");
    // The options stay outside the quotes so that the shell splits them into words; the TGA:
    // prefix belongs to the output name and is quoted with it.
    ASSERT_TRUE(
        RunTool("convert " + Quoted(source) + " " + c.options + " " + Quoted("TGA:" + path)));
    Image image;
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(Unpadded(image).samples, (c.expectFlipped ? Flipped(picture) : picture).samples);
  }
}

TEST_F(TgaLoader, RefusalsCarryTheirMessages) {
  const RawPicture picture = TestPattern(4, 2, 3);
  const std::vector<uint8_t> stored = StoredPixels(picture, false);
  std::vector<uint8_t> overshoot = RunLengthPackets(stored, 3);
  // Every case that uses these packets expects a message about the header or the memory, so it
  // must be refused before a packet counts.
  overshoot.insert(overshoot.end(), {0x81, 1, 2, 3});  // two pixels more than the picture holds
  std::vector<uint8_t> withId = TgaHeader(0, 2, 0, 4, 2, 24, 0);
  // Byte 0 is the length of the image ID, so this header announces one ID byte.
  withId[0] = 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> header, body;
    const char* message;
  };
  // 0x02 is a literal of three pixels (nine bytes) and 0x86 a run of seven. That makes ten pixels
  // for a 4 x 2 picture of eight, so the limit is passed in the middle of a packet that began
  // inside the picture.
  const std::vector<uint8_t> lastPacketOver = {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x86, 1, 2, 3};
  // The sizes in the messages are strides: 16385 * 3 = 49155 is padded to 49156. The short file
  // needs 3 rows of 12 bytes but has 24 bytes in all. Among the packets, 0x83 repeats a pixel four
  // times in a picture of two, 0x07 promises eight pixels where only two follow, and 0x80 fills
  // one pixel of two before the file ends. The mapped file has 24 of the 768 palette bytes it
  // needs.
  const Case cases[] = {
      {"overshooting last packet", TgaHeader(0, 10, 0, 4, 2, 24, 0), lastPacketOver,
       "too many pixels read"},
      {"packets past the picture",
       TgaHeader(0, 10, 0, 2, 1, 24, 0),
       {0x83, 1, 2, 3},
       "too many pixels read"},
      {"image ID", withId, stored, "%s has an unsupported bpp"},
      {"16 bits", TgaHeader(0, 2, 0, 4, 2, 16, 0), stored,
       "%s's height or width is less than zero, or the TGA is not 24/32 bpp"},
      {"zero width", TgaHeader(0, 2, 0, 0, 2, 24, 0), stored,
       "%s's height or width is less than zero, or the TGA is not 24/32 bpp"},
      {"too wide", TgaHeader(0, 2, 0, 16385, 1, 24, 0), stored,
       "Unable to allocate data for %s of size 49156 x 1"},
      {"short pixel data", TgaHeader(0, 2, 0, 4, 3, 24, 0), stored,
       "Unable to allocate data for %s of size 12 x 3"},
      {"run-length cut short",
       TgaHeader(0, 10, 0, 4, 2, 24, 0),
       {0x07, 1, 2, 3, 4, 5, 6},
       "unable to read image data"},
      {"no packet header",
       TgaHeader(0, 10, 0, 2, 1, 24, 0),
       {0x80, 1, 2, 3},
       "could not read RLE chunk header"},
      {"run-length 16 bits", TgaHeader(0, 10, 0, 4, 2, 16, 0), overshoot,
       "%s's height or width is less than zero, or the TGA is not 24/32 bpp"},
      {"run-length far too big", TgaHeader(0, 10, 0, 16000, 16000, 32, 0), overshoot,
       "unable to allocate memory for temporary image data"},
      {"run-length origin",
       {0, 0, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 2, 0, 24, 0},
       overshoot,
       "%s is not an compressed true color TGA"},
      {"mapped 8 bits wrong depth", TgaHeader(1, 1, 24, 4, 2, 16, 0), stored,
       "%s's height or width is less than zero, or the TGA is not 8 bpp"},
      {"mapped palette cut short", TgaHeader(1, 1, 24, 4, 2, 8, 0), stored,
       "Unable to allocate data for %s of size 4 x 2"},
      {"mapped with 16-bit entries", TgaHeader(1, 1, 16, 4, 2, 8, 0), stored,
       "%s has an unsupported bpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.header, c.body);
    log.Clear();
    Image image;
    EXPECT_FALSE(image.Load(path.c_str()));
    // A refused load must leave no pixel buffer behind, also when the failure comes only after the
    // header was accepted.
    EXPECT_EQ(image.pixels, nullptr);
    std::string expected = c.message;
    // Some messages don't name the file; they have no %s and are compared as they stand.
    if (expected.find("%s") != std::string::npos) expected.replace(expected.find("%s"), 2, path);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
  }
}

TEST_F(TgaLoader, EveryShortenedFileFailsCleanly) {
  const RawPicture picture = Patchy(6, 4, 4);
  // 256 palette entries of three bytes, then 6 * 4 = 24 indices that all pick entry 1.
  std::vector<uint8_t> mapped(256 * 3, 9);
  mapped.resize(mapped.size() + 6 * 4, 1);
  // One file each of uncompressed, run-length with the top row first, and colour-mapped. None has
  // bytes after its last pixel, so losing even one byte takes away something the loader needs.
  const std::vector<std::vector<uint8_t>> files = {
      [&] {
        auto b = TgaHeader(0, 2, 0, 6, 4, 32, 0);
        auto p = StoredPixels(picture, false);
        b.insert(b.end(), p.begin(), p.end());
        return b;
      }(),
      [&] {
        auto b = TgaHeader(0, 10, 0, 6, 4, 32, 0x20);
        auto p = RunLengthPackets(StoredPixels(picture, false), 4);
        b.insert(b.end(), p.begin(), p.end());
        return b;
      }(),
      [&] {
        auto b = TgaHeader(1, 1, 24, 6, 4, 8, 0);
        b.insert(b.end(), mapped.begin(), mapped.end());
        return b;
      }(),
  };
  for (const auto& whole : files) {
    // Unlike the refusals above, only the failure is checked here, as the message changes with the
    // place of the cut.
    for (size_t length = 0; length < whole.size(); ++length) {
      const std::string path =
          Write(std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)), {});
      Image image;
      EXPECT_FALSE(image.Load(path.c_str())) << length;
    }
    // The complete file must load; otherwise the failures above could come from a fault in the
    // file and not from the cut.
    const std::string path = Write(whole, {});
    Image image;
    EXPECT_TRUE(image.Load(path.c_str()));
  }
}

}  // namespace
