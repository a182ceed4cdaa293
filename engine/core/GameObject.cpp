/*
 * Implements the object and component changes that the world must hear about. Each setter returns
 * early when nothing changes, stores the new state, then tells the world; activity and enabled
 * changes reach it only once the object is registered.
 */
#include "engine/core/GameObject.h"

#include <utility>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The old name is kept because the world's rename takes it along with the object.
  std::string old = std::exchange(name_, std::move(name));
  world_.Rename(*this, old);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!registered_) return;
  Transform* p = transform_.parent();
  // A root has no parent to hold it inactive, so it passes true.
  world_.UpdateActiveState(*this, p ? p->gameObject().activeInHierarchy_ : true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the world calls below, since world() and transform() dereference the owner.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (registered_) {
    if (auto* b = dynamic_cast<Behaviour*>(raw)) world_.AddBehaviour(b);
    if (activeInHierarchy_) {
      // Wake comes before the active notification; on an inactive object neither happens here.
      world_.WakeComponent(*raw);
      world_.NotifyComponent(*raw);
    }
  }
  return raw;
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && Alive() && owner_ && owner_->activeInHierarchy_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->registered_) owner_->world_.NotifyComponent(*this);
}

}  // namespace engine
