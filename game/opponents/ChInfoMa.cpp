/*
 * Names Ridora's walk bool and registers her viewer fields.
 */
#include "game/opponents/ChInfoMa.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

const std::string& ChInfoMa::WalkAnimation() const {
  // Static because a reference is returned. The name is in HumanBools, so a switch to another pose
  // clears it.
  static const std::string kWalk = "walk";
  return kWalk;
}

ENGINE_REGISTER_COMPONENT(ChInfoMa, [](engine::Fields<ChInfoMa>& f) {
  f.Add("StepSound", &ChInfoMa::StepSound);
  f.Add("CameraGrandMA", &ChInfoMa::CameraGrandMA);
  f.Add("AnimT2", &ChInfoMa::AnimT2);
  f.Add("sceneName", &ChInfoMa::sceneName);
  f.Add("Yrot", &ChInfoMa::Yrot);
  f.NeedsObject("CameraGrandMA");
});

}  // namespace game
