#pragma once
// The sound of being spotted: when an opponent first sees the player (Ridora's
// `MaSee`, Grandpa's `PaSee` or the dog's `DogSee` turns 1 after a quiet
// spell) a string stinger strikes, and a pulse carries on while any of them
// still sees the player; when the sighting ends both fade out. It reads the
// sight flags only and changes nothing in the opponents.
//
// Content: an object with two AudioSources, the stinger's first and the
// pulse's second (the prefab "Sound/SightingStinger").

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class SightingStinger : public engine::Behaviour {
 public:
  float fadeInSeconds = 0.4f;    // the pulse coming up under the stinger
  float fadeOutSeconds = 2.5f;   // both going once nobody sees the player
  float quietSeconds = 6.0f;     // unseen this long, the next sighting strikes again

  void Start() override;
  void Update() override;

  // Stingers struck so far and the level the pulse is at (tests).
  int stingers() const { return stingers_; }
  float level() const { return level_; }

 private:
  static bool Seen();

  engine::AudioSource* stinger_ = nullptr;
  engine::AudioSource* pulse_ = nullptr;
  bool wasSeen_ = false;
  float unseenFor_ = 1e9f;
  float level_ = 0;
  int stingers_ = 0;
};

}  // namespace game
