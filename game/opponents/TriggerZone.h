#pragma once
// Base of the invisible trigger volumes of the chapter scenes: most switch
// off their own mesh when they enter the scene and react to the player
// entering them.

#include "engine/core/Behaviour.h"

namespace game {

class TriggerZone : public engine::Behaviour {
 public:
  void Start() override;

  // The entering object is the player's body.
  static bool IsPlayer(const engine::GameObject& other) { return other.CompareTag("Player"); }
  // Calls Grandpa to where the player is, with the pulsing camera icon if asked.
  static void CallGrandpa(engine::Behaviour& from, bool showCameraIcon);

 protected:
  // Whether this zone hides its mesh renderer at start.
  virtual bool HidesMesh() const { return true; }
};

}  // namespace game
