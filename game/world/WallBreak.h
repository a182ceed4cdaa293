#pragma once
// A wall the hammer knocks through; the noise always draws Ridora.

#include "game/world/Tappable.h"

namespace game {

class WallBreak : public Tappable {
 public:
  std::string_view PromptKey() const override { return "wall"; }
  WallBreak() : Tappable(TapRule{5.0f}) {}

  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
