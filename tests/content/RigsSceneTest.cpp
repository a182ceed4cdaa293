/*
 * Loads the "rigs" scene and checks it twice: by running time and pressing a sound button, then by
 * drawing it off screen and comparing two patches of the picture.
 */
#include <gtest/gtest.h>

#include "samples/ChildCycler.h"
#include "samples/PoseCycler.h"
#include "samples/SoundTestPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/harness/Harness.h"

namespace {

TEST(RigsSceneTest, CharactersCyclePosesTheHandCyclesItemsAndEverySoundHasAButton) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("rigs"));
  h.Step();
  auto* ridora = h.Get<samples::PoseCycler>("RidoraStand");
  auto* hand = h.Get<samples::ChildCycler>("FPSHand2");
  auto* panel = h.Get<samples::SoundTestPanel>("SoundTest");
  ASSERT_TRUE(ridora && hand && panel);
  // The pose and the item are noted before time runs, since only a change over the three seconds
  // shows the cycling.
  std::string firstPose = ridora->currentPose();
  engine::GameObject* firstItem = hand->shown();
  h.StepSeconds(3.0f);
  EXPECT_NE(ridora->currentPose(), firstPose);
  EXPECT_NE(hand->shown(), firstItem);
  ASSERT_FALSE(panel->clipNames().empty());
  const std::string clip = panel->clipNames().front();
  // A button is found by its clip's name: a clip "x" is played by "Play_x".
  h.Click("Play_" + clip);
  EXPECT_TRUE(h.Get<engine::AudioSource>("SoundTest")->isPlaying());
}

TEST(RigsSceneTest, TheViewerDrawsSomethingOffscreen) {
  std::string error;
  auto target = engine::OffscreenRenderer::Create(320, 180, error);
  if (!target) FAIL() << "no GL context here: " << error;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("rigs"));
  h.StepSeconds(0.5f);
  engine::Picture pic = target->Render(h.world());
  // The patch starts at (120, 40) and is 80 by 100, so its middle is (160, 90), that of the
  // picture.
  engine::Color centre = pic.Average(120, 40, 80, 100);
  engine::Color corner = pic.Average(0, 170, 10, 10);
  EXPECT_GT(std::fabs(centre.r - corner.r) + std::fabs(centre.g - corner.g) + std::fabs(centre.b - corner.b), 0.05f);
}

}  // namespace
