#pragma once
// Shared steps of the front-end tests: the real scenes in the headless
// harness, stepped until something holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "tests/harness/Harness.h"

namespace frontendtest {

// Steps frames until `done` holds or `seconds` of frames have run (game time
// may stand still: the pause menu stops it). True when it held.
inline bool StepUntil(harness::Harness& h, const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds / h.frameTime()) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    h.Step();
  }
  return done();
}

inline bool InScene(harness::Harness& h, const std::string& scene, float seconds = 30.0f) {
  return StepUntil(h, [&] { return h.world().activeSceneName() == scene; }, seconds);
}

// A key pressed for one frame and let go (with Shift held, if asked).
inline void Key(harness::Harness& h, engine::Key key, bool shift = false) {
  auto& input = h.world().GetSystem<engine::InputSystem>();
  if (shift) input.SetKey(engine::Key::LeftShift, true);
  input.SetKey(key, true);
  h.Step();
  input.SetKey(key, false);
  if (shift) input.SetKey(engine::Key::LeftShift, false);
  h.Step();
}

inline void Pad(harness::Harness& h, engine::GamepadButton button) {
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetGamepadConnected(true);
  input.SetGamepadButton(button, true);
  h.Step();
  input.SetGamepadButton(button, false);
  h.Step();
}

}  // namespace frontendtest
