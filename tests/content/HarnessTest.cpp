/*
 * Checks the two routes by which the harness presses things: a tap travels through the world and
 * stops at the first collider in its way, while a click goes through the interface to a button's
 * onClick list. Both tests load the same small JSON scene, where a component defined here counts
 * what reaches it.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Methods.h"
#include "tests/harness/Harness.h"

namespace {

struct PressCounter : engine::Behaviour {
  int downs = 0, ups = 0, clicks = 0;
  std::string lastArgument;
  void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
  void OnPointerUp(const engine::PointerEvent&) override { ++ups; }
  void Clicked(std::string argument) {
    ++clicks;
    lastArgument = std::move(argument);
  }
};
// The scene text names the type and its method as strings, so both registrations must match the
// spelling used there.
ENGINE_REGISTER_COMPONENT(PressCounter, nullptr);
ENGINE_REGISTER_METHOD(PressCounter, Clicked);

// From Cam, the line to Target's centre is at x = 2.9 when it reaches the wall's near face (z =
// -0.1), well clear of the wall's edge at x = 0.5.
constexpr const char* kFixture = R"({"objects": [
  {"name": "Cam", "position": [0, 1.5, -3], "components": [{"type": "Camera"}]},
  {"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]},
  {"name": "Target", "position": [3, 1.5, 0],
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "PressCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Ok", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 80]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Target", "component": "PressCounter", "method": "Clicked", "argument": "yes"}]}]}]}
]})";

TEST(HarnessTest, TapsGoThroughTheWorldPointerAndClicksThroughTheInterface) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(kFixture));
  h.Step();
  auto* counter = h.Get<PressCounter>("Target");
  ASSERT_NE(counter, nullptr);
  h.Tap("Target");
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);

  // With the wall in the way, the press lands on the wall instead.
  h.world().Find("Cam")->transform().SetPosition({0, 1.5f, -3});
  // Straight behind the wall now: the same line stays at x = 0 and meets the wall at z = -0.1,
  // long before Target's near face at z = 2.5.
  h.world().Find("Target")->transform().SetPosition({0, 1.5f, 3});
  h.Step();
  h.Tap("Target");
  // Still the one press from the first tap; the counter is never reset.
  EXPECT_EQ(counter->downs, 1);

  // The wall does not matter here, since onClick reaches Target by name and not by a ray.
  h.Click("Ok");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->lastArgument, "yes");
  EXPECT_EQ(h.world().activeSceneName(), "fixture");
}

// A crosshair tap (pointer locked) is a press on no widget: it clears the
// selection, so a button pressed earlier no longer counts as under the pointer.
TEST(HarnessTest, ACrosshairTapClearsTheSelectedButton) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(kFixture));
  h.Step();
  h.Click("Ok");
  auto& events = engine::EventSystem::Get(h.world());
  // Without a selection at this point, the null check at the end would prove nothing.
  ASSERT_NE(events.currentSelectedGameObject(), nullptr);
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetPointerLocked(true);
  // Press and release each get their own step, so the key is seen down in one frame and up in the
  // next.
  input.SetKey(engine::Key::E, true);
  h.Step();
  input.SetKey(engine::Key::E, false);
  h.Step();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  EXPECT_FALSE(events.IsPointerOverGameObject());
}

}  // namespace
