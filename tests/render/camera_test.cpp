/*
 * Checks how points of the board become screen positions, with numbers worked out beforehand. A
 * test sets the camera with camera_look_at, may turn the board, and then projects a point either
 * straight from view space or through the view matrix. The camera is global state: projection
 * distance, centre and view matrix stay as the last call left them, so each test sets its own view
 * first. Expected columns and rows go through the build's native int, because the 16-bit build
 * wraps them.
 */
#include "render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "win16/flavour.h"

namespace {

const Vector3 ORIGIN{0, 0, 0};

// A column or row as the build's int holds it: the 16-bit build keeps its low 16 bits.
int as_native(int v) { return static_cast<NativeInt>(v); }

// The camera as the scene sets it for a board view.
void set_board_view(float rot_x, float rot_y, float rot_z, float fov_degrees, float distance)
{
  // Degrees to radians, calculated in double and narrowed once at the end: 50 becomes about
  // 0.8726646.
  const auto fov = static_cast<float>(fov_degrees * 3.14159265359 * (1.0 / 180.0));
  camera_look_at({0.0f, -0.01f, distance}, ORIGIN, 1, nullptr, fov, 640, 480);
  // Turns the view that camera_look_at has just set, so the two calls cannot change places.
  camera_rotate_board(rot_x, rot_y, rot_z);
}

// The two steps from world to screen: the view matrix first, then the perspective division by the
// depth in v.z.
ScreenPoint project_world(const Vector3& p)
{
  Vector3 v;
  matrix_transform_point(view_matrix, p, v);
  ScreenPoint s;
  camera_project(v, s);
  return s;
}

TEST(CameraLookAt, ProjectionDistanceAndCentre)
{
  // For a positive angle, d is half the width divided by the tangent of half the angle: 320 /
  // tan(45 degrees) = 320, and 320 / tan(25 degrees) = 686.24. A negative value gives d directly.
  // The centre is an integer half, so 123 by 77 gives 61 and 38.
  struct Case {
    const char* name;
    float fov;
    int width;
    int height;
    float d;
    float cx;
    float cy;
  };
  const Case cases[] = {
      {"90 degrees", std::numbers::pi_v<float> / 2, 640, 480, 320.0f, 320, 240},
      {"50 degrees", 0.87266463f, 640, 480, 686.2422f, 320, 240},
      {"negative fov is the distance", -500.0f, 123, 77, 500.0f, 61, 38},
      {"odd width truncates the centre", -500.0f, 641, 480, 500.0f, 320, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera_look_at({0, -0.01f, 200}, ORIGIN, 1, nullptr, c.fov, c.width, c.height);
    EXPECT_NEAR(camera_projection_distance, c.d, 1e-4f);
    EXPECT_EQ(camera_centre_x, c.cx);
    EXPECT_EQ(camera_centre_y, c.cy);
  }
}

TEST(CameraBoardView, DefaultViewMatrix)
{
  set_board_view(-0.8f, 0, 0, 50, 200);
  // Three rows of four, with the translation last in each row. 0.696707 and 0.717356 are the
  // cosine and sine of 0.8, and the 200 is the eye's distance.
  const std::array<float, 12> want = {1, 0, 0, 0, 0, -0.696707f, -0.717356f, -0.010017f, 0, 0.717356f, -0.696707f, 200};
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(view_matrix.e[i], want[i], 2e-6f) << "element " << i;
}

TEST(CameraBoardView, ProjectsTheBoardsCorners)
{
  struct Case {
    float rot_x;
    Vector3 world;
    int x;
    int y;
  };
  // The origin lands on row 239 and not 240 because the eye is slightly off the axis: 240 - 686.24
  // * 0.010017 / 200 = 239.97, which is truncated. The point (60, 60, 0) has depth 200 + 60 *
  // 0.717356 = 243.04, and 320 + 686.24 * 60 / 243.04 = 489.4 gives column 489.
  const Case cases[] = {
      {-0.8f, {0, 0, 0}, 320, 239},     {-0.8f, {60, 60, 0}, 489, 121},   {-0.8f, {-50, -50, 0}, 110, 385},
      {-0.8f, {60, -50, 0}, 570, 385},  {-0.8f, {0, 0, 10}, 320, 214},    {0.0f, {60, 60, 0}, 525, 34},
      {0.0f, {-50, -50, 0}, 148, 411},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rot_x " << c.rot_x << " point " << c.world.x << "," << c.world.y << ","
                                    << c.world.z);
    set_board_view(c.rot_x, 0, 0, 50, 200);
    const ScreenPoint s = project_world(c.world);
    EXPECT_EQ(s.x, as_native(c.x));
    EXPECT_EQ(s.y, as_native(c.y));
  }
}

TEST(CameraBoardView, PitchOfANearEyeFallsShortOfAHalfTurn)
{
  // Before any board rotation the view matrix is Rx(pitch) T; its element 9 is sin(pitch).
  struct Case {
    float distance;
    float pitch;
  };
  for (const Case& c : {Case{10, 3.140616f}, Case{50, std::numbers::pi_v<float>}, Case{200, std::numbers::pi_v<float>}}) {
    // With all three board angles at 0 the matrix remains the one that camera_look_at made.
    set_board_view(0, 0, 0, 50, c.distance);
    // The sine is about 0.00098 for the eye at 10 and practically 0 for the two farther ones, well
    // apart at this tolerance.
    EXPECT_NEAR(view_matrix.e[9], std::sin(c.pitch), 2e-6f) << c.distance;
    EXPECT_NEAR(view_matrix.e[0], 1.0f, 1e-6f) << "no yaw or roll";
  }
}

TEST(CameraProject, ZeroDepthAndTruncation)
{
  camera_look_at({0, -0.01f, 200}, ORIGIN, 1, nullptr, -100.0f, 640, 480);
  struct Case {
    const char* name;
    Vector3 view;
    int x;
    int y;
  };
  // The distance is 100, so at depth 100 a view coordinate is simply added to the centre: 320 -
  // 320.7 = -0.7. That becomes 0 and not -1, as the fraction is cut towards zero. At depth zero,
  // 320 + 999999.875 becomes 1000319.
  const Case cases[] = {
      {"zero depth scales by 999999.875", {1, 0, 0}, 1000319, 240},
      {"negative zero depth too", {1, 0, -0.0f}, 1000319, 240},
      {"-0.7 truncates to 0", {-320.7f, 0, 100}, 0, 240},
      {"12.9 truncates to 12", {-307.1f, -227.1f, 100}, 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenPoint s;
    camera_project(c.view, s);
    EXPECT_EQ(s.x, as_native(c.x));
    EXPECT_EQ(s.y, as_native(c.y));
    // The depth is handed on unchanged, even when it is zero.
    EXPECT_EQ(s.z, c.view.z);
  }
}

TEST(CameraProject, AColumnBeyond32767WrapsInThe16BitBuild)
{
  camera_look_at({0, -0.01f, 200}, ORIGIN, 1, nullptr, -100.0f, 640, 480);
  ScreenPoint s;
  camera_project({39680, -33240, 100}, s);
  // 320 + 39680 = 40000, and 40000 - 65536 = -25536 in 16 bits. The row is 240 - 33240 = -33000,
  // which wraps the other way to 32536.
  EXPECT_EQ(s.x, BUILD_16 ? -25536 : 40000);
  EXPECT_EQ(s.y, BUILD_16 ? 32536 : -33000);
}

TEST(CameraProject, ExtremeDepthsStayInTheSafeRange)
{
  camera_look_at({0, -0.01f, 200}, ORIGIN, 1, nullptr, 0.87266463f, 640, 480);
  const int limit = static_cast<int>(CAMERA_COORD_LIMIT);
  struct Case {
    Vector3 view;
    int x;
    int y;
  };
  // Huge results stop at the limit with their sign kept, and a negative depth swaps the signs. A
  // depth of 1e-44 makes the scale infinite; zero times that is not a number, which gives 0
  // instead of the centre, as does the coordinate that is not a number from the start.
  const Case cases[] = {
      {{1e30f, -1e30f, 0}, limit, -limit},
      {{5, -5, 1e-30f}, limit, -limit},
      {{-5, 5, -1e-30f}, limit, -limit},
      {{0, 0, 1e-44f}, 0, 0},
      {{3, 3, 1e30f}, 320, 240},
      {{std::nanf(""), 0, 1}, 0, 240},
  };
  for (const auto& c : cases) {
    ScreenPoint s;
    camera_project(c.view, s);
    // The limit itself passes through the native int too, so in the 16-bit build the expected
    // value is its wrapped form.
    EXPECT_EQ(s.x, as_native(c.x));
    EXPECT_EQ(s.y, as_native(c.y));
  }
}

TEST(CameraProjectWorld, KeepsFractionsAndAvoidsZeroDepth)
{
  set_board_view(-0.8f, 0, 0, 50, 200);
  std::array<float, 2> out;
  camera_project_world({60, 60, 0}, out);
  // The same corner that camera_project puts at column 489, here with its fraction of about 0.4.
  EXPECT_GT(out[0], 489.0f);
  EXPECT_LT(out[0], 490.0f);
  EXPECT_NE(out[0], std::trunc(out[0]));

  // Looking along +z with +y up on the screen: the view matrix is the identity.
  const Vector3 up{0, 1, 1};
  camera_look_at({0, 0, 0}, {0, 0, 1}, 0, &up, -10.0f, 640, 480);
  EXPECT_FLOAT_EQ(view_matrix.e[0], 1.0f);
  camera_project_world({1, 0, 0}, out);
  // The point has depth 0, and 1e-7 is used in its place: 1 * 10 / 1e-7 + 320. The negative angle
  // above sets the distance of 10.
  EXPECT_FLOAT_EQ(out[0], 1.0f * (10.0f / 1e-7f) + 320.0f);
}

} // namespace
