/*
 * Checks the line of text that names what a tap at the crosshair would take, and the glow on that
 * object. The scene tests put a saw at a chosen distance on the camera's axis, step a frame and
 * read both, since text and glow have to come and go together. The last test asks for the wording
 * directly, by language and input device.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/TapPrompt.h"
#include "game/world/Tappable.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using engine::Vec3;
using game::VariblesGlobal;

// The real player and HUD, and a saw lying on a dark table straight ahead of
// the camera. The pointer is locked, as when playing with mouse and keyboard.
class TapPromptTest : public ::testing::Test {
 protected:
  // The play scene leaves the pointer free (lockCursor is false), so it is locked by hand once the
  // player has run a few frames.
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene(R"(,
      {"prefab": "Props/gm_Saw", "name": "SawOnTable", "position": [0, 0, 40]})")));
    h.Step(3);
    h.world().GetSystem<engine::InputSystem>().SetPointerLocked(true);
    camera_ = engine::Camera::Active(h.world());
    ASSERT_NE(camera_, nullptr);
  }
  // The saw `metres` ahead of the camera, its collider on the crosshair ray.
  void SawAhead(float metres) {
    const Vec3 eye = camera_->transform().position();
    const Vec3 ahead = camera_->transform().forward() * metres;
    h.Find("SawOnTable")->transform().SetPosition(eye + ahead - Vec3{0, 0.04f, 0});
    h.Step();
  }
  std::string Prompt() { return h.Get<engine::Text>("TapPrompt")->text; }
  // One lit renderer is enough for a glow. Inactive objects are searched too, so the saw can still
  // be asked after a tap has put it away.
  bool SawGlows() {
    for (auto* r : h.world().FindIncludingInactive("SawOnTable")->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (!(r->highlight == engine::Color::Black())) return true;
    return false;
  }

  harness::Harness h;
  engine::Camera* camera_ = nullptr;
};

TEST_F(TapPromptTest, NamesAndLightsWhatATapWouldTakeOnlyWithinReach) {
  SawAhead(2.0f);
  EXPECT_EQ(Prompt(), "Saw — E / click");
  EXPECT_TRUE(SawGlows());

  SawAhead(3.6f);  // the player is more than the saw's 3 m away
  EXPECT_EQ(Prompt(), "");
  EXPECT_FALSE(SawGlows()) << "the glow goes with the prompt";

  VariblesGlobal::PlayerHide = 1;
  SawAhead(2.0f);
  EXPECT_EQ(Prompt(), "") << "nothing is offered while hidden";
  // The saw has not moved, so the prompt's return is due to this flag alone.
  VariblesGlobal::PlayerHide = 0;
  h.Step();
  EXPECT_EQ(Prompt(), "Saw — E / click");

  h.world().GetSystem<engine::InputSystem>().SetPointerLocked(false);
  h.Step();
  EXPECT_EQ(Prompt(), "") << "a free pointer does not tap at the crosshair";
}

TEST_F(TapPromptTest, TakingTheThingClearsItsGlow) {
  SawAhead(2.0f);
  ASSERT_TRUE(SawGlows());
  h.Tap("SawOnTable");
  // The pickup and the prompt's update get two frames to take effect.
  h.Step(2);
  EXPECT_EQ(VariblesGlobal::SelectObject, "Saw");
  EXPECT_EQ(Prompt(), "");
  EXPECT_FALSE(SawGlows()) << "a world copy put back later must not glow";
}

// A gamepad swaps the key and click for its button name. A language without a table of its own
// falls back to English.
TEST(TapPromptText, IsInThePlayersLanguage) {
  struct Case {
    const char* language;
    bool gamepad;
    const char* prompt;
  };
  const Case cases[] = {
      {"English", false, "Saw — E / click"},
      {"German", false, "Säge — E / Klick"},
      {"Russian", true, "Пила — A"},
      {"French", false, "Saw — E / click"},  // no table: English
  };
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [{"prefab": "Props/gm_Saw", "name": "gm_Saw"}]})"));
  auto* saw = h.Find("gm_Saw")->GetComponent<game::Tappable>();
  ASSERT_NE(saw, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is read at each call, so one saw serves every row.
    VariblesGlobal::SelectLanguage = c.language;
    EXPECT_EQ(game::TapPrompt::PromptText(*saw, c.gamepad), c.prompt);
  }
}

}  // namespace
