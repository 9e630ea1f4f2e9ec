// Camera follow, view margins, projection, light placement and pointer picking.
#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include "geometry/Plane.h"

namespace {

// Moves a view centre after the hero and derives the projection, the lights and the picked cell
// from it. Follow sets the speeds and steps the centre, KeepInside limits it by window shape and
// zoom, and Projection reads centre, zoom and speeds, so it belongs after both. Rows count down
// while world y grows up, hence the conversions with caveHeight.
constexpr double kMaxFollowSpeed = 4.0;
constexpr double kFollowGain = 1.4;

// The step of one axis toward the hero; inside the dead zone of 0.5 / zoom cells, none.
double FollowStep(double error, double speed, double zoom, double deltaMs) {
  if (std::fabs(error) <= 0.5 / zoom) return 0.0;
  // Works out as speed × deltaMs × 0.0008 cells: at speed 4 a 16 ms frame moves 0.0512 cells.
  return speed / (1500.0 / deltaMs) * 1.2;
}

}  // namespace

void Camera::EarlyClamp() {
  cameraY = std::clamp(cameraY, 0.0, kViewRows);
  cameraX = std::clamp(cameraX, 0.0, kViewColumns);
}

void Camera::Follow(double heroX, double heroY, double deltaMs) {
  // The half cell aims at the middle of the hero's cell: column 20 is centred by cameraX 20.5.
  double ex = cameraX - 0.5 - heroX;
  vx = std::clamp(ex * zoom * kFollowGain, -kMaxFollowSpeed, kMaxFollowSpeed);
  double ey = cameraY - 0.5 - heroY;
  vy = std::clamp(ey * zoom * kFollowGain, -kMaxFollowSpeed, kMaxFollowSpeed);
  // The speeds are already set, so the tilt stays current without elapsed time; a negative time
  // would step away from the hero.
  if (deltaMs <= 0.0) return;
  cameraX -= FollowStep(ex, vx, zoom, deltaMs);
  cameraY -= FollowStep(ey, vy, zoom, deltaMs);
}

void Camera::KeepInside(int halfWidth, int halfHeight) {
  // A window one pixel high has a half height of 0; it counts as 1 so the margins stay finite.
  float k = static_cast<float>(std::max(halfHeight, 1) / 7.0);
  // Comes to 7 × aspect / zoom columns: half sizes of 400 by 300 at zoom 1 give about 9.33, which
  // holds cameraX within 9.33 .. 30.67.
  double marginX = (halfWidth / static_cast<double>(k)) / zoom;
  double marginY = (std::max(halfHeight, 1) / static_cast<double>(k)) / zoom;
  cameraX = std::max(cameraX, marginX);
  cameraY = std::max(cameraY, marginY);
  // The upper limits come last so that a view too large ends below its lower margin, which the
  // centring tests detect: at zoom 0.5 marginY is 14, cameraY drops to 8 or less and becomes 11.
  cameraX = std::min(cameraX, kViewColumns - marginX);
  cameraY = std::min(cameraY, kViewRows - marginY);
  // A view wider (or taller) than the cave centres it.
  if (cameraX < marginX) cameraX = kViewColumns / 2.0;
  if (cameraY < marginY) cameraY = kViewRows / 2.0;
}

double Camera::CellPixels(int halfHeight) const {
  // The view reaches tan(15°) × distance above and below its centre at the cave plane.
  const double distance = 27.0 / zoom;
  // The distance and the 15° have to match the pull-back and the 30° opening in Projection.
  return halfHeight / (distance * std::tan(15.0 * 3.14159265358979323846 / 180.0));
}

Matrix4 Camera::Projection(int halfWidth, int halfHeight, int caveHeight) const {
  float aspect = static_cast<float>(halfWidth) / static_cast<float>(std::max(halfHeight, 1));
  Matrix4 projection;
  projection.SetPerspective(30.0f, aspect, 0.2f, 2000.0f);
  Matrix4 step;
  step.SetTranslation(Vector3(0.0f, 0.0f, static_cast<float>(-27.0 / zoom)));
  projection.MultiplyInPlace(step);
  step.SetRotationX(0.75f * static_cast<float>(vy));
  projection.MultiplyInPlace(step);
  step.SetRotationY(static_cast<float>(0.75 * vx));
  projection.MultiplyInPlace(step);
  step.SetTranslation(
      Vector3(static_cast<float>(-cameraX), static_cast<float>(cameraY - caveHeight), 0.0f));
  projection.MultiplyInPlace(step);
  return projection;
}

void Camera::ZoomIn() {
  zoom = std::min(static_cast<float>(zoom) * 1.05f, kMaxZoom);
}

void Camera::ZoomOut() {
  zoom = std::max(static_cast<float>(zoom) / 1.05f, kMinZoom);
}

void Camera::ResetZoom() {
  zoom = kStartZoom;
}

PointerTilt TiltForPointer(int pointerX, int pointerY, int halfWidth, int halfHeight) {
  PointerTilt tilt;
  tilt.x = std::clamp((pointerX - halfWidth) / 15.0 * 0.1, -5.0, 5.0);
  tilt.y = std::clamp((pointerY - halfHeight) / 10.0 * 0.1, -5.0, 5.0);
  return tilt;
}

LightPlacement PlaceLights(const Camera& camera, const PointerTilt& tilt, int caveHeight) {
  // Zooming in brings the lights nearer: at zoom 4 the reach is 0.5, so light0 stands 2 cells off
  // the plane and light1 20.
  double reach = 1.0 / std::sqrt(camera.zoom);
  double x = camera.cameraX - tilt.x / 3.0;
  double y = caveHeight - camera.cameraY + tilt.y / 3.0;
  LightPlacement lights;
  lights.light0 =
      Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(4.0 * reach), 1.0f);
  lights.light1 =
      Vector4(static_cast<float>(x + 40.0 * reach), static_cast<float>(y + 40.0 * reach),
              static_cast<float>(40.0 * reach), 1.0f);
  return lights;
}

PointerPick PickPointerCell(const Matrix4& projection, int pointerX, int pointerY, int halfWidth,
                            int halfHeight, int caveWidth, int caveHeight) {
  PointerPick pick;
  double clientWidth = 2.0 * std::max(halfWidth, 1);
  double clientHeight = 2.0 * std::max(halfHeight, 1);
  float u = static_cast<float>(pointerX / clientWidth);
  float v = static_cast<float>((clientHeight - pointerY) / clientHeight);
  Vector3 origin, direction;
  if (!UnprojectRay(u, v, projection, origin, direction)) return pick;
  double t = 0.0;
  if (!Plane(0.0f, 0.0f, 1.0f, 0.0f).IntersectRay(origin, direction, t)) return pick;
  pick.hitPlane = true;
  pick.hitX = origin.x + t * direction.x;
  pick.hitY = origin.y + t * direction.y;
  if (pick.hitX >= 0.0 && pick.hitX < caveWidth && pick.hitY >= 0.0 && pick.hitY < caveHeight) {
    int column = static_cast<int>(std::floor(pick.hitX));
    // Rows run against world y: in a cave 40 wide and 22 high, a hit at (3.7, 20.2) gives column
    // 3, row 22 - 1 - 20 = 1 and index 43.
    int row = caveHeight - 1 - static_cast<int>(std::floor(pick.hitY));
    pick.overCell = true;
    pick.cellIndex = row * caveWidth + column;
  }
  return pick;
}
