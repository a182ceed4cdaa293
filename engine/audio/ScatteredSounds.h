#pragma once
// Sounds from random places: every `intervalMin`..`intervalMax` seconds one of
// `clips` plays as a one-shot from a random point of a box (`size` metres,
// centred where the object starts), through the AudioSource on the object
// (make it 3D to hear where it came from). A house settling in its timbers,
// animals far off in the night.
//
// Content: {"type": "ScatteredSounds", "clips": ["houseCreak1", "houseCreak2"],
//           "size": [15, 6, 10], "intervalMin": 6, "intervalMax": 18,
//           "volumeMin": 0.5, "volumeMax": 1, "pitchJitter": 0.08}

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class ScatteredSounds : public Behaviour {
 public:
  std::vector<std::string> clips;
  Vec3 size{10, 3, 10};
  float intervalMin = 6, intervalMax = 18;
  float volumeMin = 0.6f, volumeMax = 1.0f;
  float pitchJitter = 0.06f;

  void Start() override;
  void Update() override;

  // Sounds played so far, and where the last one came from (tests).
  int played() const { return played_; }
  Vec3 lastPoint() const { return lastPoint_; }

 private:
  float NextWait();

  Vec3 centre_{};
  float wait_ = 0;
  int played_ = 0;
  int lastClip_ = -1;
  Vec3 lastPoint_{};
  Random random_;
};

}  // namespace engine
