#pragma once
// Remembers the chapter of the last chapter scene the run entered ("game" 1,
// "game2" 2, "game3" 3), so a run that ends in an ending scene, the bad end
// or a menu still says which chapter it ended in. 0 before any chapter.

#include <string_view>

#include "engine/core/System.h"

namespace game {

class ChapterTracker : public engine::System {
 public:
  explicit ChapterTracker(engine::World& world) : engine::System(world) {}
  void SceneLoaded() override;

  int chapter() const { return chapter_; }
  // The chapter a scene belongs to as a level, 0 for every other scene.
  static int ChapterOfScene(std::string_view scene);

 private:
  int chapter_ = 0;
};

}  // namespace game
