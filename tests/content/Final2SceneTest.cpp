// The chapter-2 ending: after the bridge the hero walks to the police car under
// the swinging camera and the canoe ending is gone; after the canoe the canoe
// drifts downriver and the walk-away is gone. The panels come at 18 s and 28 s
// and the music fades between them.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using game::VariblesGlobal;

// Looks both objects up anew on each call and dereferences them at once, so both must be in the
// scene by then.
float Dist(harness::Harness& h, const char* a, const char* b) {
  return engine::Distance(h.Find(a)->transform().position(), h.Find(b)->transform().position());
}

TEST(Final2SceneTest, AfterTheBridgeTheHeroWalksAwayAndTheCameraEndsOnThePoliceCar) {
  // Set before the scene loads: the ending that stays is checked after only two steps.
  VariblesGlobal::game2_Final = 1;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("final2"));
  h.Step(2);
  // The search covers inactive objects too, so an ending that was merely switched off would fail
  // here.
  EXPECT_EQ(h.world().FindIncludingInactive("CanoeEnd"), nullptr) << "the canoe ending removed itself";
  // An assert, not an expect: Dist below would dereference a null hero.
  ASSERT_NE(h.Find("HeroWalk"), nullptr);
  const float before = Dist(h, "HeroWalk", "SphereWalk");
  h.StepSeconds(2.5f);
  EXPECT_LT(engine::Distance(h.Find("CameraLookWalk")->transform().position(), h.Find("CopCar")->transform().position()),
            0.01f)
      << "after the 2 s swing the gaze stays on the police car";
  h.StepSeconds(8.0f);
  // About 10.5 s have passed since `before` was taken, so closing 8 units needs an average of
  // roughly 0.76 a second.
  EXPECT_LT(Dist(h, "HeroWalk", "SphereWalk"), before - 8.0f) << "the hero walks towards the town";
  const engine::Vec3 forward = h.Find("CameraWalk")->transform().forward();
  // Normalized so that the dot product is the cosine of the angle: above 0.99 means within about 8
  // degrees.
  const engine::Vec3 toCar = (h.Find("CopCar")->transform().position() - h.Find("CameraWalk")->transform().position()).Normalized();
  EXPECT_GT(engine::Dot(forward, toCar), 0.99f) << "the ending camera looks at the police car";
}

TEST(Final2SceneTest, AfterTheCanoeItDriftsDownriverAndThePanelsAndMusicFollowTheClock) {
  VariblesGlobal::game2_Final = 0;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("final2"));
  h.Step(2);
  EXPECT_EQ(h.world().FindIncludingInactive("HeroWalk"), nullptr) << "the walk-away removed itself";
  ASSERT_NE(h.Find("CanoeEnd"), nullptr);
  const float before = Dist(h, "CanoeEnd", "SphereCanoe");
  EXPECT_EQ(h.Find("Panel1"), nullptr);
  // Stops just short of the 18 s mark; the later steps of 1 s and 10 s land near 18.5 s and 28.5
  // s, each about half a second past its panel's time.
  h.StepSeconds(17.5f);
  EXPECT_LT(Dist(h, "CanoeEnd", "SphereCanoe"), before - 15.0f) << "the canoe moves off on the water";
  EXPECT_EQ(h.Find("Panel1"), nullptr);
  // Sampled before the first panel is due, as the level the fade is compared with.
  const float music = h.Get<engine::AudioSource>("Finish1")->volume;
  h.StepSeconds(1.0f);
  ASSERT_NE(h.Find("Panel1"), nullptr) << "the first panel at 18 s";
  EXPECT_EQ(h.Get<engine::Text>("FinishText")->text, "WIN!");
  EXPECT_LT(h.Get<engine::AudioSource>("Finish1")->volume, music) << "the music fades";
  EXPECT_EQ(h.Find("Panel2"), nullptr);
  h.StepSeconds(10.0f);
  ASSERT_NE(h.Find("Panel2"), nullptr) << "the buttons at 28 s";
  EXPECT_EQ(h.Get<engine::Text>("TextMain")->text, "MAIN MENU");
  EXPECT_EQ(h.Get<engine::Text>("TextRate")->text, "RATE IT!");
}

}  // namespace
