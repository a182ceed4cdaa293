#pragma once
// Puts one of our own short phrases (UiPhrases) on the interface text of its
// own object, in the chosen language, when the object enters the scene.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class PhraseLabel : public engine::Behaviour {
 public:
  std::string Key;  // the phrase; an unknown key leaves the text as it was made

  void Start() override;
};

}  // namespace game
