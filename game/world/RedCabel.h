#pragma once
// The red cable: the wire cutters cut it. In chapter 1 that blinds the
// surveillance camera; in chapter 2 it takes the power off the chapter-2 door
// and lights its green lamp ("CodeDoorGreen").

#include <string>

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class RedCabel : public Tappable {
 public:
  std::string_view PromptKey() const override { return "cable"; }
  engine::Ref<engine::GameObject> CodeDoorGreen;
  std::string sceneName;  // the active scene at scene entry

  RedCabel() : Tappable(TapRule{3.0f}) {}

  void Start() override;
  void TakeObject();

 protected:
  bool Precondition() const override;
  void OnTap() override { TakeObject(); }
};

}  // namespace game
