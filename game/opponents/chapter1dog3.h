#pragma once
// A dog of Grandpa's bad ending that runs to him when it is released.

#include "game/opponents/BadEndDog.h"

namespace game {

class chapter1dog3 : public BadEndDog {};

}  // namespace game
