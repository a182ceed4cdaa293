/*
 * Drives buttons, joysticks, touch fields, key bindings and GUI labels with simulated input and
 * checks what reaches the scripts. Tests set touches, keys or mouse state through input() and then
 * Step() the world so that the widgets act on it. MenuProbe, registered by name, records the calls
 * that arrive.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Methods.h"
#include "engine/ui/TouchField.h"

namespace uitest {

// A script with operations for buttons to call.
class MenuProbe : public engine::Behaviour {
 public:
  int starts = 0;
  int chapter = 0;
  std::string said;
  int downs = 0, ups = 0;
  // The three operations cover a call without an argument, with a number and with a string.
  // Content writes arguments as text, so "2" must arrive in Chapter() as the number 2.
  void StartGame() { ++starts; }
  void Chapter(int n) { chapter = n; }
  void Say(const std::string& s) { said = s; }
  void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
  void OnPointerUp(const engine::PointerEvent&) override { ++ups; }
};
// Bindings name the component and its methods as strings. These registrations are what lets a
// click find them.
ENGINE_REGISTER_COMPONENT(MenuProbe, nullptr);
ENGINE_REGISTER_METHOD(MenuProbe, StartGame);
ENGINE_REGISTER_METHOD(MenuProbe, Chapter);
ENGINE_REGISTER_METHOD(MenuProbe, Say);

class GuiProbe : public engine::Behaviour {
 public:
  void OnGUI() override { engine::Gui::Label({10, 10, 400, 100}, "FPS Min:60 Max:60", 30, engine::Color::White()); }
};

}  // namespace uitest

namespace {

using uitest::MenuProbe;

class WidgetTest : public uitest::UiFixture {
 protected:
  // Press and release get a step each, so the finger is seen down for one frame before it lifts.
  void Tap(engine::Vec2 p, int id = 0) {
    input().PressTouch(id, p);
    Step();
    input().ReleaseTouch(id);
    Step();
  }
};

TEST_F(WidgetTest, ContentBoundButtonTapCallsItsOperationAndBecomesSelected) {
  // One click runs three bindings: two name target, component and method, the third gives a target
  // name without a component. The caption's anchors stretch it over the whole button, so it lies
  // above the button wherever the finger lands.
  const char* scene = R"({"objects": [
    {"name": "Menu", "components": [{"type": "MenuProbe"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "StartButton", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image", "sprite": "rounded"},
        {"type": "Button", "onClick": [
          {"target": "Menu", "component": "MenuProbe", "method": "StartGame"},
          {"target": "Menu", "component": "MenuProbe", "method": "Chapter", "argument": "2"},
          {"targetName": "Menu", "method": "Say", "argument": "hello"}]}],
       "children": [{"name": "Caption", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "START"}]}]}]}]})";
  engine::ContentLoader loader(RIDORA_SOURCE_CONTENT_DIR);
  std::string error;
  auto prepared = loader.PrepareSceneText(scene, "buttons", error);
  ASSERT_TRUE(prepared) << error;
  // The scene brings its own canvas, so the fixture's is removed first; canvas_ and Widget()
  // without a parent must not be used after this.
  world_.DestroyImmediate(canvas_);
  for (auto* root : loader.BuildScene(world_, *prepared)) world_.Register(root);
  Step();

  auto* menu = world_.Find("Menu")->GetComponent<MenuProbe>();
  engine::GameObject* button = world_.Find("StartButton");
  engine::Vec2 centre;
  ASSERT_TRUE(events().ScreenPointOf(*button, centre));
  input().PressTouch(0, centre + engine::Vec2{0, 20});  // on the caption: the press belongs to the button
  Step();
  EXPECT_EQ(menu->starts, 0);  // not before the release
  EXPECT_EQ(events().currentSelectedGameObject(), button);
  EXPECT_TRUE(events().IsPointerOverGameObject(0));
  input().ReleaseTouch(0);
  Step();
  EXPECT_EQ(menu->starts, 1);
  EXPECT_EQ(menu->chapter, 2);
  EXPECT_EQ(menu->said, "hello");

  // A press elsewhere clears the selection; a release off the button is no tap.
  Tap({20, 20});
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
  EXPECT_FALSE(events().IsPointerOverGameObject());
  input().PressTouch(1, centre);
  Step();
  // Move and release fall into the same step: the place of the release decides, even though the
  // press was on the button.
  input().MoveTouch(1, {20, 20});
  input().ReleaseTouch(1);
  Step();
  EXPECT_EQ(menu->starts, 1);
}

TEST_F(WidgetTest, MissingOperationIsReportedNotCrashed) {
  engine::GameObject* b = Widget("Broken", {100, 100});
  b->AddComponent<engine::Button>()->onClick.push_back({nullptr, "", "MenuProbe", "NoSuchThing", ""});
  // The capture has to exist before the tap, since the error is logged while the click is handled.
  engine::LogCapture captured;
  Tap({960, 540});
  EXPECT_TRUE(captured.ContainsError("NoSuchThing"));
}

TEST_F(WidgetTest, ScriptsOnWidgetsGetPressAndReleaseWhereverTheFingerIsLifted) {
  engine::GameObject* area = Widget("Area", {200, 200});
  auto* probe = area->AddComponent<MenuProbe>();
  Step();
  input().PressTouch(3, {960, 540});
  Step();
  // The finger leaves the area (860..1060 by 440..640) before it lifts. The widget that took the
  // press still gets the release, so a script can end what it began.
  input().MoveTouch(3, {5, 5});
  input().ReleaseTouch(3);
  Step();
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

TEST_F(WidgetTest, JoystickClampsDiagonalInputToLengthOne) {
  // Centre (200, 200), radius 100. The point (400, 400) gives (2, 2), which is cut to length 1
  // with its direction kept, about (0.707, 0.707); (250, 200) gives 50 / 100 = 0.5.
  engine::Rect r{100, 100, 200, 200};
  engine::Vec2 corner = engine::Joystick::InputFor({400, 400}, r, 0);  // far beyond the rim, diagonally
  EXPECT_NEAR(corner.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(corner.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(corner.y, std::sqrt(0.5f), 1e-5f);
  engine::Vec2 half = engine::Joystick::InputFor({250, 200}, r, 0);
  EXPECT_NEAR(half.x, 0.5f, 1e-5f);
  EXPECT_NEAR(half.y, 0.0f, 1e-5f);

  // Through the touch path: a finger dragged past the rim diagonally.
  engine::GameObject* stick = Widget("Fixed Joystick", {300, 300});
  auto* joystick = stick->AddComponent<engine::Joystick>();
  engine::GameObject* handle = Widget("Handle", {100, 100}, stick);
  joystick->handle = handle;
  input().PressTouch(0, {960, 540});
  Step();
  input().MoveTouch(0, {960 + 900, 540 + 900});
  Step();
  EXPECT_NEAR(joystick->Direction().Length(), 1.0f, 1e-4f);
  EXPECT_NEAR(joystick->Horizontal(), joystick->Vertical(), 1e-4f);
  // The handle stops at the rim: half the stick's 300 units times sqrt(0.5) is about 106.07,
  // though the finger is 900 away on both axes.
  EXPECT_NEAR(handle->GetComponent<engine::RectTransform>()->anchoredPosition.x, 150 * std::sqrt(0.5f), 0.01f);
  input().ReleaseTouch(0);
  Step();
  EXPECT_EQ(joystick->Direction(), engine::Vec2{});
}

TEST_F(WidgetTest, KeyboardDrivesTheJoystickWhileNoFingerHoldsIt) {
  auto* joystick = Widget("Fixed Joystick", {300, 300})->AddComponent<engine::Joystick>();
  input().SetKey(engine::Key::W, true);
  Step();
  EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-5f);
  EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-5f);
  input().SetKey(engine::Key::D, true);
  Step();
  EXPECT_NEAR(joystick->Direction().Length(), 1.0f, 1e-5f);  // diagonal, still length 1
  EXPECT_GT(joystick->Horizontal(), 0.7f);
  // W and D go up in the step in which Left goes down; a D still held would work against Left.
  input().SetKey(engine::Key::W, false);
  input().SetKey(engine::Key::D, false);
  input().SetKey(engine::Key::Left, true);
  Step();
  EXPECT_NEAR(joystick->Horizontal(), -1.0f, 1e-5f);
  input().SetKey(engine::Key::Left, false);
  Step();
  EXPECT_EQ(joystick->Direction(), engine::Vec2{});
}

TEST_F(WidgetTest, TouchFieldReportsTheDragOfItsOwnFingerPerFrame) {
  auto* field = Widget("TouchField", {960, 1080})->AddComponent<engine::TouchField>();
  input().PressTouch(2, {960, 540});
  Step();
  EXPECT_TRUE(field->Pressed());
  // A fresh press has no earlier position to measure from, so the first frame reports no drag.
  EXPECT_EQ(field->TouchDist(), engine::Vec2{});
  input().MoveTouch(2, {990, 530});
  Step();
  // The difference to the last frame's position: 990 - 960 = 30 and 530 - 540 = -10. It is not
  // summed up, so the next step without a move reports zero.
  EXPECT_EQ(field->TouchDist(), (engine::Vec2{30, -10}));
  Step();
  EXPECT_EQ(field->TouchDist(), engine::Vec2{});  // held still
  input().ReleaseTouch(2);
  Step();
  EXPECT_FALSE(field->Pressed());
}

TEST_F(WidgetTest, LockedPointerLooksWithTheMouseAndClicksTapTheWorldOnly) {
  // The field fills the screen and the button, created later, lies over its middle, so the same
  // spot can serve either of them.
  auto* field = Widget("TouchField", {1920, 1080})->AddComponent<engine::TouchField>();
  engine::GameObject* b = Widget("CentreButton", {100, 100});
  auto* probe = b->AddComponent<MenuProbe>();
  b->AddComponent<engine::Button>()->onClick.push_back({b, "", "MenuProbe", "StartGame", ""});
  input().SetKey(engine::Key::Tab, true);  // lock
  Step();
  EXPECT_TRUE(input().pointerLocked());
  // While the pointer is locked the field counts as pressed without a finger or mouse button; the
  // look pointer holds it and mouse motion arrives as its drag.
  EXPECT_TRUE(field->Pressed());
  EXPECT_EQ(field->pointerId(), engine::InputSystem::kLookPointerId);
  input().AddMouseMotion({12, -4});
  Step();
  EXPECT_EQ(field->TouchDist(), (engine::Vec2{12, -4}));
  // A click is a tap at the crosshair for the world: the button under it is not pressed.
  input().SetMouseButton(0, true);
  Step();
  input().SetMouseButton(0, false);
  Step();
  EXPECT_EQ(probe->starts, 0);
  // Unlocked, the click goes to the interface.
  input().SetKey(engine::Key::Tab, false);
  // Tab is up for a step of its own, so that the next press counts as a new one and toggles the
  // lock back.
  Step();
  input().SetKey(engine::Key::Tab, true);
  Step();
  EXPECT_FALSE(input().pointerLocked());
  EXPECT_FALSE(field->Pressed());
  // The unlocked pointer has a place on the screen again, so it is put on the button before the
  // click.
  input().SetMousePosition({960, 540});
  input().SetMouseButton(0, true);
  Step();
  input().SetMouseButton(0, false);
  Step();
  EXPECT_EQ(probe->starts, 1);
}

TEST_F(WidgetTest, KeyBindingTapsItsButton) {
  engine::GameObject* b = Widget("IcoDropDown", {100, 100});
  auto* probe = b->AddComponent<MenuProbe>();
  b->AddComponent<engine::Button>()->onClick.push_back({b, "", "MenuProbe", "StartGame", ""});
  // No touch is involved: a press of Q runs the onClick list of the button on the same object.
  auto* binding = b->AddComponent<engine::KeyBinding>();
  binding->key = "Q";
  input().SetKey(engine::Key::Q, true);
  Step();
  Step();  // held: no second tap
  EXPECT_EQ(probe->starts, 1);
  input().SetKey(engine::Key::Q, false);
  b->SetActive(false);  // a hidden button is not tapped
  // This step sees Q up, so the press that follows is a new one; the count stays at 1 because the
  // button is hidden, not because the key was held.
  Step();
  input().SetKey(engine::Key::Q, true);
  Step();
  EXPECT_EQ(probe->starts, 1);
}

TEST_F(WidgetTest, OnGuiLabelsAreCollectedEveryFrame) {
  world_.Spawn("Fps")->AddComponent<uitest::GuiProbe>();
  Step(2);
  // One command after two frames: the list is rebuilt each frame and does not grow.
  ASSERT_EQ(ui().guiCommands().size(), 1u);
  const auto& c = ui().guiCommands()[0];
  EXPECT_EQ(c.text, "FPS Min:60 Max:60");
  EXPECT_FLOAT_EQ(c.rect.y, 1080 - 10 - 100);  // top-left based rectangle, bottom-left based screen
  // Called outside OnGUI(), a label is dropped and the collected list stays as it was.
  engine::Gui::Label({0, 0, 10, 10}, "outside a pass", 10, engine::Color::White());
  EXPECT_EQ(ui().guiCommands().size(), 1u);
  engine::UiBatch batch;
  ui().BuildBatch(batch);
  // The text has 17 characters, two of them spaces, which leaves 15 visible glyphs.
  EXPECT_GT(batch.quadCount(), 10u);
}

}  // namespace
