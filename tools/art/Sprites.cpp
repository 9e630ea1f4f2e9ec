// The eighteen element sprites, painted from shapes and noise, and their sheet.
#include "tools/art/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/art/ArtMath.h"

namespace art {

namespace {

// Paints the element pictures in code and packs them into one sheet. ElementSprite picks a painter
// by element code, and SpriteSheetPicture copies its result to the place SpritePlaceOnSheet gives
// for that number. Wall and ground painters compute a colour for every pixel through Paint and end
// in KeepOpaque, while creatures, bursts and objects start from an empty picture and lay shapes
// over it, later shapes covering earlier ones. Empty pixels stay black there because black is what
// the game keys out. Noise comes from this one seed plus a fixed offset per use, so patterns
// differ but repeat from run to run.
constexpr uint32_t kSpriteSeed = 31337;
// A slot is 35 columns wide: 32 for the picture, one for the repeated edge on either side and one
// for the marker. The 1 taken off is the sheet's first column, which lies before the first slot.
constexpr int kSpritesPerBand = (kSpriteSheetWidth - 1) / 35;  // 7

using Shader = std::function<Colour(float x, float y)>;  // pixel centre, 0..32

// Calls the shader once per pixel at the pixel's centre, so the first pixel is (0.5, 0.5) and the
// last (31.5, 31.5). Pixel-wide tests such as `bx < 1.0f` in Bricks rely on this half-pixel offset
// to catch exactly one column.
Picture Paint(const Shader& shader) {
  Picture picture(kSpriteSize, kSpriteSize, 3);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x)
      picture.Set(x, y, shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
  return picture;
}

// Opaque tiles must never hold pure black, which the game keys out.
void KeepOpaque(Picture& picture) {
  // The step of 3 fits the three-channel pictures made here; a picture with another channel count
  // would be read out of step.
  for (size_t i = 0; i < picture.pixels.size(); i += 3) {
    if (picture.pixels[i] == 0 && picture.pixels[i + 1] == 0 && picture.pixels[i + 2] == 0)
      picture.pixels[i] = picture.pixels[i + 1] = picture.pixels[i + 2] = 1;
  }
}

// Approximates the ellipse by 28 corners for FillPolygon. Each point is scaled by the radii first
// and turned afterwards, so the radii lie along the ellipse's own axes. `turn` is in radians, and
// as y grows downward a positive turn is clockwise on screen.
std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii, float turn) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 28; ++i) {
    const float a = static_cast<float>(i) * 2.0f * kPi / 28.0f;
    const glm::vec2 q(std::cos(a) * radii.x, std::sin(a) * radii.y);
    points.push_back(centre + glm::vec2(q.x * std::cos(turn) - q.y * std::sin(turn),
                                        q.x * std::sin(turn) + q.y * std::cos(turn)));
  }
  return points;
}

// Tileable noise over the 32-pixel cell: `cells` lattice cells across.
float TileNoise(float x, float y, int cells, int octaves, uint32_t seed) {
  // Scales pixels to lattice units and hands the same cell count to Fbm2 as the repeat. With 4
  // cells k is 0.125, so a lattice cell is 8 pixels wide and x = 32 lands on 4, where the pattern
  // starts again.
  const float k = static_cast<float>(cells) / kSpriteSize;
  return Fbm2(x * k, y * k, octaves, seed, cells);
}

// Lights a rectangle from the top left: a brighter band along the left and top edges, a darker one
// along the right and bottom.
glm::vec3 Bevel(glm::vec3 c, float x, float y, float left, float top, float right, float bottom,
                float width) {
  const float fromLeft = x - left, fromTop = y - top, fromRight = right - x,
              fromBottom = bottom - y;
  // The second test splits the two shared corners along their diagonal. In a 32-pixel tile with
  // width 2, the point (31.5, 0.5) is 0.5 from both the top and the right and counts as lit, while
  // (31.5, 1.5) is nearer the right edge and goes dark.
  if (std::fmin(fromLeft, fromTop) < width &&
      std::fmin(fromLeft, fromTop) <= std::fmin(fromRight, fromBottom))
    return c * 1.3f;
  if (std::fmin(fromRight, fromBottom) < width) return c * 0.62f;
  return c;
}

// ---- Walls and ground ----

