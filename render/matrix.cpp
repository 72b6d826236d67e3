/*
 * Builds matrices and does vector arithmetic in storage the caller owns, keeping no state between
 * calls. The full-matrix builders clear all sixteen elements first, then write the diagonal and
 * let a matrix_set_ function fill in its part; the setters also work alone on a Matrix34.
 * Transforms and products hold their inputs or results in locals, so input and output may be the
 * same object, but vector_cross writes straight to its output.
 */
#include "render/matrix.h"

#include <cmath>

namespace {

// Trigonometry in double precision, each result stored as a float.
float cos_f(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float sin_f(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float acos_f(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
float sqrt_f(float a) { return static_cast<float>(std::sqrt(static_cast<double>(a))); }

float sum_of_squares(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

} // namespace

void matrix_clear(Matrix4& m)
{
  m.e.fill(0.0f);
  m.row3.fill(0.0f);
}

void matrix_copy(Matrix4& dst, const Matrix4& src) { dst = src; }

void matrix_rotate_x(Matrix4& m, float a)
{
  matrix_clear(m);
  m.e[0] = 1.0f;
  matrix_set_rotation_x(m, cos_f(a), sin_f(a));
  m.row3[3] = 1.0f;
}

void matrix_rotate_y(Matrix4& m, float a)
{
  matrix_clear(m);
  m.e[5] = 1.0f;
  matrix_set_rotation_y(m, cos_f(a), sin_f(a));
  m.row3[3] = 1.0f;
}

void matrix_rotate_z(Matrix4& m, float a)
{
  matrix_clear(m);
  m.e[10] = 1.0f;
  matrix_set_rotation_z(m, cos_f(a), sin_f(a));
  m.row3[3] = 1.0f;
}

void matrix_translate(Matrix4& m, const Vector3& t)
{
  // Scaling by ones gives the identity, which the translation column then completes.
  matrix_scale(m, 1.0f, 1.0f, 1.0f);
  matrix_set_translation(m, t);
}

void matrix_scale(Matrix4& m, float sx, float sy, float sz)
{
  matrix_clear(m);
  m.e[0] = sx;
  m.e[5] = sy;
  m.e[10] = sz;
  m.row3[3] = 1.0f;
}

void matrix_set_rotation_x(Matrix34& m, float c, float s)
{
  // With c = 0 and s = 1 the point (0, 1, 0) goes to (0, 0, 1): a positive angle turns y toward z.
  m.e[5] = c;
  m.e[6] = -s;
  m.e[9] = s;
  m.e[10] = c;
}

void matrix_set_rotation_y(Matrix34& m, float c, float s)
{
  m.e[0] = c;
  m.e[2] = s;
  m.e[8] = -s;
  m.e[10] = c;
}

void matrix_set_rotation_z(Matrix34& m, float c, float s)
{
  m.e[0] = c;
  m.e[1] = -s;
  m.e[4] = s;
  m.e[5] = c;
}

void matrix_set_translation(Matrix34& m, const Vector3& t)
{
  m.e[3] = t.x;
  m.e[7] = t.y;
  m.e[11] = t.z;
}

void matrix_multiply(const Matrix34& a, const Matrix34& b, Matrix34& out)
{
  // Built apart from out, since writing into an operand would spoil the elements that later sums
  // still read.
  Matrix34 product;
  for (int r = 0; r < 3; ++r) {
    const float* ar = &a.e[4 * r];
    for (int c = 0; c < 4; ++c) {
      float sum = ar[0] * b.e[c] + ar[1] * b.e[4 + c] + ar[2] * b.e[8 + c];
      // The implied fourth row of b adds a's translation to the last column only: x shifts of 5 in
      // a and 2 in b give 2 + 5 = 7.
      if (c == 3)
        sum = sum + ar[3];
      product.e[4 * r + c] = sum;
    }
  }
  out = product;
}

void matrix_transform_point(const Matrix34& m, const Vector3& p, Vector3& out)
{
  const Vector3 in = p;
  out.x = m.e[0] * in.x + m.e[1] * in.y + m.e[2] * in.z + m.e[3];
  out.y = m.e[4] * in.x + m.e[5] * in.y + m.e[6] * in.z + m.e[7];
  out.z = m.e[8] * in.x + m.e[9] * in.y + m.e[10] * in.z + m.e[11];
}

void matrix_transform_homogeneous(const Matrix4& m, const Vector3& p, Vector3& out)
{
  const Vector3 in = p;
  float w = m.row3[0] * in.x + m.row3[1] * in.y + m.row3[2] * in.z + m.row3[3];
  matrix_transform_point(m, in, out);
  if (w == 1.0f)
    return;
  // Keeps the inverse finite, at about 10^7, instead of infinite.
  if (w == 0.0f)
    w = TINY_DIVISOR;
  const float inverse = 1.0f / w;
  out.x = out.x * inverse;
  out.y = out.y * inverse;
  out.z = out.z * inverse;
}

void vector_add(const Vector3& a, const Vector3& b, Vector3& out)
{
  out = {a.x + b.x, a.y + b.y, a.z + b.z};
}

void vector_subtract(const Vector3& a, const Vector3& b, Vector3& out)
{
  out = {b.x - a.x, b.y - a.y, b.z - a.z};
}

void vector_scale(const Vector3& v, float s, Vector3& out) { out = {s * v.x, s * v.y, s * v.z}; }

float vector_dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void vector_cross(const Vector3& a, const Vector3& b, Vector3& out)
{
  // The y and z lines read the operands' x again, so an out shared with one would feed them this
  // new value.
  out.x = a.y * b.z - a.z * b.y;
  out.y = a.z * b.x - a.x * b.z;
  out.z = a.x * b.y - a.y * b.x;
}

float vector_length(const Vector3& v)
{
  // Components near 1e-23 have squares that underflow to zero, so such a vector counts as zero.
  const float squares = sum_of_squares(v);
  return squares == 0.0f ? 0.0f : sqrt_f(squares);
}

void vector_normalize(Vector3& v)
{
  const float squares = sum_of_squares(v);
  if (squares == 0.0f)
    return;
  const float length = sqrt_f(squares);
  v = {v.x / length, v.y / length, v.z / length};
}

void vector_set_length(Vector3& v, float length)
{
  const float squares = sum_of_squares(v);
  if (squares == 0.0f)
    return;
  const float old_length = sqrt_f(squares);
  // For (3, 4, 0) and length 10 the old length is 5, giving (6, 8, 0); a negative length reverses
  // the direction.
  v = {v.x * length / old_length, v.y * length / old_length, v.z * length / old_length};
}

void vector_perspective_divide(const Vector3& v, Vector3& out, float d)
{
  const float k = v.z / d;
  if (k == 0.0f)
    return;
  out.x = v.x / k;
  out.y = v.y / k;
}

void vector_to_spherical(const Vector3& p, Vector3& out)
{
  float r = sqrt_f(sum_of_squares(p));
  if (r == 0.0f)
    r = TINY_DIVISOR;
  float rho = sqrt_f(p.x * p.x + p.y * p.y);
  // On the z axis this makes the ratio 0 instead of 0 / 0, so phi comes out as -pi/2.
  if (rho == 0.0f)
    rho = TINY_DIVISOR;
  const float theta = acos_f(p.z / r);
  // acos covers only 0 to pi, so the sign of y picks the half turn; y = 0 with negative x gives
  // -pi.
  const float phi = p.y > 0.0f ? acos_f(p.x / rho) : -acos_f(p.x / rho);
  out = {r, theta, phi};
}

void vector_from_spherical(const Vector3& s, Vector3& out)
{
  const float r = s.x;
  const float sin_theta = sin_f(s.y);
  out = {r * sin_theta * cos_f(s.z), r * sin_theta * sin_f(s.z), r * cos_f(s.y)};
}
