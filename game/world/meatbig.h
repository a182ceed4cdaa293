#pragma once
// The big piece of meat. Cutting it with the knife puts the small piece
// ("gm_meat") just below it; it can be cut again and again.

#include "game/world/Tappable.h"

namespace game {

class meatbig : public Tappable {
 public:
  std::string_view PromptKey() const override { return "meatbig"; }
  meatbig() : Tappable(TapRule{3.0f}) {}

  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