Picture Earth() {
  Picture p = Paint([](float x, float y) {
    // Coarse noise with 8-pixel cells chooses between dark and light soil; fine noise with 2-pixel
    // cells then varies the brightness as grain.
    const float n = TileNoise(x, y, 4, 4, kSpriteSeed);
    const float grain = TileNoise(x, y, 16, 2, kSpriteSeed + 1);
    glm::vec3 c = glm::mix(glm::vec3(0.30f, 0.18f, 0.09f), glm::vec3(0.55f, 0.36f, 0.19f), n);
    c *= 0.8f + 0.4f * grain;
    // Dividing by 8 gives 4 cells across the tile, matching the 4 passed on. A pebble covers the
    // pixels within 0.22 of a cell point, about 1.8 pixels, and fades outward: the blend is 0.8 at
    // the centre, 0.4 at distance 0.11 and 0 at the rim.
    const glm::vec2 pebble = CellDistances2(x / 8.0f, y / 8.0f, kSpriteSeed + 2, 4);
    if (pebble.x < 0.22f)
      c = glm::mix(c, glm::vec3(0.62f, 0.52f, 0.40f), 0.8f * (1.0f - pebble.x / 0.22f));
    return Colour(c, 1);
  });
  KeepOpaque(p);
  return p;
}

// Bricks: 16 x 8 with 1-pixel joints, every other row shifted by half a brick.
Picture Bricks(glm::vec3 brick, glm::vec3 mortar, uint32_t seed, bool glowingJoints) {
  Picture p = Paint([=](float x, float y) {
    const int row = static_cast<int>(y / 8.0f);
    // The wrap at 32 makes a brick cut by the tile's right edge the same brick as its rest on the
    // left. In row 1, x = 31.5 gives 7.5 and x = 0.5 gives 8.5, both column 0, so both halves get
    // the same shade below.
    const float shifted = std::fmod(x + (row % 2 ? 8.0f : 0.0f), 32.0f);
    const int column = static_cast<int>(shifted / 16.0f);
    const float bx = std::fmod(shifted, 16.0f), by = std::fmod(y, 8.0f);
    // The joint is the first pixel column and row of each 16 x 8 cell, which leaves the brick
    // itself 1 to 16 across and 1 to 8 down; the Bevel call below uses those bounds.
    if (bx < 1.0f || by < 1.0f) {
      if (!glowingJoints)
        return Colour(mortar * (0.85f + 0.3f * Hash01(int(x), int(y), 0, seed)), 1);
      // Glowing joints take a slow wave instead of per-pixel speckle, running from 0.6 to 1.0 of
      // the mortar colour.
      return Colour(mortar * (0.8f + 0.2f * std::sin(x * 0.7f + y * 0.3f)), 1);
    }
    glm::vec3 c = brick * (0.85f + 0.3f * Hash01(row, column, 1, seed));
    c *= 0.85f + 0.3f * TileNoise(x, y, 8, 2, seed + 3);
    return Colour(Bevel(c, bx, by, 1.0f, 1.0f, 16.0f, 8.0f, 1.0f), 1);
  });
  KeepOpaque(p);
  return p;
}

// Bricks has already run KeepOpaque, and the sparkles added here are bright, so no black can come
// back.
Picture MagicWall() {
  Picture p = Bricks({0.30f, 0.20f, 0.62f}, {0.45f, 0.95f, 1.0f}, kSpriteSeed + 20, true);
  // A few sparkles on the stones.
  const glm::vec2 sparks[] = {{6, 5}, {22, 12}, {12, 22}, {27, 27}};
  for (glm::vec2 s : sparks) {
    StrokeLine(p, s - glm::vec2(2.5f, 0), s + glm::vec2(2.5f, 0), 1.0f, Rgb(0.85f, 1.0f, 1.0f));
    StrokeLine(p, s - glm::vec2(0, 2.5f), s + glm::vec2(0, 2.5f), 1.0f, Rgb(0.85f, 1.0f, 1.0f));
  }
  return p;
}

Picture SteelWall() {
  Picture p = Paint([](float x, float y) {
    // Squeezing x and stretching y makes a noise cell 16 pixels wide but only 1 pixel high, which
    // reads as horizontal brush marks.
    const float brushed = TileNoise(x * 0.25f, y * 4.0f, 8, 2, kSpriteSeed + 30);
    glm::vec3 c = glm::vec3(0.5f, 0.53f, 0.58f) * (0.9f + 0.2f * brushed);
    return Colour(Bevel(c, x, y, 0.0f, 0.0f, 32.0f, 32.0f, 2.0f), 1);
  });
  // A rivet is three discs in order: a dark one shifted down and right as shadow, the head, then a
  // small highlight shifted up and left. The shifts agree with the top-left light of Bevel.
  for (glm::vec2 r : {glm::vec2(6, 6), glm::vec2(26, 6), glm::vec2(6, 26), glm::vec2(26, 26)}) {
    FillDisc(p, r + glm::vec2(0.6f), 2.4f, Rgb(0.22f, 0.23f, 0.26f));
    FillDisc(p, r, 2.2f, Rgb(0.72f, 0.75f, 0.8f));
    FillDisc(p, r - glm::vec2(0.7f), 0.9f, Rgb(0.95f, 0.96f, 1.0f));
  }
  KeepOpaque(p);
  return p;
}

