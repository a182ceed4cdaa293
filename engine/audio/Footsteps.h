#pragma once
// Steps that follow the walker: one footstep each time the object has walked
// `stride` metres over the ground, so a walker twice as fast steps twice as
// often and one that stands still is silent. Each step is picked from
// `variants` clips for the surface underneath ("<clips><Surface><n>", e.g.
// "walkerStepWood3" on floorboards, "walkerStepGround1" outside,
// "walkerStepStairs2" on stairs; see FloorSurface), never the same clip twice
// in a row, with a little random pitch and level.
//
// The steps play through the AudioSource on the same object and only while
// its volume is above zero, so a script that mutes its walker's step source
// whenever it is not walking mutes these steps too. A jump of more than
// `teleport` metres in one frame (a walker put back at its start) is no walk.
//
// Content: {"type": "Footsteps", "clips": "walkerStep", "stride": 0.8,
//           "variants": 4, "pitchJitter": 0.06, "volumeJitter": 0.12,
//           "defaultSurface": "wood"}

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class AudioSource;

class Footsteps : public Behaviour {
 public:
  std::string clips = "walkerStep";
  float stride = 0.8f;           // metres walked per step
  int variants = 4;              // clips per surface, numbered from 1
  float pitchJitter = 0.06f;     // ± this fraction of the pitch
  float volumeJitter = 0.12f;    // ± this fraction of the level
  std::string defaultSurface = "wood";
  float teleport = 3.0f;

  void Start() override;
  void LateUpdate() override;

  // Steps played so far and the clip of the last one (tools and tests).
  int stepsPlayed() const { return steps_; }
  const std::string& lastClip() const { return lastClip_; }
  // The surface under the walker now: "wood", "ground" or "stairs".
  std::string SurfaceUnderfoot() const;

 private:
  void Step(AudioSource& source);

  Vec3 last_{};
  bool started_ = false;
  float walked_ = 0;
  int lastVariant_ = -1;
  int steps_ = 0;
  std::string lastClip_;
  Random random_;
};

}  // namespace engine
