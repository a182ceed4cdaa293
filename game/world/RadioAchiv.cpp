#include "game/world/RadioAchiv.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void RadioAchiv::Start() {
  Tappable::Start();
  AudioSource1 = GetComponent<engine::AudioSource>();
  if (AudioSource1) AudioSource1->volume = 0.0f;
}

void RadioAchiv::TakeObject() {
  if (VariblesGlobal::Achievement4 == 0) {
    VariblesGlobal::Achievement4 = 1;
    SaveLoadG::SaveData();
  }
  if (AudioSource1) AudioSource1->volume = AudioSource1->volume == 0.0f ? 1.0f : 0.0f;
}

ENGINE_REGISTER_COMPONENT(RadioAchiv, [](engine::Fields<RadioAchiv>& f) {
  f.Add("clickTime", &RadioAchiv::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