Picture ExpandingWall() {
  Picture p = Bricks({0.36f, 0.52f, 0.30f}, {0.62f, 0.62f, 0.52f}, kSpriteSeed + 40, false);
  const Colour arrow = Rgb(1.0f, 0.86f, 0.25f), edge = Rgb(0.3f, 0.2f, 0.05f);
  // Mirrors one arrowhead about x = 16: side 1 gives a tip at 30 and a base at 22, side -1 a tip
  // at 2 and a base at 10.
  for (float side : {-1.0f, 1.0f}) {
    const float tip = 16.0f + side * 14.0f, base = 16.0f + side * 6.0f;
    const std::vector<glm::vec2> head = {{tip, 16.0f}, {base, 10.0f}, {base, 22.0f}};
    std::vector<glm::vec2> outline = {
        {tip + side * 1.2f, 16.0f}, {base - side, 8.6f}, {base - side, 23.4f}};
    FillPolygon(p, outline, edge);
    FillPolygon(p, head, arrow);
  }
  // The shaft runs from 9 to 23, one pixel into both heads, and is drawn after them so that its
  // bright core joins them without a dark seam.
  StrokeLine(p, {9.0f, 16.0f}, {23.0f, 16.0f}, 4.2f, edge);
  StrokeLine(p, {9.0f, 16.0f}, {23.0f, 16.0f}, 2.4f, arrow);
  return p;
}

// A door in a steel frame; the exit glows green with an arrow out, the entrance blue with a
// star where the hero appears.
Picture Doorway(glm::vec3 glow, bool arrow) {
  Picture p = Paint([=](float x, float y) {
    glm::vec3 frame =
        glm::vec3(0.5f, 0.52f, 0.56f) * (0.9f + 0.2f * TileNoise(x, y, 8, 2, kSpriteSeed + 50));
    frame = Bevel(frame, x, y, 0.0f, 0.0f, 32.0f, 32.0f, 2.0f);
    // The opening: a rectangle with a round top, from x 6 to 26 and y 5 to 29.
    const float dx = std::fabs(x - 16.0f), archY = 15.0f;
    // A signed distance to the opening, negative within it. Below the arch line it measures
    // against the sides and the floor, above it against a circle of radius 10; both give dx - 10
    // at the arch line, so the outline has no step there.
    float inside =
        (y > archY) ? std::fmax(dx - 10.0f, y - 29.0f) : std::hypot(dx, y - archY) - 10.0f;
    // The first 1.5 pixels of frame around the opening are darkened, which makes the door look
    // recessed.
    if (inside > 0.0f) return Colour(frame * (inside < 1.5f ? 0.55f : 1.0f), 1);
    // The glow grows over 8 pixels from the rim inward. At (16.5, 20.5) the distance is -8.5, so
    // depth is 1 and the factor 1.1; at the rim it is 0.35.
    const float depth = Clamp01(-inside / 8.0f);
    return Colour(glow * (0.35f + 0.75f * depth), 1);
  });
  if (arrow) {
    const Colour white = Rgb(0.9f, 1.0f, 0.9f);
    FillPolygon(p, {{16.0f, 8.0f}, {23.0f, 16.0f}, {9.0f, 16.0f}}, white);
    StrokeLine(p, {16.0f, 15.0f}, {16.0f, 25.0f}, 4.0f, white);
  } else {
    const glm::vec2 c(16.0f, 18.0f);
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
      // Even corners lie on the outer radius and odd ones on the inner, 36 degrees apart. With
      // (sin, -cos) the first corner points straight up.
      const float a = static_cast<float>(i) * kPi / 5.0f, r = (i % 2) ? 3.2f : 7.5f;
      star.push_back(c + r * glm::vec2(std::sin(a), -std::cos(a)));
    }
    FillPolygon(p, star, Rgb(0.9f, 0.95f, 1.0f));
  }
  KeepOpaque(p);
  return p;
}

// ---- Creatures ----

