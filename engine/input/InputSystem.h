#pragma once
// Touches, mouse, keyboard and gamepad, gathered once a frame.
//
// Backends feed it: the window forwards SDL events (HandleSdlEvent, see
// InputSdl.cpp); tests and the headless walkthrough bot call PressTouch,
// MoveTouch, ReleaseTouch, SetKey, ... directly. Everything fed between two
// frames takes effect at the next frame's EarlyUpdate, where every press and
// release goes first to the interface (the event system) and then to the world
// (a ray from the active camera to the world pointer).
//
// Desktop stand-ins keep the game's touch semantics:
//   - WASD / arrows / the left stick make moveAxis() (the on-screen joystick
//     reads it while no finger holds it);
//   - with the pointer locked (Tab locks and frees it, Escape frees it), mouse motion and the
//     right stick move a virtual look pointer that the event system holds on the
//     touch area, and a left click, E or the gamepad's A is a tap on the world at
//     the crosshair (screen centre);
//   - with the pointer free, the left mouse button is touch 0 at the cursor.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Keys.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// One press or release of this frame, in the order they happened.
struct PointerAction {
  enum class Kind { Press, Release };
  Kind kind = Kind::Press;
  int pointerId = 0;
  Vec2 position{};
  bool toInterface = true;  // offered to the interface's event system
  bool toWorld = true;      // sent as a ray to the world pointer
};

// Implemented by the interface's event system.
class InterfacePointerHandler {
 public:
  virtual ~InterfacePointerHandler() = default;
  virtual void OnInterfacePointer(const PointerAction& action) = 0;
  // A pointer action that goes to the world only (the crosshair tap with the
  // pointer locked): it is a press on no widget.
  virtual void OnWorldOnlyPointer(const PointerAction& /*action*/) {}
};

class InputSystem : public System {
 public:
  static constexpr int kMouseTouchId = 0;    // the mouse (and the crosshair tap) is touch 0
  static constexpr int kLookPointerId = 100;  // the locked pointer's look stand-in
  static constexpr int kMouseButtons = 3;     // 0 left, 1 right, 2 middle

  explicit InputSystem(World& world);
  int order() const override { return -1000; }
  void EarlyUpdate() override;

  // ---- feeding (any backend, tests, bots) -----------------------------------
  void PressTouch(int id, Vec2 position);
  void MoveTouch(int id, Vec2 position);
  void ReleaseTouch(int id);
  void ReleaseAllTouches();
  void SetKey(Key key, bool down);  // (clears touchInUse)
  void SetMouseButton(int button, bool down);
  void SetMousePosition(Vec2 screen);
  // Relative motion in pixels (y up); moves the look pointer while locked.
  void AddMouseMotion(Vec2 delta);
  void SetGamepadConnected(bool connected);
  void SetGamepadButton(GamepadButton button, bool down);
  void SetLeftStick(Vec2 value);   // each axis -1..1, y up
  void SetRightStick(Vec2 value);
  void SetPointerLocked(bool locked);
  // While off, presses and releases reach the interface only, never the
  // world (a pause menu over a level).
  void SetWorldInput(bool enabled) { worldInput_ = enabled; }
  bool worldInput() const { return worldInput_; }
  // Whether Tab toggles the pointer lock and the arrows move (a menu that
  // walks its buttons with them turns this off while open).
  void SetPointerLockKeys(bool enabled) { pointerLockKeys_ = enabled; }
  // A finger touched the screen (the SDL backend, or a test standing in for
  // it); any key, mouse or gamepad input since clears it.
  void NoteTouchInput() { touchInUse_ = true; }
  bool touchInUse() const { return touchInUse_; }

  // ---- SDL backend (InputSdl.cpp) -------------------------------------------
  void HandleSdlEvent(const SDL_Event& event);
  // Once a frame after the events: applies the pointer lock to the window's
  // mouse mode.
  void ApplySdlState();

