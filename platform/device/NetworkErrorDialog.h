#pragma once
// The network error dialog: a modal panel over everything that says the
// connection is gone. It checks the connection once a second (real time, so
// it also closes while the game is paused) and removes itself when the
// connection is back; its button closes it at once.

#include "engine/core/Behaviour.h"

namespace platform {

class NetworkErrorDialog : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "NetworkErrorDialog";
  static constexpr float kCheckSeconds = 1.0f;

  // Builds the dialog in `world` (not yet registered by the caller: this does it).
  static engine::GameObject* Create(engine::World& world);

  void Update() override;
  void Close();

 private:
  float untilCheck_ = kCheckSeconds;
};

}  // namespace platform
