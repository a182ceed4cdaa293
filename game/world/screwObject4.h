#pragma once
// A screw of the fourth screwed group (counted in VariblesGlobal::Wrench4);
// the group holds the door panel "Dver2", pushed away from the player.

#include "game/state/VariblesGlobal.h"
#include "game/world/ScrewBase.h"

namespace game {

class screwObject4 : public ScrewBase {
 public:
  screwObject4() : ScrewBase(VariblesGlobal::Wrench4, "Dver2", true) {}
};

}  // namespace game
