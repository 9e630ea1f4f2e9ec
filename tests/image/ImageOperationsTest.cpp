// The image operations: recolouring, adding, lighting, colour keys, luminance, alpha from an
// image and flipping, with their edge cases and their refusals of mismatched images.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "tests/image/ImageTestSupport.h"

namespace {

// A width x 1 image whose pixels are given channel by channel.
void MakeRow(Image& image, uint32_t bits, uint32_t format, const std::vector<uint8_t>& samples,
             const char* name) {
  // `bits` must be a non-zero multiple of 8, and the samples must fill whole pixels: 6 samples at
  // 24 bits make a width of 2.
  const uint32_t width = uint32_t(samples.size() / (bits / 8));
  // A failing ASSERT leaves this helper but not the test that called it, so the caller goes on
  // with an image that has no row.
  ASSERT_TRUE(image.Allocate(width, 1, bits, format));
  std::copy(samples.begin(), samples.end(), image.Row(0));
  image.SetName(name);
}

std::vector<uint8_t> RowOf(const Image& image) {
  // The length comes from the width, not the stride, so padding bytes stay out of the comparisons.
  return std::vector<uint8_t>(image.Row(0), image.Row(0) + image.width * image.bitsPerPixel / 8);
}

TEST(ImageOperations, EdgeCases) {
  LogCapture log;
  struct Case {
    const char* what;
    uint32_t bits;
    std::vector<uint8_t> samples;
    std::function<bool(Image&)> operation;
    std::vector<uint8_t> expected;
    uint32_t expectedBits;
  };
  // Each source channel is multiplied by its weights and divided by 256, so 255 becomes 255 x 255
  // / 256 = 254. The normalised case divides by the channel sum instead: 100 x 255 / 200 = 127,
  // and black, whose sum is 0, stays black. In the third case red goes to blue and green to all
  // three: red and green get 100 x 255 / 256 = 99, while blue reaches about 298 and is clamped to
  // 255. A weight of 256 + 128 wraps to 128 and halves 100 to 50.
  const Case cases[] = {
      {"palette, identity weights darken by 255/256",
       24,
       {255, 255, 255, 100, 50, 50},
       [](Image& i) { return i.ApplyPalette(255, 0, 0, 0, 255, 0, 0, 0, 255, false); },
       {254, 254, 254, 99, 49, 49},
       24},
      {"palette, normalised weighted mean",
       24,
       {100, 50, 50, 0, 0, 0},
       [](Image& i) { return i.ApplyPalette(255, 0, 0, 0, 255, 0, 0, 0, 255, true); },
       {127, 63, 63, 0, 0, 0},
       24},
      {"palette, red into blue, alpha kept, clamped",
       32,
       {200, 100, 0, 77},
       [](Image& i) { return i.ApplyPalette(0, 0, 255, 255, 255, 255, 0, 0, 0, false); },
       {99, 99, 255, 77},
       32},
      {"palette, weights taken as bytes",
       24,
       {100, 0, 0},
       [](Image& i) { return i.ApplyPalette(256 + 128, 0, 0, 0, 0, 0, 0, 0, 0, false); },
       {50, 0, 0},
       24},
      {"colour key, within tolerance becomes transparent",
       24,
       {10, 10, 10, 11, 0, 0},
       [](Image& i) { return i.MakeColorKeyAlpha(10, 0, 0, 0); },
       {0, 0, 0, 0, 11, 0, 0, 255},
       32},
      {"colour key replaces alpha",
       32,
       {0, 0, 0, 200, 5, 6, 7, 0},
       [](Image& i) { return i.MakeColorKeyAlpha(0, 0, 0, 0); },
       {0, 0, 0, 0, 5, 6, 7, 255},
       32},
      {"colour key on luminance",
       8,
       {0, 8, 128},
       [](Image& i) { return i.MakeColorKeyAlpha(4, 3, 3, 3); },
       {0, 0, 8, 255, 128, 255},
       16},
      {"luminance of RGB",
       24,
       {10, 20, 31, 255, 255, 254},
       [](Image& i) { return i.ConvertToLuminance(); },
       {20, 254},
       8},
      {"luminance of RGBA keeps alpha",
       32,
       {10, 20, 31, 9},
       [](Image& i) { return i.ConvertToLuminance(); },
       {20, 9},
       16},
      {"luminance of luminance-alpha stays",
       16,
       {10, 20},
       [](Image& i) { return i.ConvertToLuminance(); },
       {10, 20},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image image;
    // The last branch serves both 8 and 16 bits, so the luminance-alpha case also starts out
    // marked GL_LUMINANCE.
    MakeRow(image, c.bits,
            c.bits == 24   ? GL_RGB
            : c.bits == 32 ? GL_RGBA
                           : GL_LUMINANCE,
            c.samples, "t");
    EXPECT_TRUE(c.operation(image));
    EXPECT_EQ(image.bitsPerPixel, c.expectedBits);
    // An operation can change the depth, so the stride is checked against the new pixel size, not
    // the one the image was made with.
    EXPECT_EQ(image.stride, Image::RowStride(image.width, c.expectedBits));
    // In the colour-key cases the first argument is the tolerance, and a difference equal to it
    // still matches: with 10, a channel of 10 matches key 0 but 11 does not. On luminance with key
    // 3 and tolerance 4, 0 differs by 3 and turns transparent, while 8 differs by 5 and stays.
    // Luminance is the truncated mean: (10 + 20 + 31) / 3 = 20, and 764 / 3 = 254.
    EXPECT_EQ(RowOf(image), c.expected);
  }
  EXPECT_TRUE(log.Has(
      '#', "New palette for image 't' has been applied R=(255,0,0) G=(0,255,0) B(0,0,255)"));
  EXPECT_TRUE(log.Has('-', "Alpha texture (colorkeyed) created successfully"));
  EXPECT_TRUE(log.Has('-', "Converting to 8/16bit successful"));
}

TEST(ImageOperations, FormatsFollowTheLayout) {
  LogCapture log;
  Image image;
  // A width of five makes padding visible at most depths: 5 x 2 = 10 bytes become 12 and 5 x 1
  // become 8, while 5 x 4 = 20 fits exactly. The same image is converted twice, so the second step
  // also tests the layout left by the first.
  MakeRow(image, 24, GL_RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "five");
  ASSERT_TRUE(image.MakeColorKeyAlpha(0, 0, 0, 0));
  EXPECT_EQ(image.glFormat, unsigned(GL_RGBA));
  EXPECT_EQ(image.stride, 20u);
  ASSERT_TRUE(image.ConvertToLuminance());
  EXPECT_EQ(image.glFormat, unsigned(GL_LUMINANCE_ALPHA));
  EXPECT_EQ(image.stride, 12u);
  Image grey;
  MakeRow(grey, 8, GL_LUMINANCE, {0, 1, 2, 3, 4}, "grey");
  ASSERT_TRUE(grey.MakeColorKeyAlpha(0, 0, 0, 0));
  EXPECT_EQ(grey.glFormat, unsigned(GL_LUMINANCE_ALPHA));
  EXPECT_EQ(grey.stride, 12u);
  Image rgb;
  MakeRow(rgb, 24, GL_RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "rgb");
  ASSERT_TRUE(rgb.ConvertToLuminance());
  EXPECT_EQ(rgb.glFormat, unsigned(GL_LUMINANCE));
  EXPECT_EQ(rgb.stride, 8u);
}

TEST(ImageOperations, AddingAndLighting) {
  LogCapture log;
  Image target, other;
  MakeRow(target, 24, GL_RGB, {200, 10, 0, 1, 2, 3}, "target");
  MakeRow(other, 32, GL_RGBA, {100, 20, 0, 9, 4, 5, 6, 9}, "other");  // its own depth
  ASSERT_TRUE(target.AddTexture(other));
  // The sums saturate: 200 + 100 gives 255. The source advances four bytes a pixel and the target
  // three, so the 9s in the source's alpha never enter a sum.
  EXPECT_EQ(RowOf(target), (std::vector<uint8_t>{255, 30, 0, 5, 7, 9}));
  EXPECT_TRUE(log.Has('#', "Texture to 'target' from 'other' has been added"));

  struct Light {
    const char* what;
    uint8_t light;
    int offset;
    // The product with the factor is a float that must be clamped before it becomes a byte.
    // Infinity gives 255, but with no light 0 x infinity is not a number, and that gives 0, as
    // does a NaN factor.
    float factor;
    uint8_t colour, expected;
  };
  // The light is the map byte plus the offset, limited to 255 at the top. The colour is multiplied
  // by it, divided by 256, multiplied by the factor and clamped: 200 x 128 / 256 = 100, and 3 x
  // 100 / 256 = 1, then 1 x 1.5 truncates to 1. Below zero the light is not clamped, so INT_MIN
  // with a factor of -1 turns positive and ends at 255. The extreme offsets must not overflow when
  // the map byte is added.
  const Light lights[] = {
      {"half light halves", 128, 0, 1.0f, 200, 100},
      {"offset clamps the light at 255", 100, 200, 1.0f, 200, 199},
      {"factor above one clamps at 255", 255, 0, 3.0f, 200, 255},
      {"negative light gives black", 10, -50, 1.0f, 200, 0},
      {"division truncates before the factor", 3, 0, 1.5f, 100, 1},
      {"the largest offset", 100, INT_MAX, 1.0f, 200, 199},
      {"the smallest offset", 100, INT_MIN, 1.0f, 200, 0},
      {"the smallest offset, a negative factor", 100, INT_MIN, -1.0f, 200, 255},
      {"a huge factor", 128, 0, 3e38f, 200, 255},
      {"an endless factor", 128, 0, HUGE_VALF, 200, 255},
      {"an endless factor, no light", 0, 0, HUGE_VALF, 200, 0},
      {"not a number", 128, 0, NAN, 200, 0},
  };
  for (const Light& l : lights) {
    SCOPED_TRACE(l.what);
    Image map, colour;
    // Only the first channel holds light, yet green is expected to be lit as well: that one byte
    // lights the whole pixel. ApplyLightBack writes its result over the map, so it must read the
    // byte first. With light 128, taking the stored red result of 100 as the light would give
    // green 200 x 100 / 256 = 78, not 100.
    MakeRow(map, 24, GL_RGB, {l.light, 0, 0}, "map");
    MakeRow(colour, 24, GL_RGB, {l.colour, l.colour, 0}, "colour");
    ASSERT_TRUE(map.ApplyLightBack(colour, l.offset, l.factor));
    EXPECT_EQ(RowOf(map), (std::vector<uint8_t>{l.expected, l.expected, 0}));

    Image grey, lit;
    MakeRow(grey, 8, GL_LUMINANCE, {l.light}, "grey");
    // Here the roles are reversed: the image the method is called on holds the colours and takes
    // the result. Its alpha of 42 must come through unlit.
    MakeRow(lit, 32, GL_RGBA, {l.colour, l.colour, 0, 42}, "lit");
    ASSERT_TRUE(lit.ApplyLight(grey, l.offset, l.factor));
    EXPECT_EQ(RowOf(lit), (std::vector<uint8_t>{l.expected, l.expected, 0, 42}));
  }
  EXPECT_TRUE(log.Has('#', "Lighting to 'colour' from 'map' has been applied (back)"));
  EXPECT_TRUE(log.Has('#', "Lighting to 'lit' from 'grey' has been applied"));
}

TEST(ImageOperations, AlphaFromAPalettedImage) {
  LogCapture log;
  Image colour, alpha;
  MakeRow(colour, 24, GL_RGB, {1, 2, 3, 4, 5, 6}, "colour");
  MakeRow(alpha, 8, GL_COLOR_INDEX, {7, 200}, "alpha");
  // MakeRow sets the format but not this flag, and AddAlphaFromImage refuses an image without it.
  // No palette is supplied: the index bytes themselves, 7 and 200, become the alpha values.
  alpha.paletted = 1;
  ASSERT_TRUE(colour.AddAlphaFromImage(alpha));
  EXPECT_EQ(colour.bitsPerPixel, 32u);
  EXPECT_EQ(colour.glFormat, unsigned(GL_RGBA));
  EXPECT_EQ(RowOf(colour), (std::vector<uint8_t>{1, 2, 3, 7, 4, 5, 6, 200}));
  EXPECT_TRUE(log.Has('-', "Alpha texture loaded successfully"));
}

TEST(ImageOperations, FlipRowsReversesRowOrder) {
  Image image;
  ASSERT_TRUE(image.Allocate(2, 3, 24, GL_RGB));
  // Two RGB pixels take 6 bytes, padded to 8, and the fill covers the full stride. The check of
  // byte 7 below therefore reads padding, which has to move with its row; with three rows the
  // middle one stays in place.
  for (uint32_t y = 0; y < 3; ++y)
    std::fill(image.Row(y), image.Row(y) + image.stride, uint8_t(y + 1));
  image.FlipRows();
  EXPECT_EQ(image.Row(0)[0], 3);
  EXPECT_EQ(image.Row(1)[7], 2);
  EXPECT_EQ(image.Row(2)[5], 1);
}

TEST(ImageOperations, MismatchedImagesAreRefused) {
  LogCapture log;
  Image rgb, small, grey, indices, empty;
  // Apart from `small` and `empty` the images are all 2 x 1, so refusals among them come from the
  // layout and not from the size.
  MakeRow(rgb, 24, GL_RGB, {1, 2, 3, 4, 5, 6}, "rgb");
  MakeRow(small, 24, GL_RGB, {1, 2, 3}, "small");
  MakeRow(grey, 8, GL_LUMINANCE, {1, 2}, "grey");
  MakeRow(indices, 8, GL_COLOR_INDEX, {1, 2}, "indices");
  indices.paletted = 1;
  Image rgba;
  MakeRow(rgba, 32, GL_RGBA, {1, 2, 3, 4, 5, 6, 7, 8}, "rgba");
  struct Case {
    const char* what;
    // The lambdas capture by reference, so the cases share the same images. A refused operation
    // that altered its target would disturb the cases after it.
    std::function<bool()> operation;
    const char* message;
  };
  // For ApplyLightBack the message names the argument first, as the image to be lit, and the image
  // it was called on as the light. Where a paletted image is involved, that refusal is the one
  // reported, even if sizes or layouts differ too.
  const Case cases[] = {
      {"palette on indices", [&] { return indices.ApplyPalette(1, 1, 1, 1, 1, 1, 1, 1, 1, false); },
       "Cannot autoexpand paletted image"},
      {"palette on luminance", [&] { return grey.ApplyPalette(1, 1, 1, 1, 1, 1, 1, 1, 1, false); },
       "Cannot apply a palette to 'grey': it is not an RGB or RGBA image"},
      {"add to indices", [&] { return indices.AddTexture(rgb); },
       "Cannot add texture to paletted image"},
      {"add smaller", [&] { return rgb.AddTexture(small); },
       "Cannot add texture 'small' to 'rgb': sizes or layouts differ"},
      {"add to luminance", [&] { return grey.AddTexture(rgb); },
       "Cannot add texture 'rgb' to 'grey': sizes or layouts differ"},
      {"light indices", [&] { return indices.ApplyLight(grey, 0, 1); },
       "Cannot apply light to paletted image"},
      {"light from smaller", [&] { return rgb.ApplyLight(small, 0, 1); },
       "Cannot light 'rgb' from 'small': sizes or layouts differ"},
      {"light back from indices", [&] { return rgb.ApplyLightBack(indices, 0, 1); },
       "Cannot apply light to paletted image"},
      {"light back, other depth", [&] { return rgb.ApplyLightBack(rgba, 0, 1); },
       "Cannot light 'rgba' from 'rgb': sizes or layouts differ"},
      {"light back into luminance", [&] { return grey.ApplyLightBack(rgb, 0, 1); },
       "Cannot light 'rgb' from 'grey': sizes or layouts differ"},
      {"alpha into indices", [&] { return indices.AddAlphaFromImage(indices); },
       "Cannot load alpha channel into a paletted image"},
      {"alpha not paletted", [&] { return rgb.AddAlphaFromImage(grey); },
       "Alpha image is non-paletted"},
      {"alpha smaller", [&] { return small.AddAlphaFromImage(indices); },
       "Alpha image is not the same size as color image"},
      {"alpha into luminance", [&] { return grey.AddAlphaFromImage(indices); },
       "Cannot add alpha to 'grey' from 'indices': layouts differ"},
      {"key on an empty image", [&] { return empty.MakeColorKeyAlpha(0, 0, 0, 0); },
       "Cannot make colour-keyed alpha for '': unsupported layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    EXPECT_FALSE(c.operation());
    // Equality with a one-element list means the refusal logs its own message and no second error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
  }
  // After all the refusals the pixels must be as they were made, so the checks have to come before
  // any writing.
  EXPECT_EQ(RowOf(rgb), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(RowOf(grey), (std::vector<uint8_t>{1, 2}));
  // These calls have no expectation of their own: the test passes if both return on an image that
  // was never allocated.
  empty.FlipRows();
  empty.ExpandPalette();
}

}  // namespace
