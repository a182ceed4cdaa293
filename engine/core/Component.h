#pragma once
// Components are attached to objects. Behaviours (scripts) are components with
// the full set of callbacks; engine components (colliders, lights, ...) use the
// enable / disable / destroy hooks to join and leave their systems.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The registered type of this component (set by the factory; null for unregistered types).
  const TypeInfo* typeInfo() const { return type_; }

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  // Engine hooks, called by the world. OnBecameActive / OnBecameInactive follow
  // isActiveAndEnabled(); OnRemoved is called once before the component is freed.
  virtual void OnAwakeInternal() {}
  virtual void OnBecameActive() {}
  virtual void OnBecameInactive() {}
  virtual void OnRemoved() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct TypeInfo;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool activeNotified_ = false;  // last state passed to OnBecameActive / OnBecameInactive
};

}  // namespace engine
