#pragma once
// A screw of the first screwed group (counted in VariblesGlobal::Wrench);
// the group holds the cover "Krishka", which falls.

#include "game/state/VariblesGlobal.h"
#include "game/world/ScrewBase.h"

namespace game {

class screwObject : public ScrewBase {
 public:
  screwObject() : ScrewBase(VariblesGlobal::Wrench, "Krishka", false) {}
};

}  // namespace game
