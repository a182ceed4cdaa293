/*
 * Checks the rules that turn a press and a release into a pickup, and what a pickup then changes.
 * A press counts only within reach, and the release is judged again by distance, by time held and,
 * for some items, by whether the drop button is selected. Tests drive these stages separately
 * through Press, Step and Release, or together through Tap, and read the result from SelectObject,
 * the counters and the hint. Parameterised tables cover the limits, while single tests cover meat,
 * gun parts, drinks, batteries and the stun gun.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Pistol.h"
#include "game/world/meatbig.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::VariblesGlobal;
using worldtest::Item;
using worldtest::Plain;

using Pickups = worldtest::WorldTest;

// One row of the table. The two distances are the player's x position at press and at release;
// with the item at the origin they equal the distance in metres.
struct TapCase {
  const char* label;
  const char* type;
  float pressDistance;
  float releaseDistance;
  float holdSeconds;
  const char* handAfter;  // "" = not taken
};

class TapRule : public worldtest::WorldTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRule, TakesTheItemOnlyWithinReachAndTime) {
  const TapCase& c = GetParam();
  ASSERT_TRUE(Load(Item("gm_item", c.type), {c.pressDistance, 0, 0}));
  h.Press("gm_item");
  // Time passes before the player moves, so the whole hold happens at the press distance and only
  // the release sees the new one.
  h.StepSeconds(c.holdSeconds);
  MovePlayer({c.releaseDistance, 0, 0});
  h.Release();
  h.Step();
  EXPECT_EQ(VariblesGlobal::SelectObject, c.handAfter);
  bool taken = std::string(c.handAfter) != "";
  // A taken item normally disappears from the level, but WoodGM and meat stay active even after
  // they are in the hand.
  bool hides = std::string(c.type) != "WoodGM" && std::string(c.type) != "meat";
  EXPECT_EQ(Any("gm_item")->activeSelf(), !(taken && hides));
}

// The limits are tested on both sides: 3.0 m and 0.3 s are accepted, 3.01 m and 0.31 s are not.
// Axe ignores the hold time but not the distance, and WoodGM reaches 5 m. The hand may receive
// another name than the type, as with tabcode and "Code".
INSTANTIATE_TEST_SUITE_P(
    Items, TapRule,
    ::testing::Values(TapCase{"AtReachAtTimeLimit", "Saw", 3.0f, 3.0f, 0.3f, "Saw"},
                      TapCase{"PressBeyondReach", "Saw", 3.01f, 3.0f, 0.1f, ""},
                      TapCase{"ReleaseBeyondReach", "Saw", 3.0f, 3.01f, 0.1f, ""},
                      TapCase{"WalkedOutOfReach", "Knife", 2.0f, 6.0f, 0.1f, ""},
                      TapCase{"HeldTooLong", "Saw", 3.0f, 3.0f, 0.31f, ""},
                      TapCase{"LongPressOnOtherItem", "KeyRed", 1.0f, 1.0f, 2.0f, ""},
                      TapCase{"LongPressOnAxe", "Axe", 1.0f, 1.0f, 2.0f, "Axe"},
                      TapCase{"AxeBeyondReach", "Axe", 3.01f, 3.01f, 2.0f, ""},
                      TapCase{"BoardFromFiveMetres", "WoodGM", 5.0f, 5.0f, 0.1f, "Wood"},
                      TapCase{"BoardBeyondFive", "WoodGM", 5.01f, 5.0f, 0.1f, ""},
                      TapCase{"CodeNote", "tabcode", 1.0f, 1.0f, 0.1f, "Code"},
                      TapCase{"Meat", "meat", 1.0f, 1.0f, 0.1f, "meat"}),
    [](const auto& param) { return std::string(param.param.label); });

// A drop button under a canvas; a touch on it selects it.
std::string DropButton() {
  // The HUD anchors run from 0 to 1 with no extra size, so it fills its parent, and the button is
  // a 200 by 200 area inside it.
  return R"({"name": "HUD", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "sizeDelta": [0, 0]}, {"type": "Canvas", "sortingOrder": 5}],
    "children": [{"name": "IcoDropDown", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
      {"type": "Image", "color": "#ffffff"}, {"type": "Button"}]}]})";
}

// Pairs an item type with whether it refuses to be taken while the drop button is selected.
class DropGuard : public worldtest::WorldTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// One touch that lands on the drop button and on the item behind it.
TEST_P(DropGuard, ReleaseOverTheDropButtonSparesGuardedItems) {
  auto [type, guarded] = GetParam();
  ASSERT_TRUE(Load(Item("gm_item", type) + "," + DropButton(), {1, 0, 0}));
  VariblesGlobal::SelectObject = "Crowbar";
  h.Press("gm_item");
  // The click falls between press and release, so the button is the selected object at the moment
  // the item decides. The Crowbar already in the hand shows whether the item was taken.
  h.Click("IcoDropDown");
  h.Release();
  h.Step();
  if (guarded)
    EXPECT_EQ(VariblesGlobal::SelectObject, "Crowbar") << type << " must not be taken through the drop button";
  else
    EXPECT_EQ(VariblesGlobal::SelectObject, type);
}

// For these types the name put into the hand equals the type name, which the unguarded branch
// relies on when it compares the two.
INSTANTIATE_TEST_SUITE_P(Items, DropGuard,
                         ::testing::Values(std::make_pair("Knife", true), std::make_pair("KeyDark", true),
                                           std::make_pair("Saw", false), std::make_pair("Molotok", false)),
                         [](const auto& param) { return std::string(param.param.first); });

TEST_F(Pickups, GuardedItemIsTakenWhenTheDropButtonIsNotUnderTheFinger) {
  ASSERT_TRUE(Load(Item("gm_item", "Knife") + "," + DropButton(), {1, 0, 0}));
  h.Click("IcoDropDown");  // an earlier, separate tap on the drop button
  h.Step(40);
  h.Press("gm_item");
  // The earlier click may have left the button selected. Clearing the selection before the release
  // shows that the guard looks at the current selection, not at past clicks.
  h.world().GetSystem<engine::EventSystem>().SetSelectedGameObject(nullptr);
  h.Release();
  h.Step();
  EXPECT_EQ(VariblesGlobal::SelectObject, "Knife");
}

class MeatTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The big piece hangs at height 2, level with the player and 1 m away. The small piece is
    // parked far off at (10, 0, 10), so a cut is visible as a change of its position.
    ASSERT_TRUE(Load(Item("MeatBig", "meatbig", {0, 2, 0}) + "," + Item("gm_meat", "meat", {10, 0, 10}), {1, 2, 0}));
  }
};

TEST_F(MeatTest, WithoutKnifeSaysSoAndStaysSilent) {
  h.Tap("MeatBig");
  EXPECT_EQ(Hint(), "Need a knife to cut.");
  EXPECT_FALSE(Exists("SoundPut"));
  EXPECT_EQ(Any("gm_meat")->transform().position(), (engine::Vec3{10, 0, 10}));
}

TEST_F(MeatTest, WithKnifeCutsAPieceBelowEveryTime) {
  VariblesGlobal::SelectObject = "Knife";
  h.Tap("MeatBig");
  EXPECT_TRUE(Exists("SoundPut"));
  // The cut moves the existing piece to 1 m below the big one: 2 - 1 = 1.
  EXPECT_EQ(Any("gm_meat")->transform().position(), (engine::Vec3{0, 1, 0}));
  // Moved away again, because otherwise the piece would already lie at the expected spot and a
  // second cut that did nothing would pass.
  Any("gm_meat")->transform().SetPosition({5, 0, 5});
  h.StepSeconds(0.5f);
  h.Tap("MeatBig");
  EXPECT_EQ(Any("gm_meat")->transform().position(), (engine::Vec3{0, 1, 0}));
  EXPECT_EQ(VariblesGlobal::SelectObject, "Knife") << "the knife stays in the hand";
}

TEST_F(MeatTest, RefusedPressKeepsThePressTimeAndActsOnNothing) {
  auto* meat = h.Get<game::meatbig>("MeatBig");
  VariblesGlobal::SelectObject = "Knife";
  h.Tap("MeatBig");
  float accepted = meat->clickTime;
  Any("gm_meat")->transform().SetPosition({5, 0, 5});
  // After this second the accepted press is older than the 0.3 s limit. As the refused press
  // leaves clickTime alone, its release measures from the old time and is too late to cut.
  h.StepSeconds(1.0f);
  ClearHint();
  VariblesGlobal::SelectObject = "";
  h.Tap("MeatBig");
  EXPECT_EQ(meat->clickTime, accepted);
  EXPECT_EQ(Hint(), "Need a knife to cut.");
  EXPECT_EQ(Any("gm_meat")->transform().position(), (engine::Vec3{5, 0, 5}));
}

// A refused first press right at the start of a level must not be taken for a tap.
TEST_F(Pickups, ReleaseWithoutAnyAcceptedPressDoesNothing) {
  // Load() steps only one frame of 0.01 s. If the press time simply started at 0, a release this
  // early would seem to be within 0.3 s of a press.
  ASSERT_TRUE(Load(Item("MeatBig", "meatbig") + "," + Item("gm_meat", "meat", {10, 0, 10}), {1, 0, 0}));
  h.Press("MeatBig");  // no knife: refused, at a game time under 0.3 s
  // The knife arrives only after the refused press, so at the release nothing but the lack of an
  // accepted press can prevent the cut.
  VariblesGlobal::SelectObject = "Knife";
  h.Release();
  h.Step();
  EXPECT_FALSE(Exists("SoundPut"));
}

TEST_F(Pickups, StunGunPartsSayFirstThenSecondThenNothing) {
  ASSERT_TRUE(Load(Item("Part1", "PartPistol", {0, 0, 0}) + "," + Item("Part2", "PartPistol", {0, 0, 2}) + "," +
                   Item("Part3", "PartPistol", {0, 0, -2}), {1, 0, 0}));
  const char* expected[] = {"You found the first part of the stun gun.",
                            "You found the second part of the stun gun. Assemble it it on the workbench.", ""};
  const char* parts[] = {"Part1", "Part2", "Part3"};
  // The third part is still counted and removed, but it has no message. Clearing the hint after
  // each part keeps the second message from being read as the third.
  for (int i = 0; i < 3; ++i) {
    h.Tap(parts[i]);
    EXPECT_EQ(Hint(), expected[i]) << parts[i];
    EXPECT_EQ(VariblesGlobal::PartPistol, i + 1);
    EXPECT_FALSE(Exists(parts[i])) << "a part is used up";
    ClearHint();
  }
}

TEST_F(Pickups, EnergyDrinkIconIsCreatedOnce) {
  ASSERT_TRUE(Load(Item("Can1", "BankaEnergy", {0, 0, 0}) + "," + Item("Can2", "BankaEnergy", {0, 0, 2}), {1, 0, 0}));
  h.Tap("Can1");
  EXPECT_EQ(Hint(), "You found an energy drink. Drink increases the speed.");
  // The first can creates the icon under the canvas; the second only raises the counter, so the
  // text shows 2 while the icon count stays 1.
  EXPECT_EQ(Count("IcoBankaEnergy"), 1);
  EXPECT_EQ(h.Find("IcoBankaEnergy")->transform().parent(), &h.Find("Canvas")->transform());
  h.Tap("Can2");
  EXPECT_EQ(Count("IcoBankaEnergy"), 1);
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 2);
  auto* counter = h.Find("TextBankaEnergy");
  ASSERT_NE(counter, nullptr) << "the icon carries the counter text";
  EXPECT_EQ(counter->GetComponent<engine::Text>()->text, "2");
}

TEST_F(Pickups, BatteryCountsAmmunitionEvenWithoutItsCounterText) {
  // The level holds no text object for the ammunition count, so the pickup must cope without one
  // and still count, show its hint and use up the battery.
  ASSERT_TRUE(Load(Item("Bat", "Battery"), {1, 0, 0}));
  h.Tap("Bat");
  EXPECT_EQ(VariblesGlobal::Ammo, 1);
  EXPECT_EQ(Hint(), "You picked up the stun gun ammunition.");
  EXPECT_FALSE(Exists("Bat"));
}

TEST_F(Pickups, StunGunExplainsItselfOnlyTheFirstTime) {
  ASSERT_TRUE(Load(Item("gm_Pistol", "Pistol"), {1, 0, 0}));
  h.Tap("gm_Pistol");
  EXPECT_EQ(VariblesGlobal::SelectObject, "Pistol");
  EXPECT_EQ(Hint(), "You picked up the stun gun. It can knock a man out for a short time.");
  ClearHint();
  VariblesGlobal::SelectObject = "";
  // Taking the gun deactivated it. Switching the same object on again keeps its component and
  // StateText, which is why the second pickup gives no explanation.
  Any("gm_Pistol")->SetActive(true);  // dropped back into the world
  h.Step();
  h.Tap("gm_Pistol");
  EXPECT_EQ(VariblesGlobal::SelectObject, "Pistol");
  EXPECT_EQ(Hint(), "");
  EXPECT_EQ(h.Get<game::Pistol>("gm_Pistol")->StateText, 1);
}

}  // namespace
