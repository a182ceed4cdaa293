/*
 * Ties a collider component to the physics system and answers which body it belongs to, what its
 * world box is and which triangles it gives to navigation. Becoming active or inactive adds or
 * removes it there. bounds() reads the Bullet shape, while AppendTriangles works from shapeDesc()
 * and the transform alone.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// True when the object or a parent carries a component registered as "NavMeshIgnore".
bool OptedOutOfNavigation(const GameObject& o) {
  // The walk starts at the object itself, so one marked ancestor opts out its whole subtree.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->Alive() && c->typeInfo() && c->typeInfo()->name == "NavMeshIgnore") return true;
  return false;
}

}  // namespace

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
  // The nearest active body wins; a switched-off Rigidbody is passed over, so one further up can
  // take the collider.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (auto* sys = const_cast<World&>(world()).FindSystem<PhysicsSystem>()) {
    sys->impl().Flush();
    auto it = sys->impl().colliders.find(const_cast<Collider*>(this));
    if (it != sys->impl().colliders.end() && it->second->inWorld) {
      ColliderState& s = *it->second;
      btVector3 mn, mx;
      if (s.object) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
      } else if (s.body && s.childIndex >= 0) {
        // A compound child has no object of its own, so its world pose is the body's pose times
        // the child's.
        btTransform t = s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.childIndex);
        s.body->compound->getChildShape(s.childIndex)->getAabb(t, mn, mx);
      } else {
        return {transform().position(), {}};
      }
      Vec3 a = FromBt(mn), b = FromBt(mx);
      // Centre and half size: corners (0,0,0) and (2,4,2) give (1,2,1) for both.
      return {(a + b) * 0.5f, (b - a) * 0.5f};
    }
  }
  return {transform().position(), {}};
}

bool Collider::ContributesToNavigation() const {
  return isActiveAndEnabled() && !isTrigger && !attachedRigidbody() && !OptedOutOfNavigation(gameObject());
}

void Collider::AppendTriangles(TriangleSoup& soup) const {
  ShapeDesc d = shapeDesc();
  const Transform& t = transform();
  Vec3 s = t.lossyScale();
  // Rotation and position of the object; scale goes into the shape's own size.
  Mat4 pose = Mat4::TRS(t.position(), t.rotation(), Vec3::One());
  Vec3 c = Scale(d.center, s);
  auto absv = [](Vec3 v) { return Vec3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
  switch (d.shape) {
    case ColliderShape::Box:
      soup.AddBox(pose, c, absv(Scale(d.size, s)));
      break;
    case ColliderShape::Sphere: {
      Vec3 a = absv(s);
      // A sphere goes in as its enclosing cube, sized by the largest axis scale: radius 0.5 at
      // scale (1,-3,2) gives r = 1.5 and a side of 3.
      float r = d.radius * std::max({a.x, a.y, a.z});
      soup.AddBox(pose, c, Vec3::One() * (2 * r));
      break;
    }
    case ColliderShape::Capsule: {
      Vec3 a = absv(s);
      int ax = d.direction;
      // The two axes across the capsule set the radius, its own axis the height. With direction 1,
      // radius 0.5, height 2 and scale (1,2,1), r is 0.5 and h is 4, so the box is 1 x 4 x 1.
      float r = d.radius * std::max(a[(ax + 1) % 3], a[(ax + 2) % 3]);
      float h = std::max(d.height * a[ax], 2 * r);
      Vec3 size = Vec3::One() * (2 * r);
      size[ax] = h;
      soup.AddBox(pose, c, size);
      break;
    }
    case ColliderShape::Mesh: {
      if (!d.vertices || !d.indices) break;
      std::vector<Vec3> v;
      v.reserve(d.vertices->size());
      for (const Vec3& p : *d.vertices) v.push_back(Scale(p, s) + c);
      soup.AddTriangles(pose, v, *d.indices);
      break;
    }
    case ColliderShape::Character:
      break;
  }
}

void Collider::OnBecameActive() { PhysicsSystem::Of(world()).impl().AddCollider(this); }

void Collider::OnBecameInactive() {
  // FindSystem may return null, and then there is nothing to leave.
  if (auto* sys = world().FindSystem<PhysicsSystem>()) sys->impl().RemoveCollider(this);
}

void Collider::OnRemoved() {
  if (auto* sys = world().FindSystem<PhysicsSystem>()) sys->impl().RemoveCollider(this);
}

}  // namespace engine
