#pragma once
// A pick-up that raises a counter instead of going into the hand, and is then
// gone for good.

#include <string_view>

#include "game/world/Tappable.h"

namespace game {

class Consumable : public Tappable {
 public:
  Consumable() : Tappable(TapRule{3.0f}) {}

  // Counts the pick-up, says so, and removes the object.
  void TakeObject();

  // Writes `value` as the whole text of the scene text element `textName`, if present.
  void ShowCounter(std::string_view textName, int value) const;

 protected:
  virtual void Count() = 0;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