  // ---- queries ----------------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // By index in this frame's list (0..touchCount()-1).
  const Touch& GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;
  // Where a pointer is now: a touch, or the look pointer. False if it is not down.
  bool PointerPosition(int pointerId, Vec2& out) const;
  // The cursor; while the pointer is locked, the look pointer's position.
  Vec2 mousePosition() const { return pointerLocked_ ? lookPosition_ : cursor_; }
  bool pointerLocked() const { return pointerLocked_; }

  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
  bool GetMouseButton(int b) const { return ValidButton(b) && mouse_[b].held; }
  bool GetMouseButtonDown(int b) const { return ValidButton(b) && mouse_[b].down; }
  bool GetMouseButtonUp(int b) const { return ValidButton(b) && mouse_[b].up; }
  bool gamepadConnected() const { return gamepadConnected_; }
  bool GetGamepadButton(GamepadButton b) const { return pad_[PadIndex(b)].held; }
  bool GetGamepadButtonDown(GamepadButton b) const { return pad_[PadIndex(b)].down; }
  Vec2 leftStick() const { return leftStick_; }
  Vec2 rightStick() const { return rightStick_; }

  // Keyboard and left-stick movement, each axis -1..1, length at most 1.
  Vec2 moveAxis() const { return moveAxis_; }
  // Look pointer motion of this frame in pixels (locked pointer only).
  Vec2 lookDelta() const { return lookDelta_; }
  // This frame's presses and releases.
  const std::vector<PointerAction>& actions() const { return actions_; }
  Vec2 screenSize() const;

  // Right stick look speed, pixels per second at full tilt.
  float rightStickSpeed = 900.0f;
  float stickDeadZone = 0.15f;

  // The interface's event system registers here (null to leave).
  void SetInterfaceHandler(InterfacePointerHandler* handler) { interface_ = handler; }

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;    // this frame
    bool live = false, pendingDown = false, pendingUp = false;  // fed since the last frame
    void Set(bool isDown);
    void Commit();
  };
  struct LiveTouch {
    int id = 0;
    Vec2 position{};
    Vec2 previous{};
    bool began = false;  // pressed since the last frame
    bool ended = false;  // released since the last frame
  };

  static size_t Index(Key key);
  static size_t PadIndex(GamepadButton b);
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }

  void CommitButtons();
  void UpdatePointerLockKeys();
  void UpdateMouseTouch();
  void UpdateCrosshairTap();
  void UpdateMoveAxis();
  void UpdateLook();
  void BuildTouchList();
  void Dispatch();
  void RouteToWorld(const PointerAction& action);
  LiveTouch* FindLive(int id);
  Vec2 ScreenCentre() const { return screenSize() * 0.5f; }

  std::vector<LiveTouch> live_;
  std::vector<Touch> touches_;
  std::vector<PointerAction> pendingActions_;
  std::vector<PointerAction> actions_;

  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, static_cast<size_t>(GamepadButton::Count)> pad_{};
  bool gamepadConnected_ = false;
  Vec2 leftStick_{}, rightStick_{};

  Vec2 cursor_{};
  bool pointerLocked_ = false;
  bool pointerLockKeys_ = true;
  bool worldInput_ = true;
  bool touchInUse_ = false;
  bool appliedLock_ = false;  // what the SDL window was last told
  Vec2 lookPosition_{};
  Vec2 lookPrevious_{};
  Vec2 lookDelta_{};
  Vec2 moveAxis_{};

  bool mouseTouchDown_ = false;  // touch 0 held by the left button (free pointer)
  bool crosshairDown_ = false;   // touch 0 held by click / E / A (locked pointer)
  void* sdlController_ = nullptr;  // SDL_GameController of the gamepad in use
  std::vector<std::pair<long long, int>> sdlFingers_;  // SDL finger id -> touch id (InputSdl.cpp)

  InterfacePointerHandler* interface_ = nullptr;
};

}  // namespace engine
