#pragma once
// A barrel or box that the axe smashes: debris flies, wood cracks and, when
// SoundKick is set, the noise sends Ridora to where the player stood.

#include "engine/core/Math.h"
#include "game/world/Tappable.h"

namespace game {

class Smashable : public Tappable {
 public:
  bool SoundKick = true;

  Smashable(const char* debris, engine::Vec3 debrisOffset)
      : Tappable(TapRule{5.0f}), debris_(debris), debrisOffset_(debrisOffset) {}

  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }

 private:
  const char* debris_;
  engine::Vec3 debrisOffset_;
};

}  // namespace game
