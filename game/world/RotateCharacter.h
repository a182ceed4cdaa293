#pragma once
// A marker on the walking hero of the chapter-2 ending; it has no behaviour
// of its own.

#include "engine/core/Behaviour.h"

namespace game {

class RotateCharacter : public engine::Behaviour {};

}  // namespace game
