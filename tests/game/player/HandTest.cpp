#include <gtest/gtest.h>

#include "engine/core/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/player/MeHuman.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::VariblesGlobal;
using playertest::CountNamed;
using playertest::Shown;

class HandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene()));
    h.Step(3);  // settle on the floor
  }
  engine::Vec3 DropPoint() { return h.world().FindIncludingInactive("FPSimpulse")->transform().position(); }
  engine::Vec3 PositionOf(const char* name) { return h.world().FindIncludingInactive(name)->transform().position(); }
  void Hold(const char* handName) {
    VariblesGlobal::SelectObject = handName;
    h.Step(2);
  }
  void LetGo() {
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::ActionDropDown = 1;
  }
  bool Pose(const char* pose) {
    return h.Get<engine::Animator>("FPSHand2")->GetBool(pose);
  }
  harness::Harness h;
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Where an item let go at `place` comes to rest: on the fixture's floor (its top at 0) below it.
engine::Vec3 OnTheFloorBelow(engine::Vec3 place) { return {place.x, 0.0f, place.z}; }

TEST_F(HandTest, StartsEmptyWithEverythingHidden) {
  for (const char* name : {"FPSHand2", "FPS_axe", "FPS_pistol", "FPS_wheel", "IcoShoot", "IcoDropDown", "IcoBullet",
                           "CanvasBlood"})
    EXPECT_FALSE(Shown(h, name)) << name;
  EXPECT_TRUE(Shown(h, "icoDownUp"));
  EXPECT_TRUE(Shown(h, "gm_axe"));
}

TEST_F(HandTest, StunGunShowsShootButtonAndCounterUntilAnotherItemIsTaken) {
  VariblesGlobal::Ammo = 3;
  h.world().FindIncludingInactive("gm_Pistol")->SetActive(false);  // the pick-up hides its copy
  Hold("Pistol");
  EXPECT_TRUE(Shown(h, "IcoShoot"));
  EXPECT_TRUE(Shown(h, "IcoBullet"));
  EXPECT_TRUE(Shown(h, "IcoDropDown"));
  EXPECT_TRUE(Shown(h, "FPS_pistol"));
  EXPECT_TRUE(Pose("pistol"));
  EXPECT_EQ(h.Get<engine::Text>("IcoBulletText")->text, "3");

  VariblesGlobal::SelectObject = "Axe";
  h.Step();
  EXPECT_FALSE(Shown(h, "IcoShoot"));
  EXPECT_FALSE(Shown(h, "IcoBullet"));
  EXPECT_TRUE(Shown(h, "gm_Pistol"));
  ExpectNear(PositionOf("gm_Pistol"), OnTheFloorBelow(DropPoint()));
  EXPECT_EQ(CountNamed(h.world(), "SoundPut"), 1);
  h.Step();
  EXPECT_TRUE(Shown(h, "FPS_axe"));
  EXPECT_FALSE(Shown(h, "FPS_pistol"));
  EXPECT_TRUE(Pose("sawpos"));
  EXPECT_FALSE(Pose("pistol"));
}

TEST_F(HandTest, DroppedItemsLandOnTheFloorBelowTheirOffsetsFromTheDropPoint) {
  struct Case {
    const char* handName;
    const char* copy;
    engine::Vec3 offset;
  } cases[] = {
      {"Wood", "gm_wood", {0.2f, 0.24f, -1.5f}},
      {"Axe", "gm_axe", {0.6f, 0, 0}},
      {"Saw", "gm_Saw", {0, 0, -0.3f}},
      {"Molotok", "gm_molotok", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handName);
    Hold(c.handName);
    EXPECT_TRUE(Shown(h, "FPSHand2"));
    const engine::Vec3 dropPoint = DropPoint();
    LetGo();
    h.Step();
    EXPECT_TRUE(Shown(h, c.copy));
    ExpectNear(PositionOf(c.copy), OnTheFloorBelow(dropPoint + c.offset));
    h.Step();
    EXPECT_FALSE(Shown(h, "FPSHand2"));
    EXPECT_FALSE(Shown(h, "IcoDropDown"));
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
  }
}

TEST_F(HandTest, BoardIsHiddenWhileHeld) {
  Hold("Wood");
  EXPECT_FALSE(Shown(h, "gm_wood"));
  EXPECT_TRUE(Pose("wood"));
}

TEST_F(HandTest, FittedWheelIsNotPutBackAndTheSoundPlaysOnce) {
  h.world().FindIncludingInactive("gm_wheel1")->SetActive(false);
  Hold("wheel1");
  EXPECT_TRUE(Shown(h, "FPS_wheel"));
  // The car fits the wheel: its wheel appears and the hand is emptied.
  h.world().Spawn("NormalCar1_FrontLeftWheel");
  VariblesGlobal::SelectObject.clear();
  h.Step();
  EXPECT_EQ(CountNamed(h.world(), "SoundPut"), 1);
  EXPECT_FALSE(Shown(h, "gm_wheel1"));
  EXPECT_FALSE(Shown(h, "FPSHand2"));
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  h.Step(3);
  EXPECT_EQ(CountNamed(h.world(), "SoundPut"), 1);
  EXPECT_FALSE(Shown(h, "gm_wheel1"));
  EXPECT_FALSE(Shown(h, "IcoDropDown"));
}

TEST_F(HandTest, PetrolCanIsUsedUpOncePoured) {
  Hold("jerrycan");
  VariblesGlobal::carBenzin = 1;
  h.Step();
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_FALSE(Shown(h, "FPSHand2"));
}

