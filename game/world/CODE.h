#pragma once
// One key of the code lock's keypad. A tap types its character (NameB) into
// the sliding four-digit window VariblesGlobal::CODEnumber; when the window
// equals the level's code, the red lamp goes off, the green one on and the
// code door is unlocked. The key sinks in along world x while pressed.

#include <string>

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class CODE : public Tappable {
 public:
  std::string_view PromptKey() const override { return "keypad"; }
  static constexpr float kPressTravel = 0.015f;
  static constexpr size_t kCodeLength = 4;

  std::string NameB;
  float PositionX = 0.0f;     // rest position on world x, recorded at scene entry
  bool ActivateCode = false;  // this key completed the code; it only beeps from then on
  engine::Ref<engine::GameObject> CodeColorRed;
  engine::Ref<engine::GameObject> CodeColorGreen;

  CODE() : Tappable(TapRule{3.0f}) {}

  void Start() override;
  // Types NameB.
  void TakeObject();

 protected:
  void OnPressAccepted() override { SetKeyX(PositionX + kPressTravel); }
  void OnReleaseTooLate() override { SetKeyX(PositionX); }
  void OnTap() override;

 private:
  void SetKeyX(float x);
};

}  // namespace game
