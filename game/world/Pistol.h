#pragma once
// The stun gun's world copy ("gm_Pistol"). The first time this object is
// taken it explains what the gun does.

#include "game/world/HandItem.h"

namespace game {

class Pistol : public HandItem {
 public:
  int StateText = 0;  // 1 once the stun-gun message has been shown by this object

  Pistol() : HandItem("Pistol", TapRule{3.0f, true, true}) {}

 protected:
  void OnTaking() override;
};

}  // namespace game