TEST_F(HandTest, DrinkGivesTheBonusFor58SecondsOfItsSixty) {
  VariblesGlobal::BankaEnergyTime = 60.0f;
  const float start = h.world().time().time;
  float bonusEnded = -1.0f;
  while (h.world().time().time - start < 61.0f) {
    h.Step();
    if (bonusEnded < 0 && VariblesGlobal::EnergySpeed == 0.0f) bonusEnded = h.world().time().time - start;
  }
  EXPECT_NEAR(bonusEnded, 58.0f, 2.0f * h.frameTime());
  EXPECT_LE(VariblesGlobal::BankaEnergyTime, 0.0f);
  EXPECT_GT(VariblesGlobal::BankaEnergyTime, -h.frameTime() - 1e-4f);
}

TEST_F(HandTest, HeldNoteShowsTheLevelsCode) {
  VariblesGlobal::CODEnumberGenerate = "4817";
  Hold("Code");
  EXPECT_TRUE(Shown(h, "FPS_textcode"));
  EXPECT_EQ(h.Get<engine::TextMesh>("FPS_textcode")->text, "4817");
  EXPECT_TRUE(Pose("keypos"));
}

// Facing a wall (or a fence) at arm's length, an item let go lands on the
// player's side of it, not beyond where nobody could pick it up again.
TEST(HandDrop, AnItemLetGoFacingAWallStaysOnThePlayersSide) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(playertest::PlayScene(
      R"(, {"name": "Fence", "position": [0, 1, 0.7], "scale": [4, 2, 0.1], "components": [{"type": "BoxCollider"}]})")));
  h.Step(3);
  VariblesGlobal::SelectObject = "Saw";
  h.Step(2);
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  h.Step();
  engine::GameObject* saw = h.world().FindIncludingInactive("gm_Saw");
  ASSERT_TRUE(saw->activeInHierarchy());
  EXPECT_LT(saw->transform().position().z, 0.65f) << "beyond the wall at z 0.65";
  EXPECT_GT(saw->transform().position().z, 0.0f) << "in front of the player";
}

// Let go over a flight of steps, an item lies on the step below the drop
// point, not in the air across the way at head height.
TEST(HandDrop, AnItemLetGoOverStepsLiesOnTheStepBelow) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(playertest::PlayScene(
      R"(, {"name": "Step", "position": [0, 0.3, 1.6], "scale": [3, 0.6, 2], "components": [{"type": "BoxCollider"}]})")));
  h.Step(3);
  VariblesGlobal::SelectObject = "Molotok";
  h.Step(2);
  const engine::Vec3 dropPoint = h.world().FindIncludingInactive("FPSimpulse")->transform().position();
  ASSERT_GT(dropPoint.z, 0.6f) << "the drop point lies over the step";
  ASSERT_GT(dropPoint.y, 0.9f) << "at hand height";
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  h.Step();
  engine::GameObject* hammer = h.world().FindIncludingInactive("gm_molotok");
  ASSERT_TRUE(hammer->activeInHierarchy());
  ExpectNear(hammer->transform().position(), {dropPoint.x, 0.6f, dropPoint.z});
}

TEST_F(HandTest, CaughtWhileHoldingMeatPutsItBackInFrontOfThePlayer) {
  VariblesGlobal::game2_meatCoor = {9, 0, 9};
  Hold("meat");
  EXPECT_FALSE(Shown(h, "gm_meat"));
  ExpectNear(PositionOf("gm_meat"), {9, 0, 9});
  const engine::Vec3 dropPoint = DropPoint();
  LetGo();  // what a catching opponent writes
  h.Step();
  EXPECT_TRUE(Shown(h, "gm_meat"));
  ExpectNear(PositionOf("gm_meat"), OnTheFloorBelow(dropPoint));
}

// Let go where no floor lies within reach below (over water, a gorge, a hole),
// an item would be out of the player's reach for good: it goes back to where
// it was picked up.
TEST_F(HandTest, LetGoOverNoFloorTheItemGoesBackWhereItWasPickedUp) {
  const engine::Vec3 pickedUpAt = PositionOf("gm_axe");
  h.world().FindIncludingInactive("gm_axe")->SetActive(false);  // the pick-up hides its copy
  Hold("Axe");
  // at the floor's north edge, facing out over the drop
  h.Find("FPSController")->transform().SetPosition({0.0f, 0.95f, 29.7f});
  h.Step();
  ASSERT_GT(DropPoint().z, 30.0f) << "the drop point lies beyond the floor";
  LetGo();
  h.Step();
  EXPECT_TRUE(Shown(h, "gm_axe"));
  ExpectNear(PositionOf("gm_axe"), pickedUpAt);
}

TEST_F(HandTest, OverlaysFollowTheirFlags) {
  VariblesGlobal::tCanvasBlood = 1;
  VariblesGlobal::tCanvasUpDown = 1;
  h.Step();
  EXPECT_TRUE(Shown(h, "CanvasBlood"));
  EXPECT_FALSE(Shown(h, "icoDownUp"));
  VariblesGlobal::tCanvasBlood = 0;
  VariblesGlobal::tCanvasUpDown = 0;
  h.Step();
  EXPECT_FALSE(Shown(h, "CanvasBlood"));
  EXPECT_TRUE(Shown(h, "icoDownUp"));
}

TEST_F(HandTest, UnknownHandNameIsTheEmptyHand) {
  Hold("axe");  // case matters
  EXPECT_FALSE(Shown(h, "FPSHand2"));
  EXPECT_FALSE(Shown(h, "IcoDropDown"));
}

}  // namespace
