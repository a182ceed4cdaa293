#pragma once
// A marker volume by the chapter-2 bridge; it has no behaviour of its own.

#include "engine/core/Behaviour.h"

namespace game {

class DogMost : public engine::Behaviour {};

}  // namespace game
