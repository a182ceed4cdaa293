// The opening of chapter 1: the black curtain slides off the bloodied view,
// the chapter title comes up on it, and both stay long enough to be seen
// before the opening walk ends and takes them away.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using game::VariblesGlobal;

TEST(OpeningTest, TheCurtainSlidesTheTitleShowsAndBothGoAfterTheWalk) {
  VariblesGlobal::GameMode = 0;  // nobody walks into the opening
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.Step();
  engine::GameObject* part = h.Find("CurtainDown");
  ASSERT_NE(part, nullptr) << "the curtain is up when the level starts";
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
  const float top = part->transform().position().y;

  h.StepSeconds(3.0f);
  ASSERT_NE(h.Find("CurtainDown"), nullptr) << "the curtain went before it could be seen sliding";
  EXPECT_LT(part->transform().position().y, top - 10.0f) << "the curtain slides down";
  EXPECT_EQ(h.Find("Chapter1"), nullptr);

  float titleAt = -1.0f, curtainGoneAt = -1.0f;
  for (int frame = 0; frame < 60 * 30 && curtainGoneAt < 0.0f; ++frame) {
    h.Step();
    const float now = h.world().time().time;
    if (titleAt < 0.0f && h.Find("Chapter1")) {
      titleAt = now;
      EXPECT_EQ(h.Find("Chapter1")->transform().parent(), &h.Find("CanvasBlack")->transform());
      h.Step();  // the title's label is filled as it enters
      EXPECT_EQ(h.Get<engine::Text>("Chapter1")->text, "CHAPTER 1");
    }
    if (!h.Find("CanvasBlack")) curtainGoneAt = now;
  }
  ASSERT_GT(titleAt, 0.0f) << "the chapter title never showed; the curtain went at " << curtainGoneAt;
  EXPECT_LE(titleAt, 10.1f) << "the title shows 10 s in at the latest";
  ASSERT_GT(curtainGoneAt, 0.0f) << "the opening never ended";
  EXPECT_GE(curtainGoneAt - titleAt, 2.5f) << "the title has to stay long enough to be read";
  EXPECT_LE(curtainGoneAt, 20.0f) << "the opening should not hold the player for long";
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0) << "the blood overlay goes with the curtain";
  EXPECT_EQ(h.Find("PromoStart"), nullptr);
}

}  // namespace
