#pragma once
// The broken ladder of chapter 2: the hammer and the nails mend it (the long
// ladder "ladderLong811u82" takes its place). The nails are not used up.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class ladderBroken : public Tappable {
 public:
  std::string_view PromptKey() const override { return "ladderBroken"; }
  engine::Ref<engine::GameObject> set_ladderLong;

  ladderBroken() : Tappable(TapRule{5.0f}) {}

  void Start() override;
  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
