#pragma once
// Viewer behaviour: a column of buttons, one for every generated sound, each
// playing its sound on this object's 2D audio source when tapped.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace samples {

class SoundTestPanel : public engine::Behaviour {
 public:
  float rowHeight = 34.0f;
  float width = 380.0f;
  int columns = 2;

  void Start() override;
  // Plays one clip by name (what a row's button does).
  void PlayClip(const std::string& name);
  const std::vector<std::string>& clipNames() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace samples
