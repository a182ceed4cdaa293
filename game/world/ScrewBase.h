#pragma once
// A screw of a screwed group: the wrench undoes it; the fourth screw of a
// group releases the part the group holds (a cover falls, a door panel is
// pushed away from the player). Each group counts in its own field of
// VariblesGlobal.

#include "game/world/Tappable.h"

namespace game {

class ScrewBase : public Tappable {
 public:
  std::string_view PromptKey() const override { return "screw"; }
  static constexpr int kScrewsPerGroup = 4;
  static constexpr float kPartLifetime = 2.0f;
  static constexpr float kPushForce = 100.0f;

  // `counter`: the group's field; `part`: the object released; `push`: the
  // part is a door panel pushed away with a crash.
  ScrewBase(int& counter, const char* part, bool push)
      : Tappable(TapRule{3.0f}), counter_(counter), part_(part), push_(push) {}

  void TakeObject();

 protected:
  bool Precondition() const override;
  std::string RefusalMessage() const override;
  void OnTap() override { TakeObject(); }

 private:
  void ReleasePart();

  int& counter_;
  const char* part_;
  bool push_;
};

}  // namespace game
