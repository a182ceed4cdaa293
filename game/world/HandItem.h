#pragma once
// A pick-up that goes into the hand: tapping it writes the item's hand name
// into VariblesGlobal::SelectObject and (for most items) hides this world
// copy, which the hand shows again when the item is dropped. Taking an item
// never looks at what the hand holds: the hand drops the old one itself.
// Some items say something as they are taken (`takingMessage`, one of the
// VariblesGlobalText fields, read when the item is taken so the current
// language shows).

#include <string>

#include "game/world/Tappable.h"

namespace game {

class HandItem : public Tappable {
 public:
  HandItem(const char* handName, TapRule rule, bool hidesItself = true,
           const std::string* takingMessage = nullptr)
      : Tappable(rule), handName_(handName), hidesItself_(hidesItself), takingMessage_(takingMessage) {}

  const std::string& handName() const { return handName_; }
  std::string_view PromptKey() const override { return handName_; }

  // Takes the item into the hand.
  void TakeObject();

 protected:
  // Runs before the item is taken, before its taking message.
  virtual void OnTaking() {}
  void OnTap() override { TakeObject(); }

 private:
  std::string handName_;
  bool hidesItself_;
  const std::string* takingMessage_;
};

}  // namespace game
