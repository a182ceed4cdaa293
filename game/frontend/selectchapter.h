#pragma once
// The chapter select "chapters": a chapter button covers the screen and, in
// the next frame, starts loading the chapter's scene, once.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class selectchapter : public engine::Behaviour {
 public:
  std::string NameChapter;
  bool isLoading = false;

  void Update() override;

  void Chapter1();
  void Chapter2();
  void Chapter3();

 private:
  void Choose(const char* scene);
};

}  // namespace game
