/*
 * Turns pointer, keyboard and gamepad input into presses of interface widgets. Pointer actions
 * come from the input system, are tested against the layout and recorded per pointer, so that a
 * release goes to the object that took the press. The frame update feeds held pointers to touch
 * areas and joysticks, then moves the focus and runs key bindings, both limited to the topmost
 * navigation group. Registered widgets are kept as raw pointers and must be removed before they
 * are destroyed; objects remembered between frames are kept in Ref and looked up again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Adding an item twice has no effect, so the loops over these lists handle it once per frame.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool IsWidget(const GameObject& o) {
  return o.GetComponent<Button>() || o.GetComponent<Joystick>() || o.GetComponent<TouchField>();
}

}  // namespace

// The input system keeps a plain pointer to this handler, so the destructor has to clear it.
EventSystem::EventSystem(World& world)
    : System(world), ui_(world.GetSystem<UiSystem>()), input_(world.GetSystem<InputSystem>()) {
  input_.SetInterfaceHandler(this);
}

EventSystem::~EventSystem() {
  // The input system has the lowest order, so it is still there (systems go in reverse order).
  if (auto* input = world().FindSystem<InputSystem>()) input->SetInterfaceHandler(nullptr);
}

void EventSystem::Add(Joystick* j) { AddOnce(joysticks_, j); }
void EventSystem::Remove(Joystick* j) { RemoveAll(joysticks_, j); }
void EventSystem::Add(TouchField* t) { AddOnce(touchFields_, t); }
void EventSystem::Remove(TouchField* t) { RemoveAll(touchFields_, t); }
void EventSystem::Add(KeyBinding* k) { AddOnce(keyBindings_, k); }
void EventSystem::Remove(KeyBinding* k) { RemoveAll(keyBindings_, k); }
void EventSystem::Add(NavigationGroup* g) {
  AddOnce(groups_, g);
  // A negative frame makes the next TopGroup call search again even within this frame, with a full
  // layout first, so that it sees the change.
  topGroupFrame_ = -1;
}
void EventSystem::Remove(NavigationGroup* g) {
  RemoveAll(groups_, g);
  topGroupFrame_ = -1;
}

// The first use of an id adds a record. Records stay after the release, so the questions below can
// still be answered for a finger that has been lifted.
EventSystem::PointerRecord& EventSystem::Record(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // A negative id asks about the pointer that acted last; an id without a record counts as being
  // over nothing.
  int id = pointerId < 0 ? lastPointer_ : pointerId;
  for (const auto& p : pointers_)
    if (p.id == id) return p.over;
  return false;
}

bool EventSystem::IsPointerOverControl(int pointerId) const {
  int id = pointerId < 0 ? lastPointer_ : pointerId;
  // A touch area is part of the interface but not a control, so over one this gives false where
  // IsPointerOverGameObject gives true.
  for (const auto& p : pointers_)
    if (p.id == id) return p.over && !p.overLookArea;
  return false;
}

GameObject* EventSystem::WidgetAt(Vec2 screen) {
  ui_.EnsureLayout();
  return ui_.Raycast(screen);
}

// When the object has no element in the layout, `out` is left as it was.
bool EventSystem::ScreenPointOf(const GameObject& object, Vec2& out) {
  ui_.EnsureLayout();
  const UiSystem::Element* e = ui_.ElementOf(object);
  if (!e) return false;
  out = e->screen.center();
  return true;
}

// The object a press on `hit` belongs to: the nearest button, joystick or
// touch area at or above it, else the nearest object with a script.
GameObject* EventSystem::PressTargetFor(GameObject* hit) const {
  // The search for a widget goes all the way up before scripts are considered. In a single pass, a
  // script on a label inside a button would take the press away from the button.
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (IsWidget(*o)) return o;
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (o->GetComponent<Behaviour>()) return o;
  return hit;
}

void EventSystem::OnInterfacePointer(const PointerAction& action) {
  ui_.EnsureLayout();
  GameObject* hit = ui_.Raycast(action.position);
  PointerRecord& rec = Record(action.pointerId);
  rec.over = hit != nullptr;
  GameObject* under = hit ? PressTargetFor(hit) : nullptr;
  rec.overLookArea = under && under->GetComponent<TouchField>();
  lastPointer_ = action.pointerId;
  if (action.kind == PointerAction::Kind::Press) {
    GameObject* target = under;
    Button* b = target ? target->GetComponent<Button>() : nullptr;
    selected_ = (b && b->interactable) ? target : nullptr;
    Press(action.pointerId, action.position, target);
  } else {
    GameObject* over = under;
    // The press target has to be read before Release, which clears it. Release comes before the
    // tap, so the button is no longer counted as held by this pointer when its operations run.
    GameObject* pressed = rec.pressTarget.Get();
    Release(action.pointerId, action.position);
    // A tap: pressed and released on the same button.
    if (pressed && pressed == over && pressed->activeInHierarchy())
      if (Button* b = pressed->GetComponent<Button>(); b && b->interactable && b->enabled()) b->Press();
  }
}

void EventSystem::OnWorldOnlyPointer(const PointerAction& action) {
  // Not over any widget; a press elsewhere than a button clears the selection.
  Record(action.pointerId).over = false;
  Record(action.pointerId).overLookArea = false;
  lastPointer_ = action.pointerId;
  if (action.kind == PointerAction::Kind::Press) selected_.Reset();
}

void EventSystem::Press(int pointerId, Vec2 position, GameObject* target) {
  PointerRecord& rec = Record(pointerId);
  rec.down = true;
  rec.pressTarget = target;
  rec.pressPosition = position;
  if (!target) return;
  // A count, not a flag: with two fingers on one button it stays held until both are lifted.
  if (Button* b = target->GetComponent<Button>()) ++b->holders_;
  // The first pointer keeps the stick. A second press leaves pointerId_ alone, so lifting that
  // second finger does not match in Release and the stick stays held.
  if (Joystick* j = target->GetComponent<Joystick>(); j && j->enabled() && !j->held()) {
    j->pointerId_ = pointerId;
    if (const UiSystem::Element* e = ui_.ElementOf(*target))
      j->input_ = Joystick::InputFor(position, e->screen, j->deadZone);
  }
  // Unlike a joystick, a touch area goes over to the latest pointer. Starting old_ at the press
  // position keeps the first movement from being measured from an earlier touch.
  if (TouchField* t = target->GetComponent<TouchField>(); t && t->enabled()) {
    t->pressed_ = true;
    t->pointerId_ = pointerId;
    t->old_ = position;
    t->dist_ = {};
  }
  SendPointer(*target, {pointerId, position, position, {}}, true);
}

void EventSystem::Release(int pointerId, Vec2 position) {
  PointerRecord& rec = Record(pointerId);
  rec.down = false;
  GameObject* target = rec.pressTarget.Get();
  Vec2 pressPosition = rec.pressPosition;
  // Cleared before any script is told, so a second Release of the same pointer returns early and
  // cannot lower holders_ twice.
  rec.pressTarget.Reset();
  if (!target) return;
  if (Button* b = target->GetComponent<Button>(); b && b->holders_ > 0) --b->holders_;
  if (Joystick* j = target->GetComponent<Joystick>(); j && j->pointerId_ == pointerId) {
    j->pointerId_ = -1;
    j->input_ = {};
  }
  if (TouchField* t = target->GetComponent<TouchField>(); t && t->pointerId_ == pointerId) {
    t->pressed_ = false;
    t->dist_ = {};
  }
  SendPointer(*target, {pointerId, position, pressPosition, {}}, false);
}

void EventSystem::SendPointer(GameObject& target, const PointerEvent& e, bool down) {
  // A handler may destroy or disable other scripts on the object, so they are held by Ref and each
  // is checked again just before its turn.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : target.GetComponents<Behaviour>()) receivers.emplace_back(b);
  for (auto& r : receivers) {
    Behaviour* b = r.Get();
    if (!b || !b->isActiveAndEnabled()) continue;
    if (down) b->OnPointerDown(e);
    else b->OnPointerUp(e);
  }
}

// ---- every frame ----------------------------------------------------------------

void EventSystem::EarlyUpdate() {
  // Goes first because it may press or release a touch area, and UpdateTouchFields reads the
  // result in the same frame.
  UpdateLookPointer();
  UpdateTouchFields();
  UpdateJoysticks();
  UpdateNavigation();
  UpdateKeyBindings();
  // Held pointers: are they still over a widget?
  for (auto& p : pointers_) {
    Vec2 pos;
    if (!p.down || !input_.PointerPosition(p.id, pos)) continue;
    GameObject* hit = ui_.Raycast(pos);
    GameObject* under = hit ? PressTargetFor(hit) : nullptr;
    p.over = hit != nullptr;
    p.overLookArea = under && under->GetComponent<TouchField>();
  }
}

// With the pointer locked, the look stand-in holds the topmost touch area.
void EventSystem::UpdateLookPointer() {
  const int id = InputSystem::kLookPointerId;
  TouchField* held = lookTarget_.Get();
  if (held && (!held->isActiveAndEnabled() || !held->Pressed() || held->pointerId() != id)) {
    lookTarget_.Reset();
    held = nullptr;
  }
  if (!input_.pointerLocked()) {
    if (held) Release(id, input_.mousePosition());
    lookTarget_.Reset();
    return;
  }
  if (held || touchFields_.empty()) return;
  ui_.EnsureLayout();
  TouchField* top = nullptr;
  for (const auto& e : ui_.elements()) {  // drawing order: the last one is on top
    GameObject* o = e.ref.Get();
    if (!o) continue;
    if (auto* t = o->GetComponent<TouchField>(); t && t->isActiveAndEnabled()) top = t;
  }
  if (!top) return;
  lookTarget_ = top;
  Press(id, input_.mousePosition(), &top->gameObject());
}

void EventSystem::UpdateTouchFields() {
  for (TouchField* t : touchFields_) {
    Vec2 pos;
    if (t->pressed_ && input_.PointerPosition(t->pointerId_, pos)) {
      // The movement since the last update, not since the press: x positions of 100, 112 and 112
      // give 12 and then 0.
      t->dist_ = pos - t->old_;
      t->old_ = pos;
    } else {
      t->dist_ = {};
    }
  }
}

void EventSystem::UpdateJoysticks() {
  for (Joystick* j : joysticks_) {
    Vec2 pos;
    const UiSystem::Element* e = ui_.ElementOf(j->gameObject());
    if (j->held()) {
      // A held stick follows only its pointer, and reads zero when that pointer has no position or
      // the stick has no element in the layout.
      j->input_ = e && input_.PointerPosition(j->pointerId_, pos) ? Joystick::InputFor(pos, e->screen, j->deadZone)
                                                                  : Vec2{};
    } else {
      Vec2 v = j->useStandIn ? input_.moveAxis() : Vec2{};
      // Input below the dead zone becomes zero and the rest passes unscaled: with a deadZone of
      // 0.2, a length of 0.19 gives 0 and 0.2 stays 0.2.
      j->input_ = v.Length() < j->deadZone ? Vec2{} : v;
    }
    GameObject* handle = j->handle.Get();
    RectTransform* hr = handle ? handle->GetComponent<RectTransform>() : nullptr;
    if (hr && e && e->rect) {
      // The handle's travel at full input: a rect 200 wide with a handleRange of 0.5 moves it by
      // 200 * 0.5 * 0.5 = 50 units.
      Vec2 half = e->rect->rect().size() * (0.5f * j->handleRange);
      hr->anchoredPosition = {j->input_.x * half.x, j->input_.y * half.y};
    }
  }
}

void EventSystem::UpdateKeyBindings() {
  // A press may add or remove bindings, which would upset a loop over keyBindings_ itself, so this
  // walks a copy made of Refs.
  std::vector<Ref<KeyBinding>> bindings(keyBindings_.begin(), keyBindings_.end());
  for (auto& ref : bindings) {
    KeyBinding* k = ref.Get();
    if (!k || !k->isActiveAndEnabled()) continue;
    Key key = KeyFromName(k->key);
    GamepadButton pad{};
    const bool keyHit = key != Key::None && input_.GetKeyDown(key);
    const bool padHit = !k->gamepadButton.empty() && GamepadButtonFromName(k->gamepadButton, pad) &&
                        input_.GetGamepadButtonDown(pad);
    if (!keyHit && !padHit) continue;
    // Enter / A already pressed the focused button.
    if (confirmUsed_ && (keyHit ? key == Key::Enter : pad == GamepadButton::A)) continue;
    GameObject* target = k->target ? k->target.Get() : &k->gameObject();
    // Keeps a shortcut from reaching a button outside the open menu. It is asked anew for each
    // binding because the press of an earlier one may have opened or closed a group.
    if (!target || !target->activeInHierarchy() || !InsideTopGroup(*target)) continue;
    if (Button* b = target->GetComponent<Button>(); b && b->interactable && b->enabled()) b->Press();
  }
}

// ---- keyboard and gamepad focus ----------------------------------------------------

namespace {
// An object counts as being under itself, so a button on the group's own object belongs to the
// group.
bool IsUnder(const GameObject& o, const GameObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}
}  // namespace

// The answer is kept for the current frame number, as several steps ask for it. A group counts
// only if its object is in the layout, and of several active ones the last drawn wins.
NavigationGroup* EventSystem::TopGroup() {
  if (topGroupFrame_ == world().time().frameCount) return topGroup_.Get();
  topGroup_.Reset();
  if (!groups_.empty()) {
    // A group opened or closed during this frame: lay out again to see it.
    if (topGroupFrame_ < 0) ui_.Layout();
    else ui_.EnsureLayout();
    for (const auto& e : ui_.elements()) {  // drawing order: the last one is on top
      GameObject* o = e.ref.Get();
      if (!o) continue;
      if (auto* g = o->GetComponent<NavigationGroup>(); g && g->isActiveAndEnabled()) topGroup_ = g;
    }
  }
  topGroupFrame_ = world().time().frameCount;
  return topGroup_.Get();
}

// With no group open nothing is restricted, and every object counts as inside.
bool EventSystem::InsideTopGroup(GameObject& object) {
  NavigationGroup* top = TopGroup();
  return !top || IsUnder(object, top->gameObject());
}

// Callers depend on the order of the result: its front is the default focus and StepFocus walks it
// from end to end.
std::vector<GameObject*> EventSystem::FocusableButtons(NavigationGroup& group) {
  ui_.EnsureLayout();
  std::vector<std::pair<Vec2, GameObject*>> found;
  for (const auto& e : ui_.elements()) {
    GameObject* o = e.ref.Get();
    if (!o || !o->activeInHierarchy() || !IsUnder(*o, group.gameObject())) continue;
    Button* b = o->GetComponent<Button>();
    if (!b || !b->interactable || !b->enabled() || !b->navigable) continue;
    Vec2 c = e.screen.center();
    // Only the centre is tested: a button partly covered stays in the list as long as a press on
    // its centre would still reach it.
    GameObject* hit = ui_.Raycast(c);
    if (!hit || PressTargetFor(hit) != o) continue;  // covered by something else
    found.push_back({c, o});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (std::fabs(a.first.y - b.first.y) > 8.0f) return a.first.y > b.first.y;
    return a.first.x < b.first.x;
  });
  std::vector<GameObject*> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

bool EventSystem::FocusValid(NavigationGroup& group) {
  GameObject* f = focused_.Get();
  if (!f) return false;
  // The list is built anew because the button may have been disabled, hidden or covered since it
  // got the focus.
  auto buttons = FocusableButtons(group);
  return std::find(buttons.begin(), buttons.end(), f) != buttons.end();
}

void EventSystem::RememberFocus(NavigationGroup& group) {
  GameObject* button = focused_.Get();
  if (!button || !IsUnder(*button, group.gameObject())) return;
  // Drops the group's older entry together with those of groups that no longer exist, so a group
  // has at most one entry.
  std::erase_if(remembered_, [&](const RememberedFocus& r) { return !r.group || r.group.Get() == &group; });
  remembered_.push_back({Ref<NavigationGroup>(&group), Ref<GameObject>(button)});
}

// Tries the remembered button, then firstSelected, then the first in the list. Null means that the
// group has no button that can take the focus.
GameObject* EventSystem::StartingFocus(NavigationGroup& group) {
  auto buttons = FocusableButtons(group);
  if (buttons.empty()) return nullptr;
  auto focusable = [&](GameObject* b) { return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
  GameObject* start = nullptr;
  for (auto it = remembered_.begin(); it != remembered_.end(); ++it) {
    if (it->group.Get() != &group) continue;
    if (focusable(it->button.Get())) start = it->button.Get();
    // An entry is used up even if its button can no longer take the focus. The loop must end here,
    // since erasing makes the iterator invalid.
    remembered_.erase(it);
    break;
  }
  if (!start && focusable(group.firstSelected.Get())) start = group.firstSelected.Get();
  return start ? start : buttons.front();
}

void EventSystem::MoveFocus(Vec2 direction) {
  NavigationGroup* group = TopGroup();
  if (!group) return;
  auto buttons = FocusableButtons(*group);
  if (buttons.empty()) return;
  // Without a valid focus the direction is ignored and this call only places the focus; StepFocus
  // relies on that when it passes a zero direction.
  if (!FocusValid(*group)) {
    GameObject* first = group->firstSelected.Get();
    focused_ = first && std::find(buttons.begin(), buttons.end(), first) != buttons.end() ? first : buttons.front();
    return;
  }
  const Vec2 from = ui_.ElementOf(*focused_.Get())->screen.center();
  GameObject* best = nullptr;
  float bestScore = 1e30f;
  for (GameObject* b : buttons) {
    if (b == focused_.Get()) continue;
    Vec2 d = ui_.ElementOf(*b)->screen.center() - from;
    float along = d.x * direction.x + d.y * direction.y;
    // Skips buttons behind or level with the focused one. If none lies ahead the focus stays where
    // it is; it does not wrap round.
    if (along <= 1.0f) continue;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Distance to the side counts double, which favours buttons in line. Moving right, one at
    // (100, 0) scores 100 and beats a nearer one at (60, 40), which scores 60 + 2 * 40 = 140.
    float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;
}

void EventSystem::StepFocus(int step) {
  NavigationGroup* group = TopGroup();
  if (!group) return;
  auto buttons = FocusableButtons(*group);
  if (buttons.empty()) return;
  auto it = std::find(buttons.begin(), buttons.end(), focused_.Get());
  if (it == buttons.end()) {
    MoveFocus({0, 0});  // the first focus
    return;
  }
  const int n = static_cast<int>(buttons.size());
  const int i = static_cast<int>(it - buttons.begin());
  // The remainder of a negative number is negative in C++, hence the added n: with 3 buttons,
  // stepping back from index 0 gives (-1 + 3) % 3 = 2, the last one.
  focused_ = buttons[static_cast<size_t>(((i + step) % n + n) % n)];
}

void EventSystem::UpdateNavigation() {
  confirmUsed_ = false;
  NavigationGroup* group = TopGroup();
  input_.SetPointerLockKeys(!group);  // Tab walks the menu while one is open
  // When a dialog opens over a menu, the menu's button must be stored before the check below drops
  // it as outside the new group. StartingFocus brings it back once the dialog closes.
  if (group != navigated_.Get()) {
    if (NavigationGroup* covered = navigated_.Get()) RememberFocus(*covered);
    navigated_ = group;
  }
  if (!group) return;
  // A focus outside the group, or on a button since hidden (a closed dialog
  // inside the group), starts again.
  if (focused_ && (!IsUnder(*focused_.Get(), group->gameObject()) || !focused_->activeInHierarchy())) focused_.Reset();
  if (!focused_ && !input_.touchInUse()) {
    // The focus shows first; the key that brought it (after a touch) moves nothing.
    focused_ = StartingFocus(*group);
    if (focused_) return;
  }
  // The mouse passing over a button focuses it.
  Vec2 cursor = input_.mousePosition();
  // Only a cursor that has moved may take the focus; otherwise a mouse resting on a button would
  // undo every move made by keys. While the last x is negative, the new position is just stored as
  // the starting point.
  if (!input_.pointerLocked() && !(cursor == lastCursor_)) {
    if (lastCursor_.x >= 0) {
      GameObject* hit = ui_.Raycast(cursor);
      GameObject* target = hit ? PressTargetFor(hit) : nullptr;
      Button* b = target ? target->GetComponent<Button>() : nullptr;
      if (b && b->navigable && IsUnder(*target, group->gameObject())) focused_ = target;
    }
    lastCursor_ = cursor;
  }
  auto pad = [this](GamepadButton b) { return input_.GetGamepadButtonDown(b); };
  const bool shift = input_.GetKey(Key::LeftShift) || input_.GetKey(Key::RightShift);
  if (input_.GetKeyDown(Key::Tab)) StepFocus(shift ? -1 : 1);
  Vec2 dir{};
  // One direction is used per frame and a later line overrides an earlier one: Up and Right
  // together move right, and a push of the stick beats both.
  if (input_.GetKeyDown(Key::Up) || pad(GamepadButton::DPadUp)) dir = {0, 1};
  if (input_.GetKeyDown(Key::Down) || pad(GamepadButton::DPadDown)) dir = {0, -1};
  if (input_.GetKeyDown(Key::Left) || pad(GamepadButton::DPadLeft)) dir = {-1, 0};
  if (input_.GetKeyDown(Key::Right) || pad(GamepadButton::DPadRight)) dir = {1, 0};
  // The stick moves once each time it is pushed past half way.
  Vec2 stick = input_.gamepadConnected() ? input_.leftStick() : Vec2{};
  // Going from 0.4 to 0.7 moves the focus and from 0.7 to 0.9 does not; the axis must first come
  // back to 0.5 or less.
  auto pushed = [](float now, float before) { return std::fabs(now) > 0.5f && std::fabs(before) <= 0.5f; };
  if (pushed(stick.x, lastStick_.x)) dir = {stick.x > 0 ? 1.0f : -1.0f, 0};
  if (pushed(stick.y, lastStick_.y)) dir = {0, stick.y > 0 ? 1.0f : -1.0f};
  lastStick_ = stick;
  if (!(dir == Vec2{})) MoveFocus(dir);
  if ((input_.GetKeyDown(Key::Enter) || pad(GamepadButton::A)) && FocusValid(*group)) {
    // Tells UpdateKeyBindings, which runs next, that this Enter or A is spent; otherwise one key
    // press could press two buttons.
    confirmUsed_ = true;
    if (Button* b = focused_->GetComponent<Button>()) b->Press();
  }
}

// Lets go of the scene's objects but keeps the pointer records. A finger held across the change
// then has no press target, so lifting it neither taps nor notifies anything.
void EventSystem::SceneUnloading() {
  for (auto& p : pointers_) p.pressTarget.Reset();
  selected_.Reset();
  focused_.Reset();
  topGroupFrame_ = -1;
  navigated_.Reset();
  remembered_.clear();
  lookTarget_.Reset();
}

}  // namespace engine
