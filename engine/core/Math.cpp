/*
 * Implements the longer quaternion and matrix operations. Rotations are built from an axis and
 * angle, Euler angles or directions, and most results are normalised again to stop rounding drift.
 * RotateTowards rests on Angle and Slerp, and Mat4::TRS turns a rotation into matrix columns.
 * Degenerate input such as a zero direction or a singular matrix is caught by small thresholds and
 * gives a fixed fallback.
 */
#include "engine/core/Math.h"

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // Quaternions store half the angle: 90 degrees about up gives y = w = sin(45°) = 0.7071.
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::Up()) * AngleAxis(x, Vec3::Right()) * AngleAxis(z, Vec3::Forward());
}

static float Wrap360(float deg) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. Values within 0.0005 of a full
  // turn snap to 0, so a rounding error of -0.0001 reads as 0 rather than 359.9999.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz. The pitch comes from the rotated
  // forward vector's y; yaw and roll from the remaining matrix entries.
  Quat q = Normalized();
  // Sine of the pitch. Rounding can push it just past 1, where asin would return NaN, hence the
  // clamp.
  float sx = 2.0f * (q.w * q.x - q.y * q.z);
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.26 degrees of vertical, both atan2 arguments of the general yaw and roll
  // formulas shrink towards zero and the angles become noise.
  if (std::fabs(sx) > 0.99999f) {
    // Looking straight up or down: roll folds into yaw.
    ex = std::asin(sx);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  } else {
    ex = std::asin(sx);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  // Normalized returns zero for a vector too short to have a direction, and that ends here as no
  // rotation.
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right vector.
    r = Cross(Vec3::Forward(), f);
    // Reached when forward lies along z as well as along `up`; x is then perpendicular to it.
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
  }
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch divides by four times one quaternion component. Choosing by trace and largest
  // diagonal entry keeps that divisor well away from zero. For the identity matrix the trace is 3,
  // s is 4 and w is 0.25 * 4 = 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Dot(a, b);
  if (d > 0.999999f) return Identity();
  // Opposite directions have no unique rotation axis and their cross product vanishes, so a
  // perpendicular axis is picked. If `a` lies along x, the cross with right is zero too and up is
  // used.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Cross(a, b);
  // With t the angle between them, the cross product has length sin t and w is 1 + cos t. Both
  // carry the factor 2 cos(t/2), which normalising removes, leaving the half-angle quaternion
  // without any trigonometry.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Differences below roughly 0.16 degrees read as exactly 0, so RotateTowards jumps to its target
  // at that range.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps the same rotation but makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the division below loses precision;
  // a straight blend is close enough there.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // For 90 degrees apart and a limit of 30, t is 1/3. A negative limit gives a negative t, which
  // Slerp clamps to 0, so the result stays at `from`.
  return Slerp(from, to, maxDegrees / angle);
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 o;
  // Each column is the image of one local axis, scaled first and then rotated; the translation
  // fills the fourth column.
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  o.m[0][0] = cx.x; o.m[0][1] = cx.y; o.m[0][2] = cx.z; o.m[0][3] = 0;
  o.m[1][0] = cy.x; o.m[1][1] = cy.y; o.m[1][2] = cy.z; o.m[1][3] = 0;
  o.m[2][0] = cz.x; o.m[2][1] = cz.y; o.m[2][2] = cz.z; o.m[2][3] = 0;
  o.m[3][0] = t.x;  o.m[3][1] = t.y;  o.m[3][2] = t.z;  o.m[3][3] = 1;
  return o;
}

// The product applies `o` first and this matrix second, so a parent matrix goes on the left of a
// child's.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
  float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
  float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
  float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  // The divide by w matters only for projective matrices. It is skipped when w is about 1, and
  // also when w is near zero, where it would blow up.
  return std::fabs(w - 1.0f) > 1e-6f && std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Leaves out the fourth column, so directions and offsets are rotated and scaled but not moved.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

bool Mat4::SquareToAxes() const {
  for (int c = 0; c < 3; ++c) {
    int nonzero = 0;
    float len = std::fabs(m[c][0]) + std::fabs(m[c][1]) + std::fabs(m[c][2]);
    // The tolerance is relative to the column's size, so scale does not matter. A turn of 90
    // degrees passes, one of 45 fails with two entries, and an axis scaled to zero fails with
    // none.
    for (int r = 0; r < 3; ++r) nonzero += std::fabs(m[c][r]) > 1e-5f * len ? 1 : 0;
    if (nonzero != 1) return false;
  }
  return true;
}

// Builds the transposed cofactors entry by entry, then divides by the determinant, which is
// expanded from the four cofactors already computed.
Mat4 Mat4::Inverse() const {
  const float* a = Data();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix, for example one with an axis scaled to 0, yields the identity that `r`
  // starts as.
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * id;
  return r;
}

}  // namespace engine
