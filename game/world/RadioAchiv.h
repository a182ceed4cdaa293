#pragma once
// The radio: each tap switches it on or off (a long press works too). The
// first tap earns the fourth achievement and saves it.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace engine {
class AudioSource;
}

namespace game {

class RadioAchiv : public Tappable {
 public:
  std::string_view PromptKey() const override { return "radio"; }
  engine::Ref<engine::AudioSource> AudioSource1;

  RadioAchiv() : Tappable(TapRule{3.0f, false}) {}

  void Start() override;
  void TakeObject();

 protected:
  void OnTap() override { TakeObject(); }
};

}  // namespace game
