// The camera: dead zone, speed cap, margins at the zoom limits, the projection against GLM as a
// peer, the lights, and the cell under the pointer.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/Camera.h"

namespace {

TEST(Camera, StandsStillWhileTheHeroIsInsideTheDeadZone) {
  Camera camera;
  camera.cameraX = 20.0;
  camera.cameraY = 10.0;
  camera.zoom = 1.0;
  camera.Follow(19.5 + 0.49, 9.5 - 0.49, 50.0);  // less than 0.5 / zoom from the centre
  EXPECT_EQ(camera.cameraX, 20.0);
  EXPECT_EQ(camera.cameraY, 10.0);
  camera.zoom = 4.0;  // the dead zone shrinks with the zoom: 0.125 cells
  camera.Follow(19.5 + 0.2, 9.5, 50.0);
  EXPECT_GT(camera.cameraX, 20.0);
}

TEST(Camera, FollowSpeedIsCappedAtThreePointTwoCellsASecond) {
  Camera camera;
  camera.cameraX = 5.0;
  camera.cameraY = 5.0;
  camera.Follow(35.0, 20.0, 100.0);  // far to the right and below
  EXPECT_NEAR(camera.cameraX, 5.0 + 0.32, 1e-12);
  EXPECT_NEAR(camera.cameraY, 5.0 + 0.32, 1e-12);
  EXPECT_EQ(camera.vx, -4.0);
  EXPECT_EQ(camera.vy, -4.0);
  camera.cameraX = 20.0;
  camera.Follow(19.5 - 1.0, 4.5, 100.0);  // one cell away: speed 1.4 × zoom
  EXPECT_NEAR(camera.vx, 1.0 * camera.zoom * 1.4, 1e-12);
  EXPECT_NEAR(camera.cameraX, 20.0 - camera.vx / 15.0 * 1.2, 1e-12);
}

TEST(Camera, ZoomedOutInAFourByThreeWindowTheRowsArePinned) {
  Camera camera;
  camera.zoom = 0.5;
  for (double x : {0.0, 10.0, 20.0, 30.0, 40.0}) {
    camera.cameraX = x;
    camera.cameraY = 2.0;
    camera.KeepInside(320, 240);
    EXPECT_EQ(camera.cameraY, 11.0);
    EXPECT_GE(camera.cameraX, 18.66);
    EXPECT_LE(camera.cameraX, 21.34);
  }
  camera.cameraX = 0.0;
  camera.KeepInside(320, 240);
  EXPECT_NEAR(camera.cameraX, 7.0 * 4.0 / 3.0 / 0.5, 1e-5);
}

TEST(Camera, ZoomedInTheCameraReachesEveryEdge) {
  Camera camera;
  camera.zoom = 4.0;
  camera.cameraX = 0.0;
  camera.cameraY = 0.0;
  camera.KeepInside(512, 384);
  EXPECT_NEAR(camera.cameraY, 1.75, 1e-6);  // the view covers 3.5 rows
  EXPECT_NEAR(camera.cameraX, 1.75 * 4.0 / 3.0, 1e-5);
  camera.cameraX = 40.0;
  camera.cameraY = 22.0;
  camera.KeepInside(512, 384);
  EXPECT_NEAR(camera.cameraY, 22.0 - 1.75, 1e-6);
  EXPECT_NEAR(camera.cameraX, 40.0 - 1.75 * 4.0 / 3.0, 1e-5);
}

TEST(Camera, EarlyClampKeepsTheCentreOnThePlayExtent) {
  Camera camera;
  camera.cameraX = -3.0;
  camera.cameraY = 30.0;
  camera.EarlyClamp();
  EXPECT_EQ(camera.cameraX, 0.0);
  EXPECT_EQ(camera.cameraY, 22.0);
}

TEST(Camera, ZoomStepsInSinglePrecision) {
  Camera camera;
  EXPECT_EQ(camera.zoom, 1.0199999809265137);
  camera.ZoomIn();
  EXPECT_EQ(camera.zoom, static_cast<double>(1.02f * 1.05f));
  camera.ZoomOut();
  EXPECT_EQ(camera.zoom, static_cast<double>(1.02f * 1.05f / 1.05f));
}

TEST(Camera, ProjectionAgreesWithGlm) {
  Camera camera;
  camera.cameraX = 14.25;
  camera.cameraY = 8.5;
  camera.zoom = 1.5;
  camera.vx = 2.0;
  camera.vy = -1.5;
  Matrix4 ours = camera.Projection(400, 300, 22);
  glm::mat4 peer = glm::perspective(glm::radians(30.0f), 400.0f / 300.0f, 0.2f, 2000.0f);
  peer = glm::translate(peer, glm::vec3(0.0f, 0.0f, -27.0f / 1.5f));
  peer = glm::rotate(peer, glm::radians(0.75f * -1.5f), glm::vec3(1, 0, 0));
  peer = glm::rotate(peer, glm::radians(0.75f * 2.0f), glm::vec3(0, 1, 0));
  peer = glm::translate(peer, glm::vec3(-14.25f, 8.5f - 22.0f, 0.0f));
  const float* expected = glm::value_ptr(peer);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours.m[i], expected[i], 1e-4f) << i;
}

