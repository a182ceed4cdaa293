#include "game/world/HandItem.h"

#include "engine/core/GameObject.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void HandItem::TakeObject() {
  OnTaking();
  VariblesGlobal::SelectObject = handName_;
  if (hidesItself_) gameObject().SetActive(false);
}

}  // namespace game