// A glowing beetle seen from above: pale wings spread, head up, its tail lit.
Picture Firefly() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  const Colour wingEdge = Rgb(0.55f, 0.4f, 0.15f), wing = Rgb(0.95f, 0.92f, 0.7f);
  // Wings come first so that the body covers their roots. The larger ellipse leaves a rim about
  // 1.2 pixels wide around the paler one, and multiplying the turn by `side` keeps the two halves
  // mirror images: upper wings tilt up at the outer end, lower ones down.
  for (float side : {-1.0f, 1.0f}) {
    FillPolygon(p, Ellipse({16.0f + side * 8.5f, 12.0f}, {8.0f, 4.6f}, side * -0.5f), wingEdge);
    FillPolygon(p, Ellipse({16.0f + side * 8.5f, 12.0f}, {6.8f, 3.4f}, side * -0.5f), wing);
    FillPolygon(p, Ellipse({16.0f + side * 7.5f, 19.0f}, {6.2f, 3.6f}, side * 0.45f), wingEdge);
    FillPolygon(p, Ellipse({16.0f + side * 7.5f, 19.0f}, {5.0f, 2.5f}, side * 0.45f), wing);
    StrokeLine(p, {16.0f + side * 1.5f, 5.0f}, {16.0f + side * 4.5f, 1.0f}, 1.0f,
               Rgb(0.6f, 0.45f, 0.2f));
  }
  // The lit tail is built from shrinking, brighter shapes whose centres move down from 22.5 to 25,
  // so the brightest spot sits low in the body.
  FillPolygon(p, Ellipse({16.0f, 22.5f}, {5.2f, 8.0f}, 0.0f), Rgb(0.6f, 0.25f, 0.02f));
  FillPolygon(p, Ellipse({16.0f, 23.0f}, {4.2f, 6.8f}, 0.0f), Rgb(1.0f, 0.62f, 0.08f));
  FillPolygon(p, Ellipse({16.0f, 24.0f}, {2.6f, 4.2f}, 0.0f), Rgb(1.0f, 0.92f, 0.35f));
  FillDisc(p, {16.0f, 25.0f}, 1.4f, Rgb(1.0f, 1.0f, 0.9f));
  FillPolygon(p, Ellipse({16.0f, 12.5f}, {3.6f, 4.0f}, 0.0f), Rgb(0.35f, 0.18f, 0.08f));
  FillDisc(p, {16.0f, 7.0f}, 3.0f, Rgb(0.25f, 0.12f, 0.06f));
  for (float side : {-1.0f, 1.0f})
    FillDisc(p, {16.0f + side * 1.4f, 6.2f}, 0.9f, Rgb(1.0f, 0.4f, 0.3f));
  return p;
}

Picture Butterfly() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  for (float side : {-1.0f, 1.0f}) {
    // Takes corners as distances from the middle line x = 16, so one list serves both sides: 7.0
    // becomes 23 on the right and 9 on the left. The points are passed by value because they are
    // changed here, first mirrored and then shrunk.
    auto wing = [&](std::vector<glm::vec2> points, Colour inner) {
      for (glm::vec2& q : points) q.x = 16.0f + side * q.x;
      FillPolygon(p, points, Rgb(0.2f, 0.05f, 0.3f));
      glm::vec2 centre(0);
      for (glm::vec2 q : points) centre += q;
      centre /= static_cast<float>(points.size());
      // Pulling the corners to 78% of their distance from their average leaves the dark first
      // polygon visible as a rim.
      for (glm::vec2& q : points) q = centre + (q - centre) * 0.78f;
      FillPolygon(p, points, inner);
    };
    wing({{1.5f, 14.0f}, {7.0f, 3.0f}, {14.0f, 2.5f}, {15.0f, 9.0f}, {9.0f, 15.5f}},
         Rgb(0.25f, 0.55f, 1.0f));
    wing({{1.5f, 17.0f}, {10.0f, 17.0f}, {13.5f, 25.0f}, {9.0f, 29.5f}, {4.0f, 27.0f}},
         Rgb(0.95f, 0.3f, 0.85f));
    FillDisc(p, {16.0f + side * 9.5f, 8.0f}, 2.0f, Rgb(1.0f, 1.0f, 1.0f));
    FillDisc(p, {16.0f + side * 8.0f, 24.0f}, 1.6f, Rgb(1.0f, 0.95f, 0.5f));
    StrokeLine(p, {16.0f + side * 0.5f, 7.0f}, {16.0f + side * 4.0f, 1.5f}, 0.9f,
               Rgb(0.85f, 0.8f, 0.9f));
  }
  StrokeLine(p, {16.0f, 7.0f}, {16.0f, 27.0f}, 3.2f, Rgb(0.3f, 0.22f, 0.2f));
  FillDisc(p, {16.0f, 7.5f}, 2.2f, Rgb(0.4f, 0.3f, 0.26f));
  return p;
}

