// The sprite batch: each quad's corners go through the sheet's placement (translate, scale,
// turn about the centre) on the processor, cut by the clip line where asked, and are kept as
// triangles for one glDrawArrays.
#include "image/2d/SpriteBatch.h"

#include <cmath>

#include "image/2d/OverlayState.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxClippedCorners = 5;  // a quad cut by one line keeps at most five corners
}  // namespace

bool SpriteBatch::PlaceQuad(const SpriteSheet& sheet, float x, float y, float scale, int index,
                            float angle, Corner (&quad)[4]) {
  if (index < 0 || index >= sheet.count) return false;
  const OverlayQuad& sprite = sheet.quads[static_cast<size_t>(index)];
  if (!sprite.present) return false;
  const float halfWidth = static_cast<float>(sheet.width[static_cast<size_t>(index)]) / 2;
  const float halfHeight = static_cast<float>(sheet.height[static_cast<size_t>(index)]) / 2;
  const double radians = angle * kPi / 180.0;
  const float c = angle != 0 ? static_cast<float>(std::cos(radians)) : 1.0f;
  const float s = angle != 0 ? static_cast<float>(std::sin(radians)) : 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float* corner = sprite.corners[i];
    float px = corner[2], py = corner[3];
    if (angle != 0) {
      const float dx = px - halfWidth, dy = py - halfHeight;
      px = c * dx - s * dy + halfWidth;
      py = s * dx + c * dy + halfHeight;
    }
    quad[i] = {corner[0], corner[1], x + scale * px, y + scale * py};
  }
  return true;
}

void SpriteBatch::AddFan(const Corner* corners, int count) {
  for (int i = 1; i + 1 < count; ++i) {
    for (const Corner* corner : {&corners[0], &corners[i], &corners[i + 1]}) {
      vertices.insert(vertices.end(), {corner->s, corner->t, corner->x, corner->y});
    }
  }
}

void SpriteBatch::Add(const SpriteSheet& sheet, float x, float y, float scale, int index,
                      float angle) {
  Corner quad[4];
  if (PlaceQuad(sheet, x, y, scale, index, angle, quad)) AddFan(quad, 4);
}

void SpriteBatch::AddClipped(const SpriteSheet& sheet, float x, float y, float scale, int index,
                             float angle, bool horizontal, double cut) {
  Corner quad[4];
  if (!PlaceQuad(sheet, x, y, scale, index, angle, quad)) return;
  // The clip plane of DrawClipped, in world units from the sprite's corner (x, y): a point is
  // kept where sign * offset + distance * scale >= 0 along the cut axis.
  const size_t i = static_cast<size_t>(index);
  const double size = horizontal ? sheet.height[i] : sheet.width[i];
  const double sign = cut >= 0 ? -1.0 : 1.0;
  const double distance = (cut >= 0 ? size - cut : cut) * scale;
  auto side = [&](const Corner& corner) {
    const double offset = horizontal ? corner.x - x : corner.y - y;
    return sign * offset + distance;
  };
  // One pass of polygon clipping against the line; texture coordinates are interpolated
  // linearly along the cut edges, as the renderer's clipper does.
  Corner kept[kMaxClippedCorners];
  int keptCount = 0;
  for (int k = 0; k < 4; ++k) {
    const Corner& from = quad[k];
    const Corner& to = quad[(k + 1) % 4];
    const double a = side(from), b = side(to);
    if (a >= 0) kept[keptCount++] = from;
    if ((a >= 0) != (b >= 0)) {
      const float f = static_cast<float>(a / (a - b));
      kept[keptCount++] = {from.s + f * (to.s - from.s), from.t + f * (to.t - from.t),
                           from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)};
    }
  }
  AddFan(kept, keptCount);
}

void SpriteBatch::Draw() const {
  DrawTexturedTriangles(vertices);
}
