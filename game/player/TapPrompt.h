#pragma once
// Points out what a tap at the crosshair would use now: the object the
// crosshair ray reaches (the ray a tap casts), when it is tappable and the
// player stands within its reach. The object glows faintly and the text
// widget on this object names it and the key that taps it ("Saw — E / click"),
// in the player's language. Nothing is shown while the player is hidden or
// caught, or while the pointer is free (a free pointer taps where it points,
// not at the crosshair).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

namespace game {

class Tappable;

class TapPrompt : public engine::Behaviour {
 public:
  // Added to the light the pointed-out object gives off: enough to lift a
  // dark tool off dark furniture, not enough to light up the room.
  static constexpr engine::Color kGlow{0.11f, 0.09f, 0.06f, 0.0f};

  void LateUpdate() override;
  void OnDisable() override;

  // The object pointed out now (null: none).
  engine::GameObject* target() const { return target_.Get(); }
  // The prompt for a thing in the chosen language: its name, a dash and the key.
  static std::string PromptText(const Tappable& tappable, bool gamepad);

 private:
  // The tappable a crosshair tap would reach now and within its reach, or null.
  Tappable* Aimed() const;
  void PointOut(engine::GameObject* object, const std::string& prompt);
  void ClearHighlight();
  void SetText(const std::string& text);

  engine::Ref<engine::GameObject> target_;
  std::vector<engine::Ref<engine::MeshRenderer>> lit_;
  std::string shown_;
  bool gamepad_ = false;  // the key named last is the gamepad's
};

}  // namespace game