Picture Amoeba() {
  Picture p = Paint([](float x, float y) {
    const float wobble = 0.35f * TileNoise(x, y, 4, 2, kSpriteSeed + 60);
    // Three cells of about 10.67 pixels span the tile, and the noise added to x bends their walls.
    // The result holds the distances to the nearest and second nearest cell points.
    const glm::vec2 d = CellDistances2(x / 10.67f + wobble, y / 10.67f, kSpriteSeed + 61, 3);
    // The two distances are equal on the line between two cells, so a small difference marks a
    // cell wall. It is darkest at 0 and reaches the full light green at 0.18.
    const float border = Smooth(0.0f, 0.18f, d.y - d.x);
    glm::vec3 c = glm::mix(glm::vec3(0.05f, 0.28f, 0.06f), glm::vec3(0.3f, 0.85f, 0.25f), border);
    c *= 0.8f + 0.35f * (1.0f - d.x);
    // A pale nucleus within 0.16 of the cell point, fading outward like the pebbles in Earth: the
    // blend is 0.35 at distance 0.08.
    if (d.x < 0.16f) c = glm::mix(c, glm::vec3(0.85f, 1.0f, 0.7f), 0.7f * (1.0f - d.x / 0.16f));
    return Colour(c, 1);
  });
  KeepOpaque(p);
  return p;
}

// Glossy goo filling the cell down to a wavy edge, with round drips hanging from it.
Picture Slime() {
  Picture p = Paint([](float x, float y) {
    float edge = 24.0f + 1.2f * std::sin(x * 0.45f + 0.5f);
    // Each drip is its x, the y of its tip and its radius.
    const glm::vec3 drips[] = {{6.0f, 29.0f, 2.6f}, {17.0f, 31.0f, 3.0f}, {26.0f, 28.0f, 2.3f}};
    bool inside = y < edge;
    for (glm::vec3 d : drips) {
      const float reach = d.y - d.z;  // a drip is a rounded column from the edge to its tip
      // The column is 0.6 of the radius wide until 3 pixels above the edge and widens to the full
      // radius 1 pixel below it. The disc on the next test is centred at `reach`, so the first
      // drip has its centre at 26.4 and ends at 29.
      if (std::fabs(x - d.x) < d.z * (0.6f + 0.4f * Clamp01((y - edge + 3.0f) / 4.0f)) && y < reach)
        inside = true;
      if (std::hypot(x - d.x, y - reach) < d.z) inside = true;
    }
    // Black with alpha 1, since the colour is what gets keyed out. KeepOpaque must not run on this
    // picture: it would turn the gap below the goo into visible near-black.
    if (!inside) return Colour(0, 0, 0, 1);
    const float n = TileNoise(x, y, 4, 3, kSpriteSeed + 70);
    glm::vec3 c = glm::mix(glm::vec3(0.38f, 0.1f, 0.5f), glm::vec3(0.7f, 0.32f, 0.85f), n);
    c *= 0.75f + 0.3f * Clamp01(1.0f - y / 34.0f);
    return Colour(c, 1);
  });
  FillPolygon(p, Ellipse({10.0f, 8.0f}, {5.0f, 2.4f}, -0.4f), Rgb(0.85f, 0.7f, 0.95f));
  FillDisc(p, {8.5f, 8.5f}, 1.2f, Rgb(1.0f, 1.0f, 1.0f));
  for (glm::vec2 b : {glm::vec2(22, 9), glm::vec2(9, 18), glm::vec2(21, 19)}) {
    FillDisc(p, b, 2.6f, Rgb(0.3f, 0.08f, 0.4f));
    FillDisc(p, b - glm::vec2(0.8f), 1.0f, Rgb(0.95f, 0.85f, 1.0f));
  }
  for (float x : {6.0f, 17.0f, 26.0f})
    FillDisc(p, {x - 0.8f, x == 17.0f ? 27.0f : 25.5f}, 0.8f, Rgb(0.95f, 0.85f, 1.0f));
  return p;
}

// ---- Bursts ----

std::vector<glm::vec2> Star(glm::vec2 centre, int points, float outer, float inner, float turn) {
  // Corners alternate between the outer and inner radius, two for each point of the star. `turn`
  // is in radians, clockwise from straight up.
  std::vector<glm::vec2> star;
  for (int i = 0; i < points * 2; ++i) {
    const float a = turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = (i % 2) ? inner : outer;
    star.push_back(centre + r * glm::vec2(std::sin(a), -std::cos(a)));
  }
  return star;
}

