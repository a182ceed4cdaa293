/*
 * Stores only nonzero chapters on a scene load, so "game2" followed by "main" still leaves 2.
 */
#include "game/state/ChapterTracker.h"

#include "engine/core/World.h"

namespace game {

int ChapterTracker::ChapterOfScene(std::string_view scene) {
  if (scene == "game") return 1;
  if (scene == "game2") return 2;
  if (scene == "game3") return 3;
  return 0;
}

void ChapterTracker::SceneLoaded() {
  if (const int chapter = ChapterOfScene(world().activeSceneName()); chapter != 0) chapter_ = chapter;
}

}  // namespace game
