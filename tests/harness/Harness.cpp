/*
 * Test-side driver for a world that runs without the game around it. The constructor joins a
 * seeded world to the real content loader, and loading then puts a scene in through the world's
 * own switch. After that a test alternates input with frames: stepping is what moves game time,
 * and presses go in between steps. A missing object or a refused load is recorded as a test
 * failure rather than thrown, so the test body carries on unless it checks for itself.
 */
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include "engine/app/AudioQueries.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace harness {

Harness::Harness(uint64_t seed) : world_(std::make_unique<engine::World>(seed)) {
  content_ = std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR);
  world_->SetResources(content_);
  engine::InstallAudioQueries(*world_);
}

Harness::~Harness() = default;

namespace {
// Builds a prepared scene through the world's normal scene switch.
class FixtureProvider : public engine::ResourceProvider {
 public:
  FixtureProvider(std::shared_ptr<engine::ContentLoader> real, std::shared_ptr<engine::PreparedScene> fixture,
                  std::string name)
      : real_(std::move(real)), fixture_(std::move(fixture)), name_(std::move(name)) {}
  std::shared_ptr<engine::PreparedScene> PrepareScene(std::string_view name, std::string& error) override {
    // The fixture is handed out once: the exchange empties the pointer, so a second request for
    // the same name falls through to the real loader, as other names do from the start.
    if (name == name_ && fixture_) return std::exchange(fixture_, nullptr);
    return real_->PrepareScene(name, error);
  }
  std::vector<engine::GameObject*> BuildScene(engine::World& w, const engine::PreparedScene& s) override {
    return real_->BuildScene(w, s);
  }
  engine::GameObject* BuildResource(engine::World& w, std::string_view path) override {
    return real_->BuildResource(w, path);
  }
  bool HasResource(std::string_view path) override { return real_->HasResource(path); }

 private:
  std::shared_ptr<engine::ContentLoader> real_;
  std::shared_ptr<engine::PreparedScene> fixture_;
  std::string name_;
};
}  // namespace

bool Harness::LoadJson(std::string_view json, std::string_view sceneName) {
  std::string error;
  auto prepared = content_->PrepareSceneText(json, "fixture", error);
  if (!prepared) {
    ADD_FAILURE() << "fixture did not load:\n" << error;
    return false;
  }
  prepared->name = std::string(sceneName);
  // The fixture goes through the world's scene switch like any scene, so the
  // scene name, systems and start-up order are the real ones.
  world_->SetResources(std::make_shared<FixtureProvider>(content_, prepared, std::string(sceneName)));
  bool ok = world_->LoadSceneNow(sceneName);
  // The real loader goes back before the result is looked at, so a failed switch does not leave
  // the fixture provider installed.
  world_->SetResources(content_);
  if (!ok) ADD_FAILURE() << "fixture scene did not switch";
  return ok;
}

bool Harness::LoadScene(std::string_view name) {
  bool ok = world_->LoadSceneNow(name);
  if (!ok) ADD_FAILURE() << "scene \"" << name << "\" did not load";
  return ok;
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(frameTime_);
}

void Harness::StepSeconds(float seconds) {
  // The small slack absorbs float rounding. From time 0, 0.1 s at 1/60 s a frame needs six steps;
  // if their sum fell just short of 0.1, a seventh would run without it. Zero or negative seconds
  // step nothing.
  float end = world_->time().time + seconds - 1e-5f;
  while (world_->time().time < end) world_->Step(frameTime_);
}

engine::GameObject* Harness::Find(std::string_view name) const { return world_->Find(name); }

void Harness::Press(std::string_view objectName, int pointerId) {
  engine::GameObject* target = world_->FindIncludingInactive(objectName);
  if (!target) {
    ADD_FAILURE() << "no object \"" << objectName << "\" to press";
    return;
  }
  engine::Vec3 aim = target->transform().position();
  engine::Ray ray;
  if (engine::Camera* cam = engine::Camera::Active(*world_)) {
    ray.origin = cam->transform().position();
  } else {
    ray.origin = aim + engine::Vec3{0, 1, 0};
  }
  engine::Vec3 d = aim - ray.origin;
  // A camera standing on the object gives a zero vector that has no direction, so the ray then
  // points straight down.
  ray.direction = d.SqrLength() > 1e-10f ? d.Normalized() : engine::Vec3::Down();
  engine::WorldPointer::Of(*world_).Press(pointerId, ray);
}

void Harness::Release(int pointerId) { engine::WorldPointer::Of(*world_).Release(pointerId); }

void Harness::Tap(std::string_view objectName, float holdSeconds, int pointerId) {
  Press(objectName, pointerId);
  StepSeconds(holdSeconds);
  Release(pointerId);
  // The extra frame lets the world act on the release before the test checks anything.
  Step();
}

void Harness::Click(std::string_view buttonName) {
  engine::GameObject* button = world_->Find(buttonName);
  if (!button) {
    ADD_FAILURE() << "no active button \"" << buttonName << "\" to click";
    return;
  }
  engine::Vec2 at;
  if (!engine::EventSystem::Get(*world_).ScreenPointOf(*button, at)) {
    ADD_FAILURE() << "button \"" << buttonName << "\" is not laid out on an active canvas";
    return;
  }
  // A real touch on the button's centre, through the input system.
  constexpr int kClickTouch = 9;
  auto& input = world_->GetSystem<engine::InputSystem>();
  input.PressTouch(kClickTouch, at);
  // Press and release each get a frame; without this step both would be queued before any frame
  // had run.
  Step();
  input.ReleaseTouch(kClickTouch);
  Step();
}

}  // namespace harness
