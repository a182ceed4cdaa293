#pragma once
// A pick-up that goes into the hand: tapping it writes the item's hand name
// into VariblesGlobal::SelectObject and (for most items) hides this world
// copy, which the hand shows again when the item is dropped. Taking an item
// never looks at what the hand holds: the hand drops the old one itself.

#include <string>

#include "game/world/Tappable.h"

namespace game {

class HandItem : public Tappable {
 public:
  HandItem(const char* handName, TapRule rule, bool hidesItself = true)
      : Tappable(rule), handName_(handName), hidesItself_(hidesItself) {}

  const std::string& handName() const { return handName_; }

  // Takes the item into the hand.
  void TakeObject();

 protected:
  // Runs before the item is taken (items that say something when picked up).
  virtual void OnTaking() {}
  void OnTap() override { TakeObject(); }

 private:
  std::string handName_;
  bool hidesItself_;
};

}  // namespace game
