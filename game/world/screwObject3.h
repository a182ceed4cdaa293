#pragma once
// A screw of the third screwed group (counted in VariblesGlobal::Wrench3);
// the group holds the door panel "Dver", pushed away from the player.

#include "game/state/VariblesGlobal.h"
#include "game/world/ScrewBase.h"

namespace game {

class screwObject3 : public ScrewBase {
 public:
  screwObject3() : ScrewBase(VariblesGlobal::Wrench3, "Dver", true) {}
};

}  // namespace game
