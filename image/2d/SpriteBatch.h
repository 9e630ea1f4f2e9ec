// Sprites of one sheet gathered on the processor and drawn with a single call. Each sprite is
// placed, scaled, turned about its centre and cut exactly as SpriteSheet::Draw and DrawClipped
// do it with a matrix and a clip plane of their own. A software renderer pays more for each
// call and matrix than for a sprite's two triangles.
#pragma once

#include <vector>

#include "image/2d/SpriteSheet.h"

class SpriteBatch {
 public:
  // Vertex layout of Vertices(): texture s, t, then position x, y (z is 0).
  static constexpr int kFloatsPerVertex = 4;

  // Same arguments and results as SpriteSheet::Draw and DrawClipped; an index outside the
  // sheet or a sprite it did not hold adds nothing.
  void Add(const SpriteSheet& sheet, float x, float y, float scale, int index, float angle);
  void AddClipped(const SpriteSheet& sheet, float x, float y, float scale, int index, float angle,
                  bool horizontal, double cut);
  // Draws the gathered triangles under the current matrices, texture and colour, as the
  // sprite lists would (call between the sheet's Begin and End, after glLoadIdentity).
  void Draw() const;
  void Clear() { vertices.clear(); }
  bool Empty() const { return vertices.empty(); }

  std::vector<float> vertices;  // three vertices a triangle

 private:
  struct Corner {
    float s, t, x, y;
  };
  // Corners of sprite `index` in world units, placed as the sheet's Draw places them.
  static bool PlaceQuad(const SpriteSheet& sheet, float x, float y, float scale, int index,
                        float angle, Corner (&quad)[4]);
  void AddFan(const Corner* corners, int count);
};
