#include <gtest/gtest.h>

#include "tests/harness/Harness.h"

namespace {

// The climb ends where the level says: in the loft, not at the ladder prop's own default top.
TEST(LadderTopTest, TheClimbEndsInTheLoft) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* top = h.world().FindIncludingInactive("tp_ladder");
  ASSERT_NE(top, nullptr);
  engine::Vec3 p = top->transform().position();
  EXPECT_NEAR(p.x, -87.6f, 0.05f);
  EXPECT_NEAR(p.y, 7.0f, 0.05f);
  EXPECT_NEAR(p.z, -90.3f, 0.05f);
}

}  // namespace
