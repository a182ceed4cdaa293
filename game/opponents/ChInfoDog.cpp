/*
 * Names the dog's walk bool and registers its viewer fields.
 */
#include "game/opponents/ChInfoDog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

const std::string& ChInfoDog::WalkAnimation() const {
  // Static because a reference is returned. The name is in DogBools, so a switch to another pose
  // clears it.
  static const std::string kWalk = "isWalking2";
  return kWalk;
}

ENGINE_REGISTER_COMPONENT(ChInfoDog, [](engine::Fields<ChInfoDog>& f) {
  f.Add("StepSound", &ChInfoDog::StepSound);
  f.Add("CameraGrandMA", &ChInfoDog::CameraGrandMA);
  f.Add("AnimT2", &ChInfoDog::AnimT2);
  f.Add("sceneName", &ChInfoDog::sceneName);
  f.Add("Yrot", &ChInfoDog::Yrot);
  f.NeedsObject("CameraDogPA");
});

}  // namespace game
