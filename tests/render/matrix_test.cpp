/*
 * Checks the matrix and vector routines against results worked out by hand. Most tests run a table
 * of cases through one routine, with SCOPED_TRACE naming the case that fails. Matrices are built
 * or filled first, then judged by their raw elements or by where they send a point. Exact
 * comparison is used where the arithmetic leaves no rounding, and a tolerance where it does.
 */
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;
constexpr float EPS = 1e-6f;

// The bound is inclusive, so an eps of 0 demands equality, though -0 still matches 0.
void expect_near(const Vector3& got, const Vector3& want, float eps = EPS)
{
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

using Builder = void (*)(Matrix4&, float);

struct RotationCase {
  const char* name;
  Builder build;
  Vector3 in;
  Vector3 out;
};

TEST(MatrixRotation, QuarterTurnsAreCounterClockwiseAboutTheirAxis)
{
  const RotationCase cases[] = {
      {"x", matrix_rotate_x, {0, 1, 0}, {0, 0, 1}},
      {"y", matrix_rotate_y, {0, 0, 1}, {1, 0, 0}},
      {"z", matrix_rotate_z, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m;
    c.build(m, HALF_PI);
    EXPECT_EQ(m.row3, (std::array<float, 4>{0, 0, 0, 1}));
    Vector3 out;
    matrix_transform_point(m, c.in, out);
    // The float HALF_PI is not exactly a quarter turn, so its cosine is a tiny non-zero number and
    // the point needs a tolerance.
    expect_near(out, c.out);
  }
}

TEST(MatrixSetters, WriteOnlyTheirElements)
{
  struct Case {
    const char* name;
    void (*set)(Matrix34&);
    std::array<int, 4> written;
  };
  const Case cases[] = {
      {"x", [](Matrix34& m) { matrix_set_rotation_x(m, 2, 3); }, {5, 6, 9, 10}},
      {"y", [](Matrix34& m) { matrix_set_rotation_y(m, 2, 3); }, {0, 2, 8, 10}},
      {"z", [](Matrix34& m) { matrix_set_rotation_z(m, 2, 3); }, {0, 1, 4, 5}},
      {"translation", [](Matrix34& m) { matrix_set_translation(m, {2, 3, 4}); }, {3, 7, 11, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix34 m;
    // The fill value must differ from every value the setters write, or a written element would
    // pass for an untouched one.
    m.e.fill(-9.0f);
    c.set(m);
    for (int i = 0; i < 12; ++i) {
      const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
      EXPECT_EQ(m.e[i] != -9.0f, written) << "element " << i;
    }
  }
  Matrix34 m;
  m.e.fill(0.0f);
  matrix_set_rotation_x(m, 2, 3);
  EXPECT_EQ(m.e[6], -3.0f);
  EXPECT_EQ(m.e[9], 3.0f);
}

TEST(MatrixMultiply, AppliesTheSecondOperandFirst)
{
  Matrix4 move, turn;
  matrix_translate(move, {5, 0, 0});
  matrix_rotate_z(turn, HALF_PI);
  Matrix34 both;
  matrix_multiply(move, turn, both);
  Vector3 p{1, 0, 0};
  // The turn takes (1, 0, 0) to (0, 1, 0) and the move then gives (5, 1, 0); the other order would
  // give (0, 6, 0). Input and output are the same vector here.
  matrix_transform_point(both, p, p);
  expect_near(p, {5, 1, 0});

  // The product may be written over its second operand.
  matrix_multiply(move, turn, turn);
  EXPECT_EQ(turn.e, both.e);
}

TEST(MatrixHomogeneous, DividesByWUnlessItIsExactlyOne)
{
  struct Case {
    const char* name;
    std::array<float, 4> last_row;
    Vector3 out;
  };
  const Vector3 p{1, 2, 3};
  // The translation gives (4, 6, 8) and the zeros in the last row make w its fourth element alone.
  // A w of 0 thus gives 4 / 1e-7 = 4e7.
  const Case cases[] = {
      {"w of 1 leaves the affine result", {0, 0, 0, 1}, {4, 6, 8}},
      {"w of 2 halves", {0, 0, 0, 2}, {2, 3, 4}},
      {"w of 0 divides by 1e-7", {0, 0, 0, 0}, {4e7f, 6e7f, 8e7f}},
      {"w of -0 too", {0, 0, 0, -0.0f}, {4e7f, 6e7f, 8e7f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m;
    matrix_translate(m, {3, 4, 5});
    m.row3 = c.last_row;
    Vector3 out = p;
    matrix_transform_homogeneous(m, out, out);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
    EXPECT_FLOAT_EQ(out.z, c.out.z);
  }
}

TEST(MatrixHomogeneous, WJustBelowOneIsDividedBy)
{
  Matrix4 m;
  matrix_scale(m, 1, 1, 1);
  // This is the largest float below 1, so a comparison with any tolerance would skip the division.
  // Divided, x rounds to 1; skipped, it would stay 0.99999994.
  m.row3[3] = 0.99999994f;
  Vector3 out;
  matrix_transform_homogeneous(m, {0.99999994f, 0, 0}, out);
  EXPECT_EQ(out.x, 0.99999994f * (1.0f / 0.99999994f));
  EXPECT_NE(out.x, 0.99999994f);
}

TEST(Vector, Operations)
{
  Vector3 out;
  // The first operand is taken from the second: 4 - 1 = 3.
  vector_subtract({1, 2, 3}, {4, 6, 8}, out);
  EXPECT_EQ(out.x, 3);
  EXPECT_EQ(out.y, 4);
  EXPECT_EQ(out.z, 5);

  vector_cross({1, 0, 0}, {0, 1, 0}, out);
  expect_near(out, {0, 0, 1}, 0);
  EXPECT_EQ(vector_dot({1, 2, 3}, {4, 5, 6}), 32.0f);

  struct LengthCase {
    Vector3 v;
    float length;
  };
  for (const LengthCase& c : {LengthCase{{3, 4, 0}, 5}, LengthCase{{0, 0, 0}, 0}, LengthCase{{0, 0, -2}, 2}})
    EXPECT_EQ(vector_length(c.v), c.length);

  Vector3 zero{0, 0, 0};
  vector_normalize(zero);
  vector_set_length(zero, 4);
  // A zero vector has no direction, so both calls must leave it at zero; a NaN from dividing by
  // its length would fail here.
  expect_near(zero, {0, 0, 0}, 0);

  Vector3 v{3, 0, 4};
  vector_normalize(v);
  expect_near(v, {0.6f, 0, 0.8f});
  vector_set_length(v, 10);
  // Neighbouring floats near 8 lie almost 1e-6 apart, so the default tolerance would be too tight.
  expect_near(v, {6, 0, 8}, 1e-5f);
}

TEST(Vector, PerspectiveDivideLeavesOutAloneAtZeroDepthAndNeverWritesZ)
{
  Vector3 out{7, 8, 9};
  vector_perspective_divide({2, 4, 0}, out, 1);
  expect_near(out, {7, 8, 9}, 0);
  vector_perspective_divide({2, 4, 2}, out, 1);
  expect_near(out, {1, 2, 9}, 0);
}

TEST(Vector, Spherical)
{
  struct Case {
    Vector3 p;
    Vector3 spherical;
  };
  // With x at 0 the third angle is a quarter turn whose sign is positive only for y above 0. The
  // origin gets a radius of 1e-7, not 0.
  const Case cases[] = {
      {{0, 0, 0}, {1e-7f, HALF_PI, -HALF_PI}},
      {{0, 1, 0}, {1, HALF_PI, HALF_PI}},
      {{0, -1, 0}, {1, HALF_PI, -HALF_PI}},
      {{0, 0, 2}, {2, 0, -HALF_PI}},
  };
  for (const auto& c : cases) {
    Vector3 s;
    vector_to_spherical(c.p, s);
    // The radius is compared relative to its size, since EPS would let 0 pass for 1e-7.
    EXPECT_FLOAT_EQ(s.x, c.spherical.x);
    EXPECT_NEAR(s.y, c.spherical.y, EPS);
    EXPECT_NEAR(s.z, c.spherical.z, EPS);
  }
  Vector3 back;
  vector_from_spherical({1, HALF_PI, HALF_PI}, back);
  expect_near(back, {0, 1, 0});
}

} // namespace
