#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/harness/Harness.h"

namespace {

// The car drives off down the road, crosses the finish line, the win panel
// shows, and five seconds later the buttons replace the banner.
TEST(FinalSceneTest, TheCarDrivesOffAndTheFinishPanelsFollow) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("final"));
  h.Step();
  engine::GameObject* car = h.Find("BMWX54");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(h.Find("Panel"), nullptr);
  EXPECT_EQ(h.Find("Panel2"), nullptr);
  float startX = car->transform().position().x;
  h.StepSeconds(4.0f);
  EXPECT_GT(car->transform().position().x, startX + 20.0f);
  ASSERT_NE(h.Find("Panel"), nullptr) << "the car crossed the finish line";
  EXPECT_EQ(h.Get<engine::Text>("FinishText")->text, "WIN!");
  EXPECT_EQ(h.Find("Panel2"), nullptr);
  h.StepSeconds(5.5f);
  EXPECT_NE(h.Find("Panel2"), nullptr);
  EXPECT_EQ(h.world().FindIncludingInactive("ImageText"), nullptr);
  EXPECT_EQ(h.Get<engine::Text>("TextRate")->text, "RATE IT!");
  EXPECT_EQ(h.Get<engine::Text>("TextMain")->text, "MAIN MENU");
  EXPECT_FLOAT_EQ(car->GetComponent<engine::AudioSource>()->volume, 0.0f) << "the engine faded out";
}

}  // namespace
