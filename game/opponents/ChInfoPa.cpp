/*
 * Names Grandpa's walk bool and registers his viewer fields.
 */
#include "game/opponents/ChInfoPa.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

const std::string& ChInfoPa::WalkAnimation() const {
  // Static because a reference is returned, so the string must outlive the call; it is built on
  // the first one.
  static const std::string kWalk = "walk";
  return kWalk;
}

ENGINE_REGISTER_COMPONENT(ChInfoPa, [](engine::Fields<ChInfoPa>& f) {
  f.Add("StepSound", &ChInfoPa::StepSound);
  f.Add("CameraGrandPA", &ChInfoPa::CameraGrandPA);
  f.Add("AnimT2", &ChInfoPa::AnimT2);
  f.Add("sceneName", &ChInfoPa::sceneName);
  f.Add("Yrot", &ChInfoPa::Yrot);
  f.NeedsObject("CameraGrandPA");
});

}  // namespace game
