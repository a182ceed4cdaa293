// Distance falloff and panning of 3D sources.

#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"

using namespace engine;

TEST(Spatial, GainFallsMonotonicallyWithDistance) {
  struct Case { float minD, maxD; };
  for (Case c : {Case{1, 50}, Case{2, 40}, Case{5, 120}, Case{0, 0}}) {
    SCOPED_TRACE(c.maxD);
    float prev = DistanceGain(0.0f, c.minD, c.maxD);
    EXPECT_FLOAT_EQ(prev, 1.0f);
    for (float d = 0.05f; d < 200.0f; d *= 1.1f) {
      float g = DistanceGain(d, c.minD, c.maxD);
      ASSERT_LE(g, prev) << d;
      ASSERT_GE(g, 0.0f);
      prev = g;
    }
    EXPECT_EQ(DistanceGain(c.maxD + 1, c.minD, c.maxD), 0.0f);
  }
  // Strictly quieter once past the full-volume radius.
  EXPECT_LT(DistanceGain(4, 1, 50), DistanceGain(2, 1, 50));
  EXPECT_EQ(DistanceGain(NAN, 1, 50), 0.0f);
}

TEST(Spatial, PansTowardsTheSideTheSoundIsOn) {
  Listener l{{0, 0, 0}, {1, 0, 0}};
  StereoGain right = SpatialGains(l, {5, 0, 0}, 1, 50, 1);
  StereoGain left = SpatialGains(l, {-5, 0, 0}, 1, 50, 1);
  StereoGain ahead = SpatialGains(l, {0, 0, 5}, 1, 50, 1);
  EXPECT_GT(right.right, right.left);
  EXPECT_GT(left.left, left.right);
  EXPECT_NEAR(ahead.left, ahead.right, 1e-6f);
  EXPECT_GT(right.left, 0.0f);  // the far ear still hears it
  // The listener's own right axis decides, not the world's.
  Listener turned{{0, 0, 0}, {-1, 0, 0}};
  StereoGain g = SpatialGains(turned, {5, 0, 0}, 1, 50, 1);
  EXPECT_GT(g.left, g.right);
}
