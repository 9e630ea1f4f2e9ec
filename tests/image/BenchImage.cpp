// Speed of the image loaders: our JPEG decoder against libjpeg-turbo's float-DCT decoder on
// the same 2048 x 2048 4:2:0 photo-like file, and loading a 256 x 256 RGBA PNG.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "image/Image.h"
#include "tests/image/ImageTestSupport.h"

namespace {

// Encodes `picture` with libjpeg at quality 90, 2 x 2 luma sampling, into `path`.
bool EncodeJpeg(const RawPicture& picture, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard manager ends the process on a fatal error, so no return codes are
  // checked after this.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  // jpeg_set_defaults fills in comp_info, so the sampling factors must be set after it. Luma at 2
  // x 2 against chroma at 1 x 1 stores one chroma sample for four pixels.
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter of its own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.At(0, info.next_scanline));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered bytes may reach the disk as late as fclose, so its result is part of the success
  // value.
  return std::fclose(out) == 0;
}

// Members are initialised in declaration order: `folder` must stay first because both paths are
// built from it.
struct Files {
  ScratchFolder folder;
  std::string jpeg = folder.Path("photo-2048.jpg");
  std::string png = folder.Path("rgba-256.png");

  Files() {
    DiscardLog();
    EncodeJpeg(PhotoLike(2048, 2048, 2048), jpeg);
    const RawPicture rgba = TestPattern(256, 256, 4);
    Image image;
    image.Allocate(256, 256, 32, GL_RGBA);
    for (uint32_t y = 0; y < 256; ++y) {
      std::copy(rgba.At(0, y), rgba.At(0, y) + 256 * 4, image.Row(y));
    }
    image.SavePNG(png.c_str());
  }
};

// The static is built on the first call and shared by the benchmarks. Each calls this before its
// timed loop, so making the files is not measured.
Files& BenchFiles() {
  static Files files;
  return files;
}

void OurJpegDecoder(benchmark::State& state) {
  const std::string& path = BenchFiles().jpeg;
  for (auto _ : state) {
    Image image;
    if (!image.LoadJPG(path.c_str())) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(image.pixels.get());
  }
}

void LibjpegFloatDecoder(benchmark::State& state) {
  const std::string& path = BenchFiles().jpeg;
  for (auto _ : state) {
    FILE* in = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets the decoding defaults and jpeg_start_decompress fixes the choices, so
    // these three settings must stand between the two calls.
    info.dct_method = JDCT_FLOAT;
    info.do_fancy_upsampling = FALSE;  // chroma replicated, as ours
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // A fresh picture per decode, as a loader makes one.
    const size_t rowBytes = size_t(info.output_width) * 3;
    // The output size is known once jpeg_start_decompress has run: 2048 x 3 = 6144 bytes a row,
    // 12,582,912 in all. Plain new[] leaves them unzeroed, so no clearing is timed.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[rowBytes * info.output_height]);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = pixels.get() + info.output_scanline * rowBytes;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    benchmark::DoNotOptimize(pixels.get());
  }
}

void PngLoad256Rgba(benchmark::State& state) {
  const std::string& path = BenchFiles().png;
  for (auto _ : state) {
    Image image;
    if (!image.Load(path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.pixels.get());
  }
}

BENCHMARK(OurJpegDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegFloatDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLoad256Rgba)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