// A cell's width on screen, measured by projecting its two edges at the view centre.
TEST(Camera, CellPixelsIsTheProjectedWidthOfACell) {
  for (double zoom : {0.5, 1.02, 4.0}) {
    Camera camera;
    camera.zoom = zoom;
    camera.cameraX = 20.5;
    camera.cameraY = 11.5;
    const int halfWidth = 640, halfHeight = 360, caveHeight = 22;
    Matrix4 projection = camera.Projection(halfWidth, halfHeight, caveHeight);
    glm::mat4 clip = glm::make_mat4(projection.m);
    auto screenX = [&](double x) {
      glm::vec4 p = clip * glm::vec4(static_cast<float>(x), caveHeight - 11.5f, 0.0f, 1.0f);
      return p.x / p.w * halfWidth;
    };
    EXPECT_NEAR(camera.CellPixels(halfHeight), screenX(21.0) - screenX(20.0),
                1e-3 * camera.CellPixels(halfHeight))
        << "zoom " << zoom;
  }
  Camera far;
  far.zoom = 0.5;
  EXPECT_NEAR(far.CellPixels(360), 24.88, 0.01);  // the whole cave in a 1280 x 720 window
}

TEST(Camera, PointerTiltIsLimited) {
  PointerTilt tilt = TiltForPointer(320 + 150, 240 - 100, 320, 240);
  EXPECT_DOUBLE_EQ(tilt.x, 1.0);
  EXPECT_DOUBLE_EQ(tilt.y, -1.0);
  tilt = TiltForPointer(5000, -5000, 320, 240);
  EXPECT_EQ(tilt.x, 5.0);
  EXPECT_EQ(tilt.y, -5.0);
}

TEST(Camera, LightsFollowTheCameraAndTheTilt) {
  Camera camera;
  camera.cameraX = 10.0;
  camera.cameraY = 6.0;
  camera.zoom = 4.0;
  LightPlacement lights = PlaceLights(camera, PointerTilt{3.0, -3.0}, 22);
  EXPECT_FLOAT_EQ(lights.light0.x, 9.0f);
  EXPECT_FLOAT_EQ(lights.light0.y, 15.0f);
  EXPECT_FLOAT_EQ(lights.light0.z, 2.0f);
  EXPECT_EQ(lights.light0.w, 1.0f);
  EXPECT_FLOAT_EQ(lights.light1.x, 29.0f);
  EXPECT_FLOAT_EQ(lights.light1.y, 35.0f);
  EXPECT_FLOAT_EQ(lights.light1.z, 20.0f);
}

TEST(Camera, PointerAtTheWindowCentrePicksTheCellUnderTheViewCentre) {
  Camera camera;  // centre (20.5, 11.5): world (20.5, 10.5) in a cave 22 rows high
  Matrix4 projection = camera.Projection(320, 240, 22);
  PointerPick pick = PickPointerCell(projection, 320, 240, 320, 240, 40, 22);
  ASSERT_TRUE(pick.overCell);
  EXPECT_NEAR(pick.hitX, 20.5, 1e-3);
  EXPECT_NEAR(pick.hitY, 10.5, 1e-3);
  EXPECT_EQ(pick.cellIndex, 11 * 40 + 20);
  // One cell to the right and one up on screen: 27 / zoom units away, the 30 degree view
  // spans 2 · 26.47 · tan(15°) = 14.19 cells in 480 pixels.
  double pixelsPerCell = 480.0 / (2.0 * 27.0 / camera.zoom * std::tan(15.0 * M_PI / 180.0));
  pick = PickPointerCell(projection, 320 + static_cast<int>(pixelsPerCell),
                         240 - static_cast<int>(pixelsPerCell), 320, 240, 40, 22);
  ASSERT_TRUE(pick.overCell);
  EXPECT_EQ(pick.cellIndex, 10 * 40 + 21);
}

TEST(Camera, PointerOffTheCaveSelectsNoCell) {
  Camera camera;
  camera.zoom = 0.5;  // the cave fills only the middle of the view
  Matrix4 projection = camera.Projection(320, 240, 22);
  PointerPick pick = PickPointerCell(projection, 2, 2, 320, 240, 40, 22);
  EXPECT_TRUE(pick.hitPlane);
  EXPECT_FALSE(pick.overCell);
  EXPECT_EQ(pick.cellIndex, -1);
  pick = PickPointerCell(projection, 320, 240, 320, 240, 0, 0);  // no cave at all
  EXPECT_FALSE(pick.overCell);
}

}  // namespace
