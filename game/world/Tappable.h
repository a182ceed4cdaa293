#pragma once
// The tap rule shared by every object the player uses by tapping it.
//
// A press on the object's collider is accepted when the player ("FPSController")
// stands within the object's reach and the object's precondition on the held
// item holds (otherwise its refusal message is shown and the press is not
// recorded). The release of that touch runs the object's action when it comes
// at most 0.3 s after the last accepted press (unless the rule has no time
// limit), the player is still within reach, and, for guarded objects, the
// finger was not lifted over the drop button.
//
// Subclasses give their rule to the constructor and override the hooks they
// need; none of them re-implements the rule itself.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

struct TapRule {
  float reach = 3.0f;            // metres, inclusive
  bool timeLimit = true;         // release at most kTapSeconds after the press
  bool dropButtonGuard = false;  // ignore a release lifted over the drop button
  bool repeatPrecondition = false;  // the precondition must still hold on release
};

class Tappable : public engine::Behaviour {
 public:
  static constexpr float kTapSeconds = 0.3f;
  static constexpr const char* kPlayerName = "FPSController";
  static constexpr const char* kDropButtonName = "IcoDropDown";

  engine::Ref<engine::GameObject> Player;
  float clickTime = 0.0f;
  bool ClickUI = false;  // recomputed on every release by guarded objects

  explicit Tappable(TapRule rule) : rule_(rule) {}

  const TapRule& rule() const { return rule_; }
  // The name the tap prompt gives this object, as a UiPhrases key; empty:
  // the prompt names only the key to press.
  virtual std::string_view PromptKey() const { return {}; }
  // Straight-line distance from the player to this object (infinite without a player).
  float PlayerDistance() const;
  bool PlayerWithinReach() const { return PlayerDistance() <= rule_.reach; }

  void Start() override;
  void OnPointerDown(const engine::PointerEvent&) final;
  void OnPointerUp(const engine::PointerEvent&) final;

 protected:
  // Runs first on every press, before the reach test; false ends the press
  // (doors that rattle at any distance).
  virtual bool PressGate() { return true; }
  // The requirement on the held item; when it fails the refusal message (if
  // any) is shown.
  virtual bool Precondition() const { return true; }
  virtual std::string RefusalMessage() const { return {}; }
  // After an accepted press has been recorded.
  virtual void OnPressAccepted() {}
  // A release that came too late (after the time limit).
  virtual void OnReleaseTooLate() {}
  // The action of an accepted tap (TakeObject, OpenClose, ...).
  virtual void OnTap() = 0;

 private:
  bool PointerOverDropButton() const;

  TapRule rule_;
  bool pressAccepted_ = false;  // some press has been accepted since the object entered the scene
};

}  // namespace game
