/*
 * Runs the real "infocharacter" scene, where buttons choose which character stands on the
 * turntable. The tests click the buttons and look at which objects are active, project a model's
 * feet and head to the screen to check the framing, and measure the turning speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/opponents/ChInfoMa.h"
#include "tests/harness/Harness.h"

namespace {

// Find passes over inactive objects, so false means hidden or absent; a model counts as present
// only while it is switched on.
bool Shown(harness::Harness& h, const char* name) { return h.Find(name) != nullptr; }

TEST(InfoCharacter, ShowsRidoraFirstAndTheButtonsSwitchModels) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("infocharacter"));
  h.Step(2);
  EXPECT_TRUE(Shown(h, "GrandMA"));
  EXPECT_FALSE(Shown(h, "GrandPA"));
  EXPECT_FALSE(Shown(h, "DogGrandPa"));
  EXPECT_FALSE(Shown(h, "CameraGrandMA")) << "the kill camera is off";

  h.Click("BtnDog");
  EXPECT_FALSE(Shown(h, "GrandMA"));
  EXPECT_TRUE(Shown(h, "DogGrandPa"));
  // The dog's animator uses a different flag for walking than Grandpa's "walk" below.
  EXPECT_TRUE(h.Find("DogGrandPa")->GetComponent<engine::Animator>()->GetBool("isWalking2"));

  h.Click("BtnPa");
  EXPECT_TRUE(Shown(h, "GrandPA"));
  EXPECT_FALSE(Shown(h, "DogGrandPa"));
  EXPECT_TRUE(h.Find("GrandPA")->GetComponent<engine::Animator>()->GetBool("walk"));

  EXPECT_FALSE(Shown(h, "SonCaption"));
  h.Click("BtnSon");
  EXPECT_FALSE(Shown(h, "GrandMA"));
  EXPECT_FALSE(Shown(h, "GrandPA"));
  EXPECT_FALSE(Shown(h, "DogGrandPa")) << "the fourth button has no model: all are hidden";
  ASSERT_TRUE(Shown(h, "SonCaption")) << "and the empty turntable says why";
  EXPECT_EQ(h.Get<engine::Text>("SonCaption")->text, "Coming soon");

  h.Click("BtnMa");
  EXPECT_TRUE(Shown(h, "GrandMA"));
  EXPECT_FALSE(Shown(h, "SonCaption"));
}

// The tallest of them, Grandpa with his cap, stands whole in the picture,
// clear of the top edge, and his feet above the row of buttons.
TEST(InfoCharacter, GrandpaIsFramedWhole) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("infocharacter"));
  h.Step(2);
  h.Click("BtnPa");
  auto* camera = h.Find("Main Camera")->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const engine::Vec2 screen{1280, 720};
  const engine::Vec3 feet = h.Find("GrandPA")->transform().position();
  // Takes 2 units above his feet as the top of the cap. Screen y grows upwards, so on a 720-pixel
  // picture the cap must stay below 648 and the feet above 180.
  const engine::Vec3 capTop = camera->WorldToScreenPoint(feet + engine::Vec3{0, 2.0f, 0}, screen);
  const engine::Vec3 soles = camera->WorldToScreenPoint(feet, screen);
  EXPECT_LT(capTop.y, screen.y * 0.9f) << "the cap touches the top edge";
  EXPECT_GT(soles.y, 180.0f) << "the feet are behind the buttons";
}

TEST(InfoCharacter, ModelTurnsFortyDegreesASecond) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("infocharacter"));
  h.Step();
  auto* ma = h.Get<game::ChInfoMa>("GrandMA");
  ASSERT_NE(ma, nullptr);
  const float before = ma->Yrot;
  h.StepSeconds(2.0f);
  EXPECT_NEAR(ma->Yrot - before, 80.0f, 1.0f);
  // Yrot keeps growing past a full turn while the transform reports an angle within one, so 370
  // has to be compared as 10.
  EXPECT_NEAR(h.Find("GrandMA")->transform().eulerAngles().y, std::fmod(ma->Yrot, 360.0f), 0.05f);
}

}  // namespace
