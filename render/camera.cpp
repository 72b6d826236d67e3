#include "render/camera.h"

#include <cmath>

Matrix34 view_matrix;
float camera_projection_distance;
float camera_centre_x;
float camera_centre_y;

namespace {

// The scale that stands in for d / 0 in camera_project.
constexpr float ZERO_DEPTH_SCALE = 999999.9f;

float acos_f(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
float tan_f(float a) { return static_cast<float>(std::tan(static_cast<double>(a))); }

// Truncates toward zero, after limiting the value to what the frame arithmetic
// downstream can hold; an undefined position (NaN) counts as 0.
int screen_int(float v)
{
  if (std::isnan(v))
    return 0;
  if (v > CAMERA_COORD_LIMIT)
    v = CAMERA_COORD_LIMIT;
  else if (v < -CAMERA_COORD_LIMIT)
    v = -CAMERA_COORD_LIMIT;
  return static_cast<int>(v);
}

// Angle that turns the y-z part of dir onto +z.
float pitch_of(const Vector3& dir)
{
  Vector3 a{0.0f, dir.y, dir.z};
  vector_normalize(a);
  const float pitch = acos_f(a.z);
  return a.y < 0.0f ? -pitch : pitch;
}

// Angle about y that, after rx, turns dir onto +z.
float yaw_of(const Matrix4& rx, const Vector3& dir)
{
  Vector3 b;
  matrix_transform_homogeneous(rx, dir, b);
  b.y = 0.0f;
  vector_normalize(b);
  const float yaw = acos_f(b.z);
  return b.x > 0.0f ? -yaw : yaw;
}

// Where a world point lands on the projection plane before the roll: through
// t, rx and ry, then divided by its depth. A zero depth keeps the rx image.
Vector3 image_before_roll(const Matrix4& t, const Matrix4& rx, const Matrix4& ry, const Vector3& point, float d)
{
  Vector3 p1, p2, p3;
  matrix_transform_homogeneous(t, point, p1);
  matrix_transform_homogeneous(rx, p1, p2);
  matrix_transform_homogeneous(ry, p2, p3);
  vector_perspective_divide(p3, p2, d);
  p2.z = 0.0f;
  return p2;
}

// Angle about z that turns the screen direction from the origin's image toward
// the up point's image onto screen +y.
float roll_of(const Matrix4& t, const Matrix4& rx, const Matrix4& ry, const Vector3& up, float d)
{
  const Vector3 up_image = image_before_roll(t, rx, ry, up, d);
  const Vector3 origin_image = image_before_roll(t, rx, ry, Vector3{0.0f, 0.0f, 0.0f}, d);
  Vector3 c;
  vector_subtract(origin_image, up_image, c);
  vector_normalize(c);
  const float roll = acos_f(c.y);
  return c.x < 0.0f ? -roll : roll;
}

} // namespace

void camera_look_at(const Vector3& eye, const Vector3& centre, int centre_is_point, const Vector3* up, float fov,
                    int width, int height)
{
  const float d = fov < 0.0f ? -fov : static_cast<float>(width) / (2.0f * tan_f(fov / 2.0f));
  const Vector3 up_point = up != nullptr ? *up : Vector3{0.0f, 0.0f, -1.0f};
  camera_projection_distance = d;
  camera_centre_x = static_cast<float>(width / 2);
  camera_centre_y = static_cast<float>(height / 2);

  Matrix4 t;
  matrix_translate(t, Vector3{-eye.x, -eye.y, -eye.z});

  Vector3 dir = centre;
  if (centre_is_point != 0)
    vector_subtract(eye, centre, dir);
  vector_normalize(dir);

  Matrix4 rx, ry, rz;
  matrix_rotate_x(rx, pitch_of(dir));
  matrix_rotate_y(ry, yaw_of(rx, dir));
  matrix_rotate_z(rz, roll_of(t, rx, ry, up_point, d));

  Matrix34 m;
  matrix_multiply(rz, ry, m);
  matrix_multiply(m, rx, m);
  matrix_multiply(m, t, view_matrix);
}

void camera_rotate_board(float rx, float ry, float rz)
{
  Matrix4 turn;
  matrix_rotate_z(turn, rz);
  matrix_multiply(view_matrix, turn, view_matrix);
  matrix_rotate_y(turn, ry);
  matrix_multiply(view_matrix, turn, view_matrix);
  matrix_rotate_x(turn, rx);
  matrix_multiply(view_matrix, turn, view_matrix);
}

void camera_project(const Vector3& p, ScreenPoint& out)
{
  const float s = p.z == 0.0f ? ZERO_DEPTH_SCALE : camera_projection_distance / p.z;
  out.x = static_cast<NativeInt>(screen_int(p.x * s + camera_centre_x));
  out.y = static_cast<NativeInt>(screen_int(p.y * s + camera_centre_y));
  out.z = p.z;
}

void camera_project_world(const Vector3& p, std::array<float, 2>& out)
{
  Vector3 v;
  matrix_transform_point(view_matrix, p, v);
  if (v.z == 0.0f)
    v.z = TINY_DIVISOR;
  const float s = camera_projection_distance / v.z;
  out = {v.x * s + camera_centre_x, v.y * s + camera_centre_y};
}
