#pragma once
// Headless test world for game scripts: builds a world from an inline JSON
// fixture (objects may instance the real prefabs under content/resources),
// steps frames at a fixed frame time, taps objects through the real pointer
// path, and clicks interface buttons.
//
//   harness::Harness h;
//   h.LoadJson(R"({"objects": [{"name": "Door1", "components": [...]}]})");
//   h.Tap("Door1");
//   h.StepSeconds(1.0f);

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {
class ContentLoader;
}

namespace harness {

class Harness {
 public:
  explicit Harness(uint64_t seed = 1);
  ~Harness();

  engine::World& world() { return *world_; }
  engine::ContentLoader& content() { return *content_; }

  // Builds a scene from JSON text, named `sceneName` (default "fixture").
  // A fault fails the current test and returns false.
  bool LoadJson(std::string_view json, std::string_view sceneName = "fixture");
  // Loads a real scene from content/scenes.
  bool LoadScene(std::string_view name);

  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  float frameTime() const { return frameTime_; }
  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of game time have passed.
  void StepSeconds(float seconds);

  // Active object by name (null if none), or its component.
  engine::GameObject* Find(std::string_view name) const;
  template <class T>
  T* Get(std::string_view name) const {
    engine::GameObject* o = world_->FindIncludingInactive(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // A press on the named object: a ray from the active camera (or, with none,
  // from 1 m above the object) towards the object's position, through the
  // world pointer, so whatever collider is hit first gets it.
  void Press(std::string_view objectName, int pointerId = 0);
  void Release(int pointerId = 0);
  // Press, hold for `holdSeconds` of frames, release.
  void Tap(std::string_view objectName, float holdSeconds = 0.1f, int pointerId = 0);

  // Presses and releases an interface button (by object name) through the
  // interface's event path.
  void Click(std::string_view buttonName);

 private:
  std::unique_ptr<engine::World> world_;
  std::shared_ptr<engine::ContentLoader> content_;
  float frameTime_ = 1.0f / 60.0f;
};

}  // namespace harness
