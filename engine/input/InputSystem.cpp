/*
 * Gathers input fed between frames and turns it into one steady picture per frame. Feeding calls
 * record button edges in ButtonState, touches in live_ and their presses and releases in
 * pendingActions_. EarlyUpdate commits the buttons, derives the mouse touch, crosshair tap,
 * movement and look from them, publishes touches_, and then sends the queued actions to the
 * interface and the world. Touch id 0 is shared by the mouse and the crosshair tap, so both check
 * FindLive before they press it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/physics/WorldPointer.h"

namespace engine {

// An edge is recorded only when the state changes. A press and a release between two frames set
// both pending flags, so neither is lost.
void InputSystem::ButtonState::Set(bool isDown) {
  if (isDown == live) return;
  live = isDown;
  if (isDown) pendingDown = true;
  else pendingUp = true;
}

// A press and release between two frames gives down, up and held all true for one frame, and all
// false at the next Commit if nothing more is fed.
void InputSystem::ButtonState::Commit() {
  down = pendingDown;
  up = pendingUp;
  held = live || pendingDown;  // a press and release within one frame still counts as held once
  pendingDown = pendingUp = false;
}

InputSystem::InputSystem(World& world) : System(world) {
  lookPosition_ = lookPrevious_ = ScreenCentre();
  // Made now rather than from inside a frame's system loop.
  WorldPointer::Of(world);
}

// Out-of-range values share slot 0, which is Key::None. SetKey never writes that slot through
// Key::None, so querying it reads as not pressed.
size_t InputSystem::Index(Key key) {
  auto i = static_cast<size_t>(key);
  return i < static_cast<size_t>(Key::Count) ? i : 0;
}

size_t InputSystem::PadIndex(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  return i < static_cast<size_t>(GamepadButton::Count) ? i : 0;
}

Vec2 InputSystem::screenSize() const {
  return {static_cast<float>(AppInfo::ScreenWidth()), static_cast<float>(AppInfo::ScreenHeight())};
}

// ---- feeding ------------------------------------------------------------------

InputSystem::LiveTouch* InputSystem::FindLive(int id) {
  // Ended touches are skipped so that an id can be pressed again in the frame it was released.
  // live_ may then hold two entries with the same id, at most one of them not ended.
  for (auto& t : live_)
    if (t.id == id && !t.ended) return &t;
  return nullptr;
}

void InputSystem::PressTouch(int id, Vec2 position) {
  if (FindLive(id)) ReleaseTouch(id);  // a second press of a held id ends the first
  // Adding to live_ may move its elements, so a pointer from FindLive must not be kept across
  // this.
  live_.push_back({id, position, position, true, false});
  pendingActions_.push_back({PointerAction::Kind::Press, id, position, true, true});
}

void InputSystem::MoveTouch(int id, Vec2 position) {
  if (LiveTouch* t = FindLive(id)) t->position = position;
}

void InputSystem::ReleaseTouch(int id) {
  LiveTouch* t = FindLive(id);
  if (!t) return;
  // The entry is only marked here, because BuildTouchList still has to list it once as Ended. This
  // also lets ReleaseAllTouches call in while it walks live_.
  t->ended = true;
  pendingActions_.push_back({PointerAction::Kind::Release, id, t->position, true, true});
}

void InputSystem::ReleaseAllTouches() {
  for (auto& t : live_)
    if (!t.ended) ReleaseTouch(t.id);
}

void InputSystem::SetKey(Key key, bool down) {
  if (key == Key::None) return;
  keys_[Index(key)].Set(down);
  // Only a press clears the flag, so letting go of all keys on focus loss leaves it alone.
  if (down) touchInUse_ = false;
}

void InputSystem::SetMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  mouse_[button].Set(down);
  if (down) touchInUse_ = false;
}

void InputSystem::SetMousePosition(Vec2 screen) { cursor_ = screen; }

void InputSystem::AddMouseMotion(Vec2 delta) {
  if (pointerLocked_) lookPosition_ += delta;
}

void InputSystem::SetGamepadConnected(bool connected) {
  gamepadConnected_ = connected;
  if (!connected) {
    // Buttons go through Set so that a held one still reports its release at the next Commit.
    for (auto& b : pad_) b.Set(false);
    leftStick_ = rightStick_ = {};
  }
}

void InputSystem::SetGamepadButton(GamepadButton button, bool down) {
  pad_[PadIndex(button)].Set(down);
  if (down) touchInUse_ = false;
}
void InputSystem::SetLeftStick(Vec2 value) { leftStick_ = value; }
void InputSystem::SetRightStick(Vec2 value) { rightStick_ = value; }

void InputSystem::SetPointerLocked(bool locked) {
  if (locked == pointerLocked_) return;
  pointerLocked_ = locked;
  // Both values move together, so the jump to the centre does not show up as look motion.
  lookPosition_ = lookPrevious_ = ScreenCentre();
}

// ---- queries ------------------------------------------------------------------

const Touch& InputSystem::GetTouch(int index) const {
  static const Touch kNone{};
  if (index < 0 || index >= touchCount()) return kNone;
  return touches_[static_cast<size_t>(index)];
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  // If a finger was released and pressed again within one frame, the list holds both touches. The
  // one still down wins, and the ended one is returned only when there is no other.
  const Touch* ended = nullptr;
  for (const auto& t : touches_) {
    if (t.fingerId != fingerId) continue;
    if (t.phase != TouchPhase::Ended) return &t;
    ended = &t;
  }
  return ended;
}

bool InputSystem::PointerPosition(int pointerId, Vec2& out) const {
  if (pointerId == kLookPointerId) {
    if (!pointerLocked_) return false;
    out = lookPosition_;
    return true;
  }
  const Touch* t = FindTouch(pointerId);
  if (!t || t->phase == TouchPhase::Ended) return false;
  out = t->position;
  return true;
}

// ---- the frame ----------------------------------------------------------------

void InputSystem::EarlyUpdate() {
  actions_.clear();
  // The commit must come first, as the steps below read this frame's down and held. The touch list
  // is built before Dispatch so that handlers can look up the touches behind the actions they
  // receive.
  CommitButtons();
  UpdatePointerLockKeys();
  UpdateMouseTouch();
  UpdateCrosshairTap();
  UpdateMoveAxis();
  UpdateLook();
  BuildTouchList();
  Dispatch();
}

void InputSystem::CommitButtons() {
  for (auto& k : keys_) k.Commit();
  for (auto& m : mouse_) m.Commit();
  for (auto& p : pad_) p.Commit();
}

// Tab frees and locks the pointer, Escape frees it. While a menu has the keys
// (SetPointerLockKeys(false)), Tab is the menu's.
void InputSystem::UpdatePointerLockKeys() {
  if (GetKeyDown(Key::Escape)) SetPointerLocked(false);
  if (pointerLockKeys_ && GetKeyDown(Key::Tab)) SetPointerLocked(!pointerLocked_);
}

// Free pointer: the left button is touch 0 at the cursor.
void InputSystem::UpdateMouseTouch() {
  const ButtonState& left = mouse_[0];
  if (pointerLocked_) {
    // Locking the pointer while the button is held ends the mouse's touch, which frees id 0 for
    // the crosshair tap.
    if (mouseTouchDown_) ReleaseTouch(kMouseTouchId);
    mouseTouchDown_ = false;
    return;
  }
  // Testing down rather than held means that a button already held when the pointer is freed
  // starts no touch until it is pressed again.
  if (!mouseTouchDown_ && left.down && !FindLive(kMouseTouchId)) {
    mouseTouchDown_ = true;
    PressTouch(kMouseTouchId, cursor_);
  }
  if (!mouseTouchDown_) return;
  MoveTouch(kMouseTouchId, cursor_);
  // held stays true for the whole frame of a quick click, so testing it would delay the release by
  // a frame.
  if (!left.live) {  // released (possibly in the same frame as pressed)
    mouseTouchDown_ = false;
    ReleaseTouch(kMouseTouchId);
  }
}

// Locked pointer: a click, E or the gamepad's A taps the world at the crosshair.
void InputSystem::UpdateCrosshairTap() {
  // wanted follows the controls as they are now. A press and release between two frames leaves
  // live false but down true, which quickTap catches; such a tap passes through both blocks below
  // and queues its press and release in the same frame.
  bool wanted = pointerLocked_ &&
                (mouse_[0].live || keys_[Index(Key::E)].live || pad_[PadIndex(GamepadButton::A)].live);
  bool quickTap = pointerLocked_ && !wanted &&
                  (mouse_[0].down || GetKeyDown(Key::E) || GetGamepadButtonDown(GamepadButton::A));
  if ((wanted || quickTap) && !crosshairDown_ && !FindLive(kMouseTouchId)) {
    crosshairDown_ = true;
    Vec2 c = ScreenCentre();
    live_.push_back({kMouseTouchId, c, c, true, false});
    // Queued by hand because PressTouch would also offer the press to the interface. With
    // toInterface false, Dispatch calls OnWorldOnlyPointer instead.
    pendingActions_.push_back({PointerAction::Kind::Press, kMouseTouchId, c, false, true});
  }
  // Unlocking the pointer also makes wanted false, so a tap in progress is ended then too.
  if (crosshairDown_ && !wanted) {
    crosshairDown_ = false;
    if (LiveTouch* t = FindLive(kMouseTouchId)) {
      t->ended = true;
      pendingActions_.push_back({PointerAction::Kind::Release, kMouseTouchId, t->position, false, true});
    }
  }
}

void InputSystem::UpdateMoveAxis() {
  // While a menu has the keys the arrows walk its buttons, not the player.
  auto held = [this](Key a, Key arrow) { return GetKey(a) || (pointerLockKeys_ && GetKey(arrow)); };
  Vec2 v{};
  if (held(Key::D, Key::Right)) v.x += 1;
  if (held(Key::A, Key::Left)) v.x -= 1;
  if (held(Key::W, Key::Up)) v.y += 1;
  if (held(Key::S, Key::Down)) v.y -= 1;
  // The dead zone is measured on the stick's length, not on each axis: (0.1, 0.1) has length 0.14
  // and is ignored at the default 0.15.
  if (gamepadConnected_ && leftStick_.Length() > stickDeadZone) v += leftStick_;
  v.x = std::clamp(v.x, -1.0f, 1.0f);
  v.y = std::clamp(v.y, -1.0f, 1.0f);
  // W and D together give (1, 1), which becomes about (0.71, 0.71), so diagonals are no faster.
  // Shorter vectors are kept, so a half-tilted stick still gives a smaller value.
  if (v.Length() > 1.0f) v = v.Normalized();
  moveAxis_ = v;
}

void InputSystem::UpdateLook() {
  // Multiplying by the frame's duration makes the speed independent of frame rate: full tilt at
  // 900 pixels per second for 0.01 seconds moves 9 pixels.
  if (pointerLocked_ && gamepadConnected_ && rightStick_.Length() > stickDeadZone)
    lookPosition_ += rightStick_ * (rightStickSpeed * world().time().unscaledDeltaTime);
  lookDelta_ = pointerLocked_ ? lookPosition_ - lookPrevious_ : Vec2{};
  lookPrevious_ = lookPosition_;
}

void InputSystem::BuildTouchList() {
  touches_.clear();
  for (auto& t : live_) {
    Touch out;
    out.fingerId = t.id;
    out.position = t.position;
    out.deltaPosition = t.began ? Vec2{} : t.position - t.previous;
    // Ended is tested before Began, so a touch pressed and released within one frame is listed
    // once, as Ended. Its press is still found in actions_.
    if (t.ended) out.phase = TouchPhase::Ended;
    else if (t.began) out.phase = TouchPhase::Began;
    else out.phase = out.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    touches_.push_back(out);
    t.previous = t.position;
    t.began = false;
  }
  // Ended touches are listed for one frame, then dropped.
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const LiveTouch& t) { return t.ended; }),
              live_.end());
}

void InputSystem::Dispatch() {
  // After the swap, anything a handler feeds during the loop goes into pendingActions_ and waits
  // for the next frame, so actions_ does not change while it is walked.
  actions_.swap(pendingActions_);
  pendingActions_.clear();
  for (const PointerAction& a : actions_) {
    if (interface_) {
      if (a.toInterface)
        interface_->OnInterfacePointer(a);
      else
        interface_->OnWorldOnlyPointer(a);
    }
    // Read after the interface has been called, so a handler that turns world input off also keeps
    // this very action from the world.
    if (a.toWorld && worldInput_) RouteToWorld(a);
  }
}

}  // namespace engine
