/*
 * Keeps a single offset along the axis and rebuilds the position from the starting point each
 * frame, so rounding errors do not pile up in the transform.
 */
#include "samples/Mover.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace samples {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Mover, [](Fields<Mover>& f) {
  f.Add("axis", &Mover::axis);
  f.Add("distance", &Mover::distance);
  f.Add("speed", &Mover::speed);
});

void Mover::Start() { origin_ = transform().localPosition(); }

void Mover::Update() {
  offset_ += direction_ * speed * deltaTime();
  if (offset_ > distance || offset_ < 0) {
    // Without the clamp, an overshoot larger than the next step would turn the object again at
    // once.
    offset_ = std::clamp(offset_, 0.0f, distance);
    direction_ = -direction_;
    ++turns;
    Log::Info(name() + " turned (" + std::to_string(turns) + ") at t=" + std::to_string(time().time));
  }
  transform().SetLocalPosition(origin_ + axis.Normalized() * offset_);
}

}  // namespace samples
