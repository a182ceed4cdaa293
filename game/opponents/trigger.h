#pragma once
// The chapter-1 finish line where the escape car drives off: when the player
// arrives it shows the finish panel, fades the car's engine out, and after 5 s
// replaces the image text by the second panel.

#include "engine/core/Object.h"
#include "game/opponents/TriggerZone.h"

namespace engine {
class AudioSource;
}

namespace game {

class trigger : public TriggerZone {
 public:
  static constexpr float kPanelDelay = 5.0f;

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::GameObject> Panel2;
  engine::Ref<engine::GameObject> ImageText;
  float Timer2 = kPanelDelay;
  int State1 = 0;
  int State2 = 0;
  engine::Ref<engine::AudioSource> Engine;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Arrive();
  void SetText(const char* objectName, const std::string& text);
};

}  // namespace game
