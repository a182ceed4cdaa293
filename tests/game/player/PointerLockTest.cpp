// The desktop pointer lock in a level: however the pointer was freed (Tab, an
// advert or a menu letting it go), a click in the world takes it again, and a
// click on the interface leaves it free. (Escape opens the pause menu, whose
// panel covers the world.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

struct FreeCase {
  const char* name;
  std::function<void(harness::Harness&)> free;
};

void PressKey(harness::Harness& h, engine::Key key) {
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetKey(key, true);
  h.Step();
  input.SetKey(key, false);
  h.Step();
}

void ClickAt(harness::Harness& h, engine::Vec2 at) {
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetMousePosition(at);
  input.SetMouseButton(0, true);
  h.Step();
  input.SetMouseButton(0, false);
  h.Step();
}

class PointerLock : public ::testing::TestWithParam<FreeCase> {
 protected:
  void SetUp() override {
    std::string scene = playertest::PlayScene();
    const std::string off = "\"lockCursor\": false";
    scene.replace(scene.find(off), off.size(), "\"lockCursor\": true");
    ASSERT_TRUE(h.LoadJson(scene));
    h.Step(5);
    ASSERT_TRUE(input().pointerLocked()) << "the level takes the pointer";
    GetParam().free(h);
    ASSERT_FALSE(input().pointerLocked());
  }
  engine::InputSystem& input() { return h.world().GetSystem<engine::InputSystem>(); }
  harness::Harness h;
};

TEST_P(PointerLock, AClickInTheWorldTakesItAgain) {
  const engine::Vec2 screen = h.world().GetSystem<engine::UiSystem>().screenSize();
  ClickAt(h, {screen.x * 0.3f, screen.y * 0.6f});  // the look area, off the crosshair
  EXPECT_TRUE(input().pointerLocked());
}

TEST_P(PointerLock, AClickOnAButtonLeavesItFree) {
  engine::Vec2 crouch{};
  engine::GameObject* button = h.Find("IcoDown");
  ASSERT_TRUE(button && engine::EventSystem::Get(h.world()).ScreenPointOf(*button, crouch));
  ClickAt(h, crouch);
  EXPECT_FALSE(input().pointerLocked());
}

INSTANTIATE_TEST_SUITE_P(
    FreedBy, PointerLock,
    ::testing::Values(FreeCase{"Tab", [](harness::Harness& h) { PressKey(h, engine::Key::Tab); }},
                      FreeCase{"TheGame",
                               [](harness::Harness& h) {
                                 h.world().GetSystem<engine::InputSystem>().SetPointerLocked(false);
                                 h.Step(2);
                               }}),
    [](const ::testing::TestParamInfo<FreeCase>& p) { return std::string(p.param.name); });

}  // namespace
