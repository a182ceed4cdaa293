#pragma once
// The workbench: with both stun-gun parts collected, a tap assembles the gun
// and puts its world copy ("gm_Pistol") on the bench. Until then the gun is
// kept 100 m below its place, active, so it can still be found by name.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class warbench : public Tappable {
 public:
  std::string_view PromptKey() const override { return "workbench"; }
  static constexpr float kHideDepth = 100.0f;
  static constexpr int kPartsNeeded = 2;

  engine::Ref<engine::GameObject> gm_pistol;
  engine::Vec3 PosPistol{};
  int State = 0;  // 0 waiting, 1 crafted

  warbench() : Tappable(TapRule{3.0f}) {}

  void Start() override;
  void TakeObject();

 protected:
  void OnTap() override { TakeObject(); }
};

}  // namespace game
