#pragma once
// The hole in the floor: tapped with the board in the hand, the board leaves
// the hand and lies in the hole ("set_wood"). The hole keeps its collider.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class ActionWood : public Tappable {
 public:
  std::string_view PromptKey() const override { return "hole"; }
  engine::Ref<engine::GameObject> set_wood;

  ActionWood() : Tappable(TapRule{3.0f}) {}

  void Start() override;
  void TakeObject();

 protected:
  bool Precondition() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
