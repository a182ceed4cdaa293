#pragma once
// A small headless world for the state, text and widget tests: scenes come
// from inline JSON under a chosen scene name, resources from content/resources
// plus optional stand-in resources (plain objects) for prefabs a test only
// needs to exist.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace testfix {

class FixtureResources : public engine::ResourceProvider {
 public:
  FixtureResources() : content_(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR)) {}

  void AddScene(std::string name, std::string json) { scenes_[std::move(name)] = std::move(json); }
  void AddStandIn(std::string path) { standIns_.insert(std::move(path)); }

  std::shared_ptr<engine::PreparedScene> PrepareScene(std::string_view name, std::string& error) override {
    auto it = scenes_.find(std::string(name));
    if (it == scenes_.end()) return content_->PrepareScene(name, error);
    auto prepared = content_->PrepareSceneText(it->second, name, error);
    if (prepared) prepared->name = std::string(name);
    return prepared;
  }
  std::vector<engine::GameObject*> BuildScene(engine::World& world, const engine::PreparedScene& scene) override {
    return content_->BuildScene(world, scene);
  }
  engine::GameObject* BuildResource(engine::World& world, std::string_view path) override {
    if (standIns_.count(std::string(path))) {
      auto slash = path.find_last_of('/');
      return world.CreateObject(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    return content_->BuildResource(world, path);
  }
  bool HasResource(std::string_view path) override {
    return standIns_.count(std::string(path)) || content_->HasResource(path);
  }

 private:
  std::shared_ptr<engine::ContentLoader> content_;
  std::map<std::string, std::string> scenes_;
  std::set<std::string> standIns_;
};

class SceneFixture {
 public:
  explicit SceneFixture(uint64_t seed = 1)
      : world_(std::make_unique<engine::World>(seed)), resources_(std::make_shared<FixtureResources>()) {
    world_->SetResources(resources_);
  }

  engine::World& world() { return *world_; }
  FixtureResources& resources() { return *resources_; }

  // Registers `json` as scene `name` and loads it now (scene start callbacks
  // run with the first Step).
  bool Load(const std::string& name, const std::string& json) {
    resources_->AddScene(name, json);
    bool ok = world_->LoadSceneNow(name);
    EXPECT_TRUE(ok) << "scene " << name << " did not load";
    return ok;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(frameTime);
  }
  void StepSeconds(float seconds) {
    const float end = world_->time().time + seconds;
    while (world_->time().time < end) world_->Step(frameTime);
  }

  engine::GameObject* Find(std::string_view name) const { return world_->Find(name); }

  float frameTime = 1.0f / 60.0f;

 private:
  std::unique_ptr<engine::World> world_;
  std::shared_ptr<FixtureResources> resources_;
};

}  // namespace testfix
