/*
 * Takes an item in fixed order: subclass hook, optional message, hand name, then hiding the world
 * copy.
 */
#include "game/world/HandItem.h"

#include "engine/core/GameObject.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void HandItem::TakeObject() {
  OnTaking();
  if (takingMessage_) ShowMessage(*this, *takingMessage_);
  VariblesGlobal::SelectObject = handName_;
  if (hidesItself_) gameObject().SetActive(false);
}

}  // namespace game
