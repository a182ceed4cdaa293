/*
 * Drives the on-screen controls by clicking them by name, then checks both the VariblesGlobal
 * fields they change and the objects that appear or vanish. It covers shooting, dropping the held
 * item, crouching and standing, drinking, and the pulsing camera icon. Tests that need an item
 * call Hold first, because the shoot and drop buttons are shown only while a suitable item is in
 * the hand.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/IcoCamera.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::VariblesGlobal;
using playertest::CountNamed;
using playertest::Shown;

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene()));
    h.Step(10);
  }
  // Two frames are needed when an item is already held: the hand puts the old one down in the
  // first and shows the new one in the second.
  void Hold(const char* handName) {
    VariblesGlobal::SelectObject = handName;
    h.Step(2);
  }
  std::string Counter() { return h.Get<engine::Text>("IcoBulletText")->text; }
  harness::Harness h;
};

TEST_F(HudTest, ShotSpendsAChargeAndFiresAlongTheView) {
  Hold("Pistol");
  VariblesGlobal::Ammo = 1;
  h.Click("IcoShoot");
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
  EXPECT_EQ(Counter(), "0");
  engine::GameObject* bullet = h.world().FindWithTag("bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(CountNamed(h.world(), "electricsound"), 1);
  const engine::Vec3 start = bullet->transform().position();
  // The aim is read before the bullet flies on, so the flight is compared with the view at the
  // time of the shot. Projecting the path onto this unit vector gives metres along the view, and
  // sideways drift adds nothing.
  const engine::Vec3 aim = h.Find("FirstPersonCharacter")->transform().forward();
  h.Step(5);
  const engine::Vec3 flown = bullet->transform().position() - start;
  EXPECT_GT(engine::Dot(flown, aim), 0.5f);  // metres along the view in 5 frames
  EXPECT_EQ(h.Find("infobox"), nullptr);

  // No charge left: the message, nothing fired.
  h.Click("IcoShoot");
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
  EXPECT_NE(h.Find("infobox"), nullptr);
  EXPECT_EQ(VariblesGlobal::infoboxText, "No more bullets.");
}

// The bullet must exist before the wait, otherwise finding none after 5 seconds would prove
// nothing.
TEST_F(HudTest, BulletRemovesItselfAfterItsLifetime) {
  Hold("Pistol");
  VariblesGlobal::Ammo = 1;
  h.Click("IcoShoot");
  ASSERT_NE(h.world().FindWithTag("bullet"), nullptr);
  h.StepSeconds(5.0f);
  EXPECT_EQ(h.world().FindWithTag("bullet"), nullptr);
}

// Being hidden outranks both outcomes of a click: with one charge nothing is spent or fired, and
// with none the "No more bullets." message stays away.
TEST_F(HudTest, HiddenPlayerCannotShootAndHearsNothing) {
  Hold("Pistol");
  VariblesGlobal::Ammo = 1;
  VariblesGlobal::PlayerHide = 1;
  h.Click("IcoShoot");
  EXPECT_EQ(VariblesGlobal::Ammo, 1);
  EXPECT_EQ(h.world().FindWithTag("bullet"), nullptr);
  EXPECT_EQ(h.Find("infobox"), nullptr);
  VariblesGlobal::Ammo = 0;
  h.Click("IcoShoot");
  EXPECT_EQ(h.Find("infobox"), nullptr);
}

TEST_F(HudTest, DropButtonEmptiesTheHandWithThePutDownSoundTwice) {
  Hold("Axe");
  ASSERT_TRUE(Shown(h, "IcoDropDown"));
  h.Click("IcoDropDown");  // the button's sound; the hand's follows in the next frame
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  h.Step();
  // Both sounds are counted as live objects, so the first must outlast the extra frame for the
  // count to reach 2.
  EXPECT_EQ(CountNamed(h.world(), "SoundPut"), 2);
  EXPECT_TRUE(Shown(h, "gm_axe"));
  EXPECT_FALSE(Shown(h, "IcoDropDown"));
  EXPECT_FALSE(Shown(h, "FPSHand2"));
}

// Each click swaps the two buttons, flips PositionUP and resizes the capsule between 1.8 and 0.2.
// The drop point has to follow, since dropped items are placed from it.
TEST_F(HudTest, CrouchAndStandSwitchPostureCapsuleAndDropPoint) {
  auto* cc = h.Get<engine::CharacterController>("FPSController");
  auto dropY = [&] { return h.world().FindIncludingInactive("FPSimpulse")->transform().position().y; };
  EXPECT_TRUE(VariblesGlobal::PositionUP);
  EXPECT_TRUE(Shown(h, "IcoDown"));
  EXPECT_FALSE(Shown(h, "IcoUp"));

  const float standingDrop = dropY();
  h.Click("IcoDown");
  EXPECT_FALSE(VariblesGlobal::PositionUP);
  EXPECT_TRUE(Shown(h, "IcoUp"));
  EXPECT_FALSE(Shown(h, "IcoDown"));
  EXPECT_FLOAT_EQ(cc->height, 0.2f);
  h.StepSeconds(1.0f);  // the smaller capsule settles on the floor
  const float crouchedBody = h.Find("FPSController")->transform().position().y;
  const float crouchedDrop = dropY();

  h.Click("IcoUp");
  EXPECT_TRUE(VariblesGlobal::PositionUP);
  EXPECT_TRUE(Shown(h, "IcoDown"));
  EXPECT_FALSE(Shown(h, "IcoUp"));
  EXPECT_FLOAT_EQ(cc->height, 1.8f);
  // Lifted by a metre (nothing tests for room above), then falls back.
  EXPECT_GT(h.Find("FPSController")->transform().position().y, crouchedBody + 0.8f);
  // Standing up raises the body by 1 m but lowers the drop point by 0.7 m relative to the body, so
  // its net rise is 0.3 m, give or take 0.1 for the fall that has already begun.
  EXPECT_NEAR(dropY() - crouchedDrop, 1.0f - 0.7f, 0.1f);
  h.StepSeconds(1.5f);
  EXPECT_NEAR(dropY(), standingDrop, 0.1f);
}

TEST_F(HudTest, DrinkingTheLastCanRemovesTheButtonAndRepeatsAreIgnored) {
  VariblesGlobal::BankaEnergy = 2;
  engine::GameObject* canvas = h.Find("Canvas");
  h.world().Instantiate("UI/IcoBankaEnergy", &canvas->transform(), false);
  h.Step(2);
  EXPECT_EQ(h.Get<engine::Text>("TextBankaEnergy")->text, "2");
  h.Click("IcoBankaEnergy");
  // The small tolerance allows for the time that has already run off the sixty seconds within the
  // click.
  EXPECT_NEAR(VariblesGlobal::BankaEnergyTime, 60.0f, 0.05f);
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 1);
  EXPECT_EQ(CountNamed(h.world(), "SoundDrink"), 1);
  h.Click("IcoBankaEnergy");  // still working: ignored
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 1);

  // Ending the effect by hand replaces a minute of stepping and lets the next click count. That
  // click takes the last can, so the button goes too.
  VariblesGlobal::BankaEnergyTime = 0.0f;
  h.Click("IcoBankaEnergy");
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 0);
  EXPECT_EQ(h.Find("IcoBankaEnergy"), nullptr);
  EXPECT_GT(VariblesGlobal::BankaEnergyTime, 59.0f);
}

TEST_F(HudTest, CameraWarningPulsesBetween140And180) {
  engine::GameObject* canvas = h.Find("Canvas");
  engine::GameObject* icon = h.world().Spawn("IcoCamera", &canvas->transform());
  icon->AddComponent<engine::RectTransform>();
  auto* pulse = icon->AddComponent<game::IcoCamera>();
  // The starting values lie far outside the range, so the first sample replaces both.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 60 * 4; ++i) {
    h.Step();
    low = std::min(low, pulse->Size);
    high = std::max(high, pulse->Size);
  }
  EXPECT_NEAR(low, 140.0f, 1.5f);
  EXPECT_NEAR(high, 180.0f, 1.5f);
  // The width shown trails Size by one SizePlus: with Size at 160 and SizePlus at 1, the icon is
  // 159 wide.
  EXPECT_NEAR(icon->GetComponent<engine::RectTransform>()->sizeDelta.x, pulse->Size - pulse->SizePlus, 1e-3f);
}

}  // namespace