Picture Explosion() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  const glm::vec2 c(16.0f, 16.0f);
  // A puff packs its centre in x and y and its radius in z. Drawn first, the puffs show only
  // between the flames.
  for (glm::vec3 puff :
       {glm::vec3(7, 8, 5), glm::vec3(25, 9, 5), glm::vec3(8, 25, 5), glm::vec3(25, 24, 5)})
    FillDisc(p, glm::vec2(puff), puff.z, Rgb(0.45f, 0.35f, 0.3f));
  // The stars go from large and dark to small and bright, and their different turns keep the tips
  // of one layer from lining up with those of the next. The largest radius, 15.5, just fits the
  // cell around its centre at 16.
  FillPolygon(p, Star(c, 9, 15.5f, 8.0f, 0.2f), Rgb(0.85f, 0.15f, 0.05f));
  FillPolygon(p, Star(c, 9, 12.0f, 6.5f, 0.55f), Rgb(1.0f, 0.55f, 0.05f));
  FillPolygon(p, Star(c, 7, 8.0f, 4.5f, 0.1f), Rgb(1.0f, 0.88f, 0.3f));
  FillDisc(p, c, 3.2f, Rgb(1.0f, 1.0f, 0.85f));
  return p;
}

Picture JewelExplosion() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  const glm::vec2 c(16.0f, 16.0f);
  const Colour ring[] = {Rgb(1.0f, 0.3f, 0.45f), Rgb(0.3f, 1.0f, 0.6f), Rgb(0.4f, 0.6f, 1.0f)};
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    // Eight discs cycling through three colours end on the second colour beside the first disc, so
    // no two neighbours match.
    FillDisc(p, c + 11.0f * glm::vec2(std::sin(a), std::cos(a)), 3.0f, ring[i % 3]);
  }
  FillPolygon(p, Star(c, 4, 14.0f, 3.0f, 0.0f), Rgb(0.8f, 0.95f, 1.0f));
  // Turned 45 degrees, the small star fills the gaps between the four long arms.
  FillPolygon(p, Star(c, 4, 8.0f, 2.2f, kPi / 4.0f), Rgb(1.0f, 1.0f, 1.0f));
  return p;
}

Picture TunkoBirth() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  const glm::vec2 c(16.0f, 16.0f);
  for (int arm = 0; arm < 3; ++arm) {
    // An arm is 40 overlapping discs along a spiral. While t runs from 0 to 0.975 the distance
    // grows from 3 to about 14.2 and the discs shrink from 2.2 to about 1.0, so the arm ends near
    // 15.2, inside the cell. Fewer steps would pull the outer discs apart into dots.
    for (int step = 0; step < 40; ++step) {
      const float t = static_cast<float>(step) / 40.0f;
      const float a = static_cast<float>(arm) * 2.0f * kPi / 3.0f + t * 3.6f;
      const glm::vec2 q = c + (3.0f + 11.5f * t) * glm::vec2(std::cos(a), std::sin(a));
      FillDisc(p, q, 2.2f - 1.2f * t, glm::mix(Rgb(1.0f, 1.0f, 1.0f), Rgb(0.35f, 0.65f, 1.0f), t));
    }
  }
  FillDisc(p, c, 3.5f, Rgb(1.0f, 1.0f, 0.9f));
  return p;
}

// ---- The models' own elements, for the moments they are drawn flat ----

