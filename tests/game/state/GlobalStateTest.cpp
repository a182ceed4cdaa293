/*
 * Checks the static game state: its start values, the reset that restores them and the rule for
 * story progress. The fields are shared by the whole process, so each test that needs a certain
 * value writes it first.
 */
#include <gtest/gtest.h>

#include "game/state/Constant.h"
#include "game/state/VariblesGlobal.h"

namespace {

using game::VariblesGlobal;

// Does not call the reset itself, so the fields have to be untouched or already put back when this
// runs.
TEST(GlobalState, FreshStartValues) {
  using V = VariblesGlobal;
  EXPECT_FLOAT_EQ(V::Sensitivity, 0.4f);
  EXPECT_EQ(V::SelectLanguage, "");
  EXPECT_EQ(V::GameMode, 1);
  EXPECT_FLOAT_EQ(V::SpeedKick, 350.0f);
  EXPECT_EQ(V::Level, 0);
  EXPECT_EQ(V::SelectObject, "");
  EXPECT_EQ(V::SelectObjectOld, "");
  EXPECT_EQ(V::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_EQ(V::CODEnumberGenerate, "");
  EXPECT_EQ(V::infoboxText, "Test");
  EXPECT_FALSE(V::PositionUP);
  EXPECT_FALSE(V::PauseGame);
  EXPECT_FALSE(V::ShowADinter);
  EXPECT_EQ(V::game2_meatCoor.x, 0.0f);
  EXPECT_EQ(V::game2_meatCoor.y, 0.0f);
  EXPECT_EQ(V::game2_meatCoor.z, 0.0f);
  for (int flag : {V::Achievement1, V::Achievement2, V::Achievement3, V::Achievement4, V::MainMenuLoadCols,
                   V::PlayerHide, V::Death, V::Ammo, V::tCanvasBlood, V::ADrewadShowed})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(game::Constant::IsPrivacyAgree, "com.ridora.escape_privacy");
}

// Changes fields of several types, numbers, strings and a vector, so that a reset which skips one
// of them is noticed.
TEST(GlobalState, ResetPutsEveryChangedFieldBack) {
  using V = VariblesGlobal;
  V::Sensitivity = 1.5f;
  V::SelectLanguage = "German";
  V::GameMode = 2;
  V::Level = 2;
  V::SelectObject = "Axe";
  V::infoboxText = "x";
  V::CODEnumberGenerateOpen = "OPEN";
  V::game2_meatCoor = {1, 2, 3};
  V::ADapp = "changed";
  V::ResetToStartValues();
  EXPECT_FLOAT_EQ(V::Sensitivity, 0.4f);
  EXPECT_EQ(V::SelectLanguage, "");
  EXPECT_EQ(V::GameMode, 1);
  EXPECT_EQ(V::Level, 0);
  EXPECT_EQ(V::SelectObject, "");
  EXPECT_EQ(V::infoboxText, "Test");
  EXPECT_EQ(V::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_EQ(V::game2_meatCoor.z, 0.0f);
  EXPECT_EQ(V::ADapp, "ca-app-pub-3940256099942544~3347511713");
}

// Finishing a chapter can raise Level but not lower it: from 2, chapter 1 leaves 2, while chapter
// 2 gives 2 from any start.
TEST(GlobalState, StoryProgress) {
  struct Case {
    int before;
    bool chapter2;
    int after;
  };
  const Case cases[] = {
      {0, false, 1}, {1, false, 1}, {2, false, 2},  // chapter 1 never lowers a finished chapter 2
      {0, true, 2},  {1, true, 2},  {2, true, 2},
  };
  for (const Case& c : cases) {
    // Written for every row, so no row depends on the one before.
    VariblesGlobal::Level = c.before;
    if (c.chapter2) {
      VariblesGlobal::RecordChapter2Finished();
    } else {
      VariblesGlobal::RecordChapter1Finished();
    }
    EXPECT_EQ(VariblesGlobal::Level, c.after) << "from " << c.before << (c.chapter2 ? " chapter 2" : " chapter 1");
  }
}

}  // namespace
