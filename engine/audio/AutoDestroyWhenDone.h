#pragma once
// Removes its object once no audio source on it is playing any more: a sound
// resource is created, plays its clip once and cleans itself up.

#include "engine/core/Behaviour.h"

namespace engine {

class AutoDestroyWhenDone : public Behaviour {
 public:
  void Update() override;
};

}  // namespace engine
