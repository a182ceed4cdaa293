#pragma once
// One moving part of the black opening curtain: it slides (Parametr 1 down,
// 2 up) at a thirtieth of the screen height per second until it is within 4
// units of the zero line, and shows the chapter title when it arrives or
// after TimeChapter seconds at the latest, once.

#include "engine/core/Behaviour.h"

namespace game {

class CanvasBlack : public engine::Behaviour {
 public:
  static constexpr float kArrivedWithin = 4.0f;

  int Parametr = 0;
  float Speed = 0.0f;
  bool StateChapter = false;
  float TimeChapter = 10.0f;

  // Screen height divided by 30, the remainder dropped.
  static float SpeedForScreenHeight(int pixels) { return static_cast<float>(pixels / 30); }

  void Start() override;
  void Update() override;

 private:
  void ShowChapterTitle();
};

}  // namespace game
