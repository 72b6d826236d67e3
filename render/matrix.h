// Vectors and matrices of the renderer, in 32-bit floats and radians.
// Matrices are row-major; points are column vectors multiplied on the right
// (p' = M p), so translations sit in elements 3, 7 and 11.
#pragma once

#include <array>

struct Vector3 {
  float x;
  float y;
  float z;
};

// Rows 0 to 2 of a 4 x 4 matrix; the fourth row is taken to be (0, 0, 0, 1).
struct Matrix34 {
  std::array<float, 12> e;
};

// A full 4 x 4 matrix: elements 12 to 15 are row3[0] to row3[3]. It is passed
// wherever a Matrix34 is expected.
struct Matrix4 : Matrix34 {
  std::array<float, 4> row3;
};

// The 32-bit float nearest to 10^-7, the stand-in for zero divisors.
inline constexpr float TINY_DIVISOR = 1e-7f;

void matrix_clear(Matrix4& m);
void matrix_copy(Matrix4& dst, const Matrix4& src);
void matrix_rotate_x(Matrix4& m, float a);
void matrix_rotate_y(Matrix4& m, float a);
void matrix_rotate_z(Matrix4& m, float a);
void matrix_translate(Matrix4& m, const Vector3& t);
void matrix_scale(Matrix4& m, float sx, float sy, float sz);

// Write only the elements of a rotation or a translation; the rest of m stays.
void matrix_set_rotation_x(Matrix34& m, float c, float s);
void matrix_set_rotation_y(Matrix34& m, float c, float s);
void matrix_set_rotation_z(Matrix34& m, float c, float s);
void matrix_set_translation(Matrix34& m, const Vector3& t);

// out = a b: applying out applies b first, then a. out may be a or b.
void matrix_multiply(const Matrix34& a, const Matrix34& b, Matrix34& out);
// out = m (p, 1); out may be p.
void matrix_transform_point(const Matrix34& m, const Vector3& p, Vector3& out);
// As matrix_transform_point, then divided by w unless w is exactly 1; a zero w
// counts as TINY_DIVISOR. out may be p.
void matrix_transform_homogeneous(const Matrix4& m, const Vector3& p, Vector3& out);

void vector_add(const Vector3& a, const Vector3& b, Vector3& out);
// out = b - a: the second operand minus the first.
void vector_subtract(const Vector3& a, const Vector3& b, Vector3& out);
void vector_scale(const Vector3& v, float s, Vector3& out);
float vector_dot(const Vector3& a, const Vector3& b);
// out = a x b; out must be a third vector.
void vector_cross(const Vector3& a, const Vector3& b, Vector3& out);
float vector_length(const Vector3& v);
// In place; a zero vector is left unchanged.
void vector_normalize(Vector3& v);
void vector_set_length(Vector3& v, float length);
// out.x, out.y = v.x, v.y divided by k = v.z / d; out.z is never written, and
// with k = 0 nothing is.
void vector_perspective_divide(const Vector3& v, Vector3& out, float d);
// (x, y, z) to (r, theta, phi) and back.
void vector_to_spherical(const Vector3& p, Vector3& out);
void vector_from_spherical(const Vector3& s, Vector3& out);