// The rock as a flat picture: an uneven outline cut into lit facets.
Picture BoulderSprite() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  const glm::vec2 centre(16.5f, 15.5f);
  const float radii[] = {14.5f, 13.0f, 15.0f, 14.0f, 12.5f, 14.8f, 13.6f, 15.2f, 13.2f};
  // Must equal the number of radii above, which the loops index by corner.
  const int corners = 9;
  std::vector<glm::vec2> outline;
  for (int i = 0; i < corners; ++i) {
    const float a = static_cast<float>(i) * 2.0f * kPi / corners + 0.2f;
    outline.push_back(centre + radii[i] * glm::vec2(std::cos(a), std::sin(a)));
  }
  FillPolygon(p, outline, Rgb(0.2f, 0.17f, 0.14f));
  const glm::vec3 light = glm::normalize(glm::vec3(0.55f, 0.62f, 0.75f));
  // The facets meet here, off the centre and toward the light, so they differ in size.
  const glm::vec2 top = centre + glm::vec2(2.0f, -2.5f);
  for (int i = 0; i < corners; ++i) {
    // Pulling the corners to 92% leaves the dark outline polygon showing as a rim. Neighbouring
    // facets compute their shared corner alike and so leave no gap, and the modulo below closes
    // the ring.
    const glm::vec2 a = top + (outline[i] - top) * 0.92f;
    const glm::vec2 b = top + (outline[(i + 1) % corners] - top) * 0.92f;
    const glm::vec2 middle = (a + b) * 0.5f - centre;
    // A made-up surface normal that leans outward from the rock's centre. y is negated because the
    // picture's y grows downward while the light's points up; the lit side is therefore the upper
    // right.
    const glm::vec3 n = glm::normalize(glm::vec3(middle.x / 15.0f, -middle.y / 15.0f, 0.8f));
    // A facet turned away from the light keeps 0.3 of the colour, and one facing it fully gets
    // 1.1.
    const float shade = 0.3f + 0.8f * std::fmax(0.0f, glm::dot(n, light));
    const float tint = 0.9f + 0.2f * Hash01(i, 0, 5, kSpriteSeed);
    FillPolygon(p, {top, a, b},
                Rgb(0.62f * shade * tint, 0.56f * shade * tint, 0.49f * shade * tint));
  }
  return p;
}

}  // namespace

// Draws the gem from coordinates for a 32-pixel cell, so other sizes need only another scale.
// `raise` moves it up in those unscaled pixels: with scale 2 and raise 3, the bottom point (16,
// 30) lands on (32, 54).
void PaintGem(Picture& p, float scale, float raise) {
  auto at = [scale, raise](float x, float y) { return glm::vec2(x, y - raise) * scale; };
  // For offsets between points, scaled but not raised; using `at` for them would apply the raise a
  // second time.
  auto by = [scale](float x, float y) { return glm::vec2(x, y) * scale; };  // a step
  const glm::vec2 tl = at(8, 6), tr = at(24, 6), gl = at(2, 13), gr = at(30, 13),
                  bottom = at(16, 30);
  // The facets end 1.5 pixels above the outline's lowest point, which keeps a dark edge at the
  // bottom.
  const glm::vec2 t1 = at(12, 13), t2 = at(20, 13), tip = bottom - by(0, 1.5f);
  const glm::vec2 inTl = tl + by(0.8f, 0.8f), inTr = tr + by(-0.8f, 0.8f);
  const glm::vec2 inGl = gl + by(1.2f, 0), inGr = gr - by(1.2f, 0);
  // Order matters: the dark outline lies under everything, then the whole upper part in one pink,
  // then its lighter left and darker right corners over that. The three lower facets share `tip`.
  FillPolygon(p, {tl, tr, gr, bottom, gl}, Rgb(0.2f, 0.1f, 0.3f));
  FillPolygon(p, {inTl, inTr, inGr, inGl}, Rgb(1.0f, 0.4f, 0.6f));
  FillPolygon(p, {inTl, t1, inGl}, Rgb(1.0f, 0.65f, 0.8f));
  FillPolygon(p, {inTr, inGr, t2}, Rgb(0.8f, 0.2f, 0.45f));
  FillPolygon(p, {inGl + by(0, 0.3f), t1, tip}, Rgb(0.3f, 0.9f, 0.6f));
  FillPolygon(p, {t1, t2, tip}, Rgb(0.45f, 0.7f, 1.0f));
  FillPolygon(p, {t2, inGr + by(0, 0.3f), tip}, Rgb(0.2f, 0.4f, 0.9f));
  FillDisc(p, at(11.0f, 9.0f), 1.6f * scale, Rgb(1.0f, 1.0f, 1.0f));
}

namespace {

Picture JewelSprite() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  PaintGem(p, 1.0f);
  return p;
}

