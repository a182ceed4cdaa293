/*
 * Shows one message at a time by creating a box under the scene's "Canvas"; the text travels
 * through VariblesGlobal::infoboxText.
 */
#include "game/state/HintBox.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"

namespace game {

bool HintBox::Showing(const engine::World& world) { return world.Find(kObjectName) != nullptr; }

bool HintBox::Show(engine::Behaviour& from, const std::string& text) { return Show(from.world(), text); }

bool HintBox::Show(engine::World& world, const std::string& text) {
  if (Showing(world)) return false;
  engine::GameObject* canvas = world.Find("Canvas");
  if (!canvas) {
    engine::Log::Warn("Hint \"" + text + "\" not shown: the scene has no \"Canvas\" to hold the hint box");
    return false;
  }
  // Set before the box is created; if creation fails, this text stays in the record.
  VariblesGlobal::infoboxText = text;
  engine::GameObject* box = world.Instantiate(kResource, &canvas->transform(), false);
  if (!box) return false;
  // Showing searches for this name, so without it further messages would stack.
  box->SetName(kObjectName);
  return true;
}

}  // namespace game
