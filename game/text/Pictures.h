#pragma once
// Puts one of seven localised texts on the 3D text label of its own object
// (signs, the note on the workbench, a photo caption, two wall quotations).

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class Pictures : public engine::Behaviour {
 public:
  int Number = 0;  // which text: 1..7; any other value leaves the label alone

  // The message field shown for a number, or null outside 1..7.
  static const std::string* TextFor(int number);

  void Start() override;
};

}  // namespace game
