#pragma once
// A short message near the bottom of the screen that removes itself after
// kSeconds of real time. A new toast replaces the one on screen.

#include <string>

#include "engine/core/Behaviour.h"

namespace platform {

class Toast : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Toast";
  static constexpr float kSeconds = 2.0f;

  static engine::GameObject* Create(engine::World& world, const std::string& message);

  void Update() override;

 private:
  float left_ = kSeconds;
};

}  // namespace platform
