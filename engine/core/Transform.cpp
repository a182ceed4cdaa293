/*
 * Works out an object's place in the world from its local position, rotation and scale and those
 * of its ancestors. Only local values are stored: world getters climb the parent chain on each
 * call, and world setters convert into the parent's space before writing. SetParent keeps parent_
 * and the parents' child lists in step. Every write of a local value is followed by Touch, on
 * which version() relies.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // The order is scale, rotate, move; InverseTransformPoint undoes these steps backwards, starting
  // at the topmost ancestor.
  Vec3 p = localRotation_ * Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.Inverse() * (p - localPosition_);
  // An axis scaled to zero has lost its coordinate, so it comes back as 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {safeDiv(q.x, localScale_.x), safeDiv(q.y, localScale_.y), safeDiv(q.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  Touch();
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat q = Quat::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat q = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name: for "A/B", a first "A" without a "B" does not end the search, and
    // the next "A" is tried.
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, which also lets SetParent refuse to put an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  if (newParent && (!newParent->gameObject().Alive() || newParent->gameObject().destroying_)) {
    Log::Warn("\"" + gameObject().name() + "\" was not moved under \"" + newParent->gameObject().name() +
                 "\": that object has been destroyed.");
    return;
  }
  // World values must be read while the old parent is still linked, since they are computed
  // through it.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    // These setters convert through parent_, so they have to run after the new parent is in place.
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. Under a parent axis near
    // zero no local value can restore it, so the world scale is taken as it is.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  ++parentEpoch_;
  Touch();
  GameObject& go = gameObject();
  // An object not yet registered is skipped: World::Register works out its active state later.
  if (go.registered_) go.world().UpdateActiveState(go, parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

unsigned Transform::version() const {
  // Ancestor counters are mixed in on reading, so moving a parent need not visit its descendants.
  // Compare the result only for equality; it wraps and has no order.
  unsigned v = localVersion_ * 2654435761u + parentEpoch_;
  for (const Transform* t = parent_; t; t = t->parent_) v = v * 31u + t->localVersion_ + t->parentEpoch_;
  return v;
}

}  // namespace engine
