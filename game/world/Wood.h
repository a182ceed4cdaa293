#pragma once
// A plank nailed over something; the saw cuts it off and the board
// ("gm_wood") appears where it was authored, ready to be picked up.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class Wood : public Tappable {
 public:
  std::string_view PromptKey() const override { return "plank"; }
  engine::Ref<engine::GameObject> gm_wood;

  Wood() : Tappable(TapRule{8.0f}) {}

  void Start() override;
  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
