#pragma once
// A screw of the second screwed group (counted in VariblesGlobal::Wrench2);
// the group holds the cover "Krishka", which falls.

#include "game/state/VariblesGlobal.h"
#include "game/world/ScrewBase.h"

namespace game {

class screwObject2 : public ScrewBase {
 public:
  screwObject2() : ScrewBase(VariblesGlobal::Wrench2, "Krishka", false) {}
};

}  // namespace game
