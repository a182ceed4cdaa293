/*
 * Defines the value types that positions, rotations, colours and transforms are made of, with
 * their short operations inline. Vectors feed quaternions, and Mat4::TRS combines both into a
 * matrix. Default values are meaningful: vectors start at zero, colours at opaque white,
 * quaternions and matrices at identity. Lengths are tested against small thresholds before
 * dividing, so degenerate input gives a defined result instead of NaN.
 */
#pragma once
// Small vector, colour, quaternion and matrix types of the engine.
//
// Conventions: y is up, +z is forward, +x is right (a left-handed frame, as in
// most scripted engines). Euler angles are degrees, applied z, then x, then y
// (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward). Matrices are column-major.

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison by component, with no tolerance; results of arithmetic are better compared by
  // distance.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  // Vectors no longer than 1e-6 become zero rather than being divided by almost nothing, so the
  // result is not always of unit length.
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec2{}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  // Same rule as Vec2: a very short vector gives zero. Quat::LookRotation relies on this to detect
  // a missing direction.
  Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
  // There is no range check: any index other than 0 or 1 refers to z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments flips the sign. In this frame Cross(up, forward) is
// right, which is how LookRotation derives its axes.
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, so values outside 0..1 extrapolate: t = 2 lands as far beyond b as b is from
// a.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// Angle between two directions in degrees, 0..180.
inline float Angle(Vec3 a, Vec3 b) {
  // Dividing by both lengths at once means neither vector has to be normalised. The clamp keeps
  // rounding from taking acos out of its domain, and a zero vector gives 0 degrees.
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-12f) return 0.0f;
  return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  // Dividing by the squared length lets the normal have any length. For v = (1, 1, 0) and normal
  // (0, 2, 0) the factor is 2 / 4, which removes (0, 1, 0) and leaves (1, 0, 0). A zero normal
  // leaves v as it is.
  float n2 = normal.SqrLength();
  if (n2 < 1e-12f) return v;
  return v - normal * (Dot(v, normal) / n2);
}
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = d.Length();
  // Returning the target itself prevents overshoot and lets callers compare for arrival exactly.
  // With a step of 3, x goes 0, 3, 6, 9 and then 10 for a target of 10.
  if (len <= maxDelta || len < 1e-9f) return target;
  return cur + d / len * maxDelta;
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha together with the colour channels and does not clamp, so a factor above 1 can
  // leave the 0..1 range.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
// Unclamped like the vector version, and alpha is blended along with the rest.
inline Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rotation with vector part x, y, z and scalar part w. The rotation operations expect unit length;
// q and -q describe the same rotation yet compare unequal.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);

  // Hamilton product: a * b rotates by b first, then by a.
  Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates v with two cross products instead of building a matrix; correct only for unit
  // quaternions. For 90 degrees about up and v = forward, t is (1.414, 0, 0), t * w adds (1, 0, 0)
  // and the last term subtracts forward, leaving right.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Falls back to identity, not zero as the vectors do, so the result is always a usable
    // rotation.
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Identity();
  }
  // Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
};

// For unit quaternions this is the cosine of half the angle between them, up to sign; Angle and
// Slerp deal with the sign.
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);  // t clamped to 0..1
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Column-major 4x4 matrix: m[column][row].
struct Mat4 {
  // Starts as identity, which Inverse depends on for its singular case. m[0] to m[2] hold the
  // transformed axes and m[3] the translation.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  // Whether the matrix turns nothing off the axes (each axis goes to one axis, scaled).
  bool SquareToAxes() const;
  // Sixteen floats column by column, so m[c][r] is Data()[c * 4 + r]; Inverse uses this indexing.
  // The pointer is valid only while the matrix lives.
  const float* Data() const { return &m[0][0]; }
};

// `v`, or `fallback` when it is not a number or infinite.
inline float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Clamps t, unlike the vector and colour Lerp, so the result stays between a and b.
inline float LerpF(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowardsF(float cur, float target, float maxDelta) {
  // A target within one step is returned exactly, which stops the value from swinging back and
  // forth around it.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, -180..180.
inline float DeltaAngle(float current, float target) {
  // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 gives
  // -340, then 20; from 10 to 350 gives 340, then -20. A half turn keeps the sign of the
  // difference.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace engine
