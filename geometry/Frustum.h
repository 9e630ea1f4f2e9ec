// The six planes of the view volume, each facing inwards, taken from projection·view.
// The planes are not normalised, so plane values are in clip-space units.
#pragma once

#include "geometry/Matrix4.h"
#include "geometry/Plane.h"

struct Frustum {
  enum PlaneIndex { Right = 0, Left = 1, Bottom = 2, Top = 3, Far = 4, Near = 5 };

  Plane planes[6];

  void Extract(Matrix4 clip);  // clip = projection·view
  // Reads OpenGL's current projection and modelview matrices (needs a current context;
  // defined in the gx_geometry_gl library).
  void ExtractFromGL();

  // 0 when the sphere lies outside; otherwise a positive value. Side planes are tested first.
  float SphereVisible(float x, float y, float z, float radius) const;
  bool PointInside(float x, float y, float z) const;  // every plane's value above 0
};
