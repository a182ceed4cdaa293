#pragma once
// Pointer events on the interface. Every press and release from the input
// system is hit-tested against the raycast-target pictures and texts of the
// canvases (topmost first). The press goes to the first object at or above the
// hit that carries a button, joystick or touch area (else the hit object's
// own behaviours); its behaviours get OnPointerDown, and the release of the
// same pointer goes to the same object, wherever it is lifted. A button tap
// (press and release on the button) runs the button's operations.
//
// Queries for scripts:
//   IsPointerOverGameObject()   the last pointer event was over a widget
//   IsPointerOverControl()      ... over a widget other than a look area (a touch field)
//   currentSelectedGameObject() the last button pressed (a press elsewhere clears it)
//   focused()                   the button keyboard / gamepad focus is on (NavigationGroup.h)
//
// The focus shows from the moment a group opens (its first button; on a touch
// screen only once a key or the gamepad is used), and a group covered by
// another gets its focus back when the other closes (closing the settings
// leaves the focus on SETTINGS).

#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

class Button;
class GameObject;
class Joystick;
class KeyBinding;
class NavigationGroup;
class TouchField;
class UiSystem;

class EventSystem : public System, public InterfacePointerHandler {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  int order() const override { return -900; }  // right after the input system
  void EarlyUpdate() override;
  void SceneUnloading() override;

  static EventSystem& Get(World& world) { return world.GetSystem<EventSystem>(); }

  // Over a widget at the pointer's last press, move or release; -1: the most
  // recent pointer event of any pointer.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The same, not counting a look area (a touch field under the pointer with
  // nothing above it): a click there is a click in the world.
  bool IsPointerOverControl(int pointerId = -1) const;
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // The topmost raycast-target widget at a screen point (null: none).
  GameObject* WidgetAt(Vec2 screen);
  // Where to press to hit an object's rectangle (its centre), false if it is
  // not laid out on any active canvas.
  bool ScreenPointOf(const GameObject& object, Vec2& out);

  void OnInterfacePointer(const PointerAction& action) override;
  void OnWorldOnlyPointer(const PointerAction& action) override;

  // Widgets join while active.
  void Add(Joystick* j);
  void Remove(Joystick* j);
  void Add(TouchField* t);
  void Remove(TouchField* t);
  void Add(KeyBinding* k);
  void Remove(KeyBinding* k);
  void Add(NavigationGroup* g);
  void Remove(NavigationGroup* g);

  // ---- keyboard and gamepad focus ------------------------------------------
  GameObject* focused() const { return focused_.Get(); }
  void SetFocused(GameObject* button) { focused_ = button; }
  // The topmost active navigation group (null: none is open).
  NavigationGroup* TopGroup();
  // The buttons of a group that a press would reach now, in reading order
  // (top to bottom, then left to right).
  std::vector<GameObject*> FocusableButtons(NavigationGroup& group);
  // Moves the focus towards a direction (x right, y up) as the arrows do.
  void MoveFocus(Vec2 direction);
  // Moves the focus to the next (+1) or previous (-1) button as Tab does.
  void StepFocus(int step);

 private:
  struct PointerRecord {
    int id = 0;
    bool down = false;
    bool over = false;
    bool overLookArea = false;
    Ref<GameObject> pressTarget;
    Vec2 pressPosition{};
  };

  PointerRecord& Record(int id);
  GameObject* PressTargetFor(GameObject* hit) const;
  void Press(int pointerId, Vec2 position, GameObject* target);
  void Release(int pointerId, Vec2 position);
  void UpdateLookPointer();
  void UpdateJoysticks();
  void UpdateTouchFields();
  void UpdateKeyBindings();
  void UpdateNavigation();
  bool InsideTopGroup(GameObject& object);
  bool FocusValid(NavigationGroup& group);
  // The focus a group starts with: the one it had before another group
  // covered it, else its first button.
  GameObject* StartingFocus(NavigationGroup& group);
  void RememberFocus(NavigationGroup& group);
  static void SendPointer(GameObject& target, const PointerEvent& e, bool down);

  UiSystem& ui_;
  InputSystem& input_;
  std::vector<PointerRecord> pointers_;
  int lastPointer_ = -1;
  Ref<GameObject> selected_;
  Ref<TouchField> lookTarget_;  // the touch area held by the locked pointer
  std::vector<Joystick*> joysticks_;
  std::vector<TouchField*> touchFields_;
  std::vector<KeyBinding*> keyBindings_;
  std::vector<NavigationGroup*> groups_;
  Ref<GameObject> focused_;
  Ref<NavigationGroup> topGroup_;  // this frame's, found once
  Ref<NavigationGroup> navigated_;  // the top group of the last navigation step
  struct RememberedFocus {
    Ref<NavigationGroup> group;
    Ref<GameObject> button;
  };
  std::vector<RememberedFocus> remembered_;  // of groups covered by another
  long topGroupFrame_ = -1;
  bool confirmUsed_ = false;       // Enter / A pressed the focused button this frame
  Vec2 lastCursor_{-1, -1};
  Vec2 lastStick_{};
};

}  // namespace engine
