#pragma once
// A marker left on some doors of the content; it does nothing.

#include "engine/core/Behaviour.h"

namespace game {

class DoorPistol : public engine::Behaviour {};

}  // namespace game
