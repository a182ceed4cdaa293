#pragma once
// A scene object: name, tag, layer, active flag, transform and components.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

namespace detail {
// Whether components of `c`'s class are a T, worked out with one dynamic_cast
// per class and remembered: a cast that fails walks the whole class tree, and
// the finds try it on every component of the world.
template <class T>
bool ClassIsA(const Component& c) {
  struct Known {
    std::mutex mutex;
    std::unordered_map<const std::type_info*, bool> classes;
  };
  static Known* const known = new Known;  // never destroyed: finds still run while the program exits
  const std::type_info* type = &typeid(c);
  std::lock_guard<std::mutex> lock(known->mutex);
  auto [it, fresh] = known->classes.try_emplace(type, false);
  if (fresh) it->second = dynamic_cast<const T*>(&c) != nullptr;
  return it->second;
}
}  // namespace detail

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates this object; its children follow in the hierarchy.
  void SetActive(bool active);

  // Kept across scene changes.
  bool persistent() const { return persistent_; }
  // Destroy requested (takes effect at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component already made (by the type registry, for instance).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (detail::ClassIsA<T>(*c) && c->Alive()) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (detail::ClassIsA<T>(*c) && c->Alive()) out.push_back(dynamic_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void RefreshActive(bool parentActive);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once registered and active
  bool registered_ = false;         // the world has finished creating it
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool destroying_ = false;  // its destroy callbacks are running: it takes no new parent or children
  size_t index_ = 0;  // slot in the world's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (auto* c = GetComponent<T>()) return c;
  for (Transform* child : transform_.children())
    if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || activeInHierarchy_)
    for (auto* c : GetComponents<T>()) out.push_back(c);
  for (Transform* child : transform_.children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
