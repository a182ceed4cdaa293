#pragma once
// A room's sound: while the listener stands inside this zone's box (centred on
// the object, axis-aligned, `size` metres) sounds get the reverb `preset`
// ("bedroom", "room", "corridor", "cellar", "attic", "yard", "shed"). Where
// zones overlap the smallest one wins, so a corridor can sit inside a house
// zone. Outside every zone the sound is dry.
//
// Content: {"type": "ReverbZone", "preset": "cellar", "size": [6, 2.6, 8], "wet": 1}

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ReverbZone : public Component {
 public:
  std::string preset = "room";
  Vec3 size{4, 3, 4};
  float wet = 1.0f;  // 0..1: how much of the room is heard

  // True when `point` lies in the box.
  bool Contains(Vec3 point) const;
  float volume() const { return std::fabs(size.x * size.y * size.z); }

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override { OnBecameInactive(); }

 private:
  bool registered_ = false;
};

}  // namespace engine
