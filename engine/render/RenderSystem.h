#pragma once
// The world's list of things to draw: mesh renderers, lights and 3D text that
// are active and enabled. Components join and leave it themselves; the
// Renderer (which owns the GL work) reads it. Headless runs keep the lists too,
// so the data side of rendering behaves the same with or without a window.

#include <unordered_map>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class MeshRenderer;
class Light;
class TextMesh;
class World;

// An unordered set of component pointers with O(1) add and remove.
template <class T>
class ComponentList {
 public:
  void Add(T* c) {
    if (index_.count(c)) return;
    index_[c] = items_.size();
    items_.push_back(c);
  }
  void Remove(T* c) {
    auto it = index_.find(c);
    if (it == index_.end()) return;
    size_t i = it->second;
    index_.erase(it);
    if (i + 1 != items_.size()) {
      items_[i] = items_.back();
      index_[items_[i]] = i;
    }
    items_.pop_back();
  }
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  std::unordered_map<T*, size_t> index_;
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(World& world) : System(world) {}

  ComponentList<MeshRenderer>& renderers() { return renderers_; }
  ComponentList<Light>& lights() { return lights_; }
  ComponentList<TextMesh>& texts() { return texts_; }

  // Whether a scene was loaded (or the world made) since the last call: the
  // renderer then makes the shader variants it expects the scene to need.
  bool TakeSceneChange() {
    bool changed = sceneChanged_;
    sceneChanged_ = false;
    return changed;
  }
  void SceneLoaded() override { sceneChanged_ = true; }

 private:
  bool sceneChanged_ = true;
  ComponentList<MeshRenderer> renderers_;
  ComponentList<Light> lights_;
  ComponentList<TextMesh> texts_;
};

}  // namespace engine