Picture TunkoSprite() {
  Picture p(kSpriteSize, kSpriteSize, 3);
  // The disc reaches from y 21 down past the picture's bottom, and the face painted next covers
  // its top, leaving only the shoulders.
  FillDisc(p, {16.0f, 31.0f}, 10.0f, Rgb(0.2f, 0.35f, 0.85f));  // shoulders
  FillDisc(p, {16.0f, 17.0f}, 9.0f, Rgb(0.95f, 0.72f, 0.55f));  // face
  FillPolygon(
      p, {{5.5f, 14.0f}, {7.0f, 7.0f}, {12.0f, 3.0f}, {20.0f, 3.0f}, {25.0f, 7.0f}, {26.5f, 14.0f}},
      Rgb(0.98f, 0.78f, 0.15f));  // helmet
  StrokeLine(p, {4.5f, 14.0f}, {27.5f, 14.0f}, 2.0f, Rgb(0.8f, 0.6f, 0.1f));
  FillDisc(p, {16.0f, 8.0f}, 2.4f, Rgb(1.0f, 1.0f, 0.9f));  // lamp
  for (float side : {-1.0f, 1.0f}) {
    FillDisc(p, {16.0f + side * 4.0f, 18.0f}, 2.6f, Rgb(1.0f, 1.0f, 1.0f));
    // The pupils sit 0.4 nearer the middle than the whites and half a pixel lower.
    FillDisc(p, {16.0f + side * 3.6f, 18.5f}, 1.3f, Rgb(0.08f, 0.08f, 0.1f));
  }
  StrokeLine(p, {12.5f, 21.8f}, {14.5f, 23.4f}, 1.2f, Rgb(0.45f, 0.15f, 0.1f));  // a smile
  StrokeLine(p, {14.5f, 23.4f}, {17.5f, 23.4f}, 1.2f, Rgb(0.45f, 0.15f, 0.1f));
  StrokeLine(p, {17.5f, 23.4f}, {19.5f, 21.8f}, 1.2f, Rgb(0.45f, 0.15f, 0.1f));
  return p;
}

}  // namespace

// The code is also the sprite's index on the sheet, so renumbering a case moves its picture there.
// Code 0 and unknown codes give the empty picture.
Picture ElementSprite(int code) {
  switch (code) {
    case 1: return Earth();
    case 2: return Bricks({0.62f, 0.25f, 0.16f}, {0.58f, 0.54f, 0.48f}, kSpriteSeed + 10, false);
    case 3: return MagicWall();
    case 4: return Doorway({0.2f, 1.0f, 0.35f}, true);
    case 5: return SteelWall();
    case 6: return Firefly();
    case 7: return Butterfly();
    case 8: return BoulderSprite();
    case 9: return JewelSprite();
    case 10: return ExpandingWall();
    case 11: return Amoeba();
    case 12: return Slime();
    case 13: return Explosion();
    case 14: return JewelExplosion();
    case 15: return TunkoBirth();
    case 16: return TunkoSprite();
    case 17: return Doorway({0.3f, 0.55f, 1.0f}, false);
    default: return Picture(kSpriteSize, kSpriteSize, 3);  // space: nothing to show
  }
}

SpritePlace SpritePlaceOnSheet(int index) {
  const int band = index / kSpritesPerBand, slot = index % kSpritesPerBand;
  // Skips the sheet's first column and the repeated edge across, and the marker row and the
  // repeated edge down. Index 9 is band 1, slot 2, so its picture starts at x = 72, two rows below
  // the band's top.
  return {1 + slot * 35 + 1, band * kSpriteCellHeight + 2};
}

Picture SpriteSheetPicture() {
  // Rounds up, so a partly filled band still gets its rows: 18 sprites at 7 a band need 3.
  const int bands = (kSpriteCount + kSpritesPerBand - 1) / kSpritesPerBand;
  // Doubles until the bands fit, so the height is a power of two and rows may stay empty at the
  // bottom.
  int height = 1;
  while (height < bands * kSpriteCellHeight) height *= 2;
  Picture sheet(kSpriteSheetWidth, height, 3);
  for (int index = 0; index < kSpriteCount; ++index) {
    const Picture sprite = ElementSprite(index);
    const SpritePlace place = SpritePlaceOnSheet(index);
    // The picture, with its edge repeated one pixel round it (rows y-1 and y+32, columns
    // x-1 and x+32): those are read only by the texture filter.
    for (int y = -1; y <= kSpriteSize; ++y) {
      for (int x = -1; x <= kSpriteSize; ++x) {
        // Clamping repeats the nearest edge pixel: column -1 reads 0 and column 32 reads 31, and
        // the four outer corners copy the picture's corner pixels. Keyed-out black is repeated in
        // the same way.
        const int sx = std::clamp(x, 0, kSpriteSize - 1), sy = std::clamp(y, 0, kSpriteSize - 1);
        sheet.Set(place.x + x, place.y + y, sprite.Get(sx, sy));
      }
    }
    // The marker: the band's top row, 33 columns after the picture's first column.
    sheet.Set(place.x + kSpriteSize + 1, place.y - 2, Rgb(1.0f, 1.0f, 1.0f));
  }
  return sheet;
}

}  // namespace art
