// The boulder: a low-poly rock model, its colour texture and the 16 grey shading frames that
// keep its light fixed on screen while the model rolls.
#pragma once

#include <vector>

#include "tools/art/ObjModel.h"
#include "tools/art/Picture.h"

namespace art {

constexpr int kBoulderFrameCount = 16;
constexpr float kBoulderFrameDegrees = 22.0f;  // the renderer picks frame (angle + 11) / 22
constexpr int kBoulderTextureSize = 256;       // square, pixels

struct BoulderArt {
  ObjModel model;               // about one cell across, texture mapped straight from the front
  Picture colour;               // RGB, the rock's colour detail
  std::vector<Picture> frames;  // RGB grey, frame k lit as seen when rolled by k * 22 degrees
};

BoulderArt MakeBoulder();

// The direction the light comes from on screen (toward the light, unit length): from the upper
// right, in front, where the cave's second light stands.
glm::vec3 ScreenLightDirection();

}  // namespace art
