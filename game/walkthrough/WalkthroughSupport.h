#pragma once
// What the walkthrough bot's parts share (Walkthrough.cpp: the route and the
// frame; WalkthroughWalking.cpp: walking; WalkthroughTapping.cpp: looking and
// tapping): names, the interface finger, and message formatting.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/walkthrough/WalkthroughRoute.h"

namespace game::walkthrough {

using engine::Vec2;
using engine::Vec3;
using Kind = WalkthroughStep::Kind;

// VariblesGlobal::GameMode's values the bot plays differently in.
constexpr int kGhostMode = 0;  // nobody hunts the player
constexpr int kHardMode = 2;   // one catch ends the run

constexpr int kButtonTouch = 7;          // the finger that presses interface buttons
constexpr float kSettleSeconds = 0.25f;  // after a tap, before looking at its effect

inline Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
inline float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

// Across the ground, from `p` to the nearest point of the segment a-b.
inline float FlatDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a), ap = Flat(p - a);
  const float len2 = engine::Dot(ab, ab);
  const float t = len2 > 1e-6f ? std::clamp(engine::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

// Walking distance along a path's corners.
inline float PathLength(const std::vector<Vec3>& corners) {
  float length = 0;
  for (size_t k = 0; k + 1 < corners.size(); ++k) length += engine::Distance(corners[k], corners[k + 1]);
  return length;
}

// True when a path's corners run within `within` (across the ground) of any of `points`.
inline bool PassesNear(const std::vector<Vec3>& corners, const std::vector<Vec3>& points, float within) {
  for (size_t k = 0; k + 1 < corners.size(); ++k)
    for (const Vec3& p : points)
      if (FlatDistanceToSegment(p, corners[k], corners[k + 1]) < within) return true;
  return false;
}

inline std::string FormatPoint(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

inline std::string FormatMetres(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f m", m);
  return buf;
}

}  // namespace game::walkthrough
