// The world's end of frame and its scenes: deferred destroys, scene loads now
// or in the background, and the switch from one scene to the next (World.h).
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// ---- end of frame and scenes ---------------------------------------------------

void World::EndOfFrame() {
  for (auto& d : delayedDestroys_)
    if (d.object && time_.time >= d.at - 1e-6) {
      Destroy(d.object.Get());
      d.object.Reset();
    }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  // Destroys requested by destroy callbacks run in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (GameObject* o = destroyQueue_[i].Get()) DestroyImmediate(o);
  destroyQueue_.clear();
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
    if (Component* c = componentDestroyQueue_[i].Get()) RemoveComponentNow(*c);
  componentDestroyQueue_.clear();

  if (behaviourHoles_) {
    size_t out = 0;
    for (Behaviour* b : behaviours_)
      if (b) {
        b->slot_ = out;
        behaviours_[out++] = b;
      }
    behaviours_.resize(out);
    behaviourHoles_ = false;
  }
  for (System* s : Systems()) s->EndOfFrame();

  ProcessAsyncLoads();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    SwitchScene(name, nullptr);
  }
  FreeGraveyard();
}

void World::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

bool World::LoadSceneNow(std::string_view name) {
  ++loadDepth_;
  bool ok = SwitchScene(std::string(name), nullptr);
  --loadDepth_;
  // Called from a script during a frame (or from a callback of another load), the
  // old objects may still be on the call stack: they are freed at the end of the frame.
  if (!inFrame_ && loadDepth_ == 0) FreeGraveyard();
  return ok;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  op->requestFrame_ = time_.frameCount;
  if (resources_) {
    op->reading_ = std::async(std::launch::async, [resources = resources_, scene = op->scene_, op = op.get()] {
      return resources->PrepareScene(scene, op->error_);
    });
  }
  asyncLoads_.push_back(op);
  return op;
}

void World::ProcessAsyncLoads() {
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto op = asyncLoads_[i];
    if (!op->prepared_) {
      if (op->reading_.valid() && op->requestFrame_ >= time_.frameCount) continue;  // reading since this frame
      op->prepared_ = op->reading_.valid() ? op->reading_.get() : nullptr;
      if (!op->prepared_) {
        Log::Error("Cannot load scene \"" + op->scene_ + "\": " + (resources_ ? op->error_ : "no content is loaded."));
        op->failed_ = true;
        op->done_ = true;
        continue;
      }
      op->progress_ = 0.9f;
    } else if (op->allowSceneActivation) {
      SwitchScene(op->scene_, op->prepared_);
      op->prepared_.reset();
      op->progress_ = 1.0f;
      op->done_ = true;
      break;  // one switch per frame; later requests wait
    }
  }
  std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });
}

bool World::SwitchScene(const std::string& name, std::shared_ptr<PreparedScene> prepared) {
  if (!resources_) {
    Log::Error("Cannot load scene \"" + name + "\": no content is loaded.");
    return false;
  }
  if (!prepared) {
    std::string error;
    prepared = resources_->PrepareScene(name, error);
    if (!prepared) {
      Log::Error("Cannot load scene \"" + name + "\": " + error + (sceneName_.empty() ? "" : " The current scene stays."));
      return false;
    }
  }
  for (System* s : Systems()) s->SceneUnloading();
  UnloadSceneObjects();
  sceneName_ = name;
  std::vector<GameObject*> roots = resources_->BuildScene(*this, *prepared);
  for (GameObject* r : roots) Register(r);
  ++sceneLoads_;
  for (System* s : Systems()) s->SceneLoaded();
  switchedScene_ = true;
  return true;
}

void World::UnloadSceneObjects() {
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->persistent_) roots.push_back(Ref<GameObject>(o.get()));
  for (auto& r : roots)
    if (GameObject* o = r.Get()) DestroyImmediate(o);
  destroyQueue_.clear();
  delayedDestroys_.clear();
}

}  // namespace engine
