#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Animator.h"
#include "game/opponents/ChInfoMa.h"
#include "tests/harness/Harness.h"

namespace {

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
  EXPECT_TRUE(h.Find("DogGrandPa")->GetComponent<engine::Animator>()->GetBool("isWalking2"));

  h.Click("BtnPa");
  EXPECT_TRUE(Shown(h, "GrandPA"));
  EXPECT_FALSE(Shown(h, "DogGrandPa"));
  EXPECT_TRUE(h.Find("GrandPA")->GetComponent<engine::Animator>()->GetBool("walk"));

  h.Click("BtnSon");
  EXPECT_FALSE(Shown(h, "GrandMA"));
  EXPECT_FALSE(Shown(h, "GrandPA"));
  EXPECT_FALSE(Shown(h, "DogGrandPa")) << "the fourth button has no model: all are hidden";

  h.Click("BtnMa");
  EXPECT_TRUE(Shown(h, "GrandMA"));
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
  EXPECT_NEAR(h.Find("GrandMA")->transform().eulerAngles().y, std::fmod(ma->Yrot, 360.0f), 0.05f);
}

}  // namespace
