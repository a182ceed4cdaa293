#pragma once
// A marker left on objects of the content; it does nothing.

#include "engine/core/Behaviour.h"

namespace game {

class ShootBool : public engine::Behaviour {};

}  // namespace game
