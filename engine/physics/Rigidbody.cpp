/*
 * Gives scripts control over a Bullet body. Forces, velocity access and sleep queries go through
 * LiveBody, which flushes the physics world, finds the body by component and reapplies the
 * component's fields before handing it out. Without a body, writes do nothing and reads return a
 * fallback. The activation hooks add the body to the physics world and take it out again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// The Bullet body, brought up to date with this component's fields; null when not in a world.
btRigidBody* LiveBody(const Rigidbody& rb) {
  auto* sys = const_cast<World&>(rb.world()).FindSystem<PhysicsSystem>();
  if (!sys) return nullptr;
  PhysicsWorldImpl& impl = sys->impl();
  impl.Flush();
  auto it = impl.bodies.find(const_cast<Rigidbody*>(&rb));
  // An entry can exist while its body is still null, so both are checked.
  if (it == impl.bodies.end() || !it->second->body) return nullptr;
  // Reapplying the fields on every call, getters included, lets a mass set just before AddForce
  // count for that force.
  impl.ApplyBodyParams(*it->second);
  return it->second->body.get();
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = LiveBody(*this);
  if (!b || isKinematic) return;
  // Bullet does not integrate a sleeping body, so a force on one would move nothing without this.
  b->activate(true);
  // Bullet divides a force by the body's mass, so the mass-free modes multiply by it first: with
  // mass 4, an acceleration of 3 becomes a force of 12. A mass of zero or less counts as 1 here.
  float m = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(force * m)); break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* b = LiveBody(*this);
  if (!b || isKinematic) return;
  b->activate(true);
  float m = mass > 0 ? mass : 1.0f;
  // Bullet wants the lever arm from the centre of mass, in world axes: point (2,0,0) with the
  // centre at (0.5,0,0) gives (1.5,0,0).
  btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * m), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * m), rel); break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = LiveBody(*this);
  if (!b || isKinematic) return;
  b->activate(true);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->applyTorque(ToBt(torque));
  else
    b->applyTorqueImpulse(ToBt(torque));
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = LiveBody(*this);
  return b ? FromBt(b->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  btRigidBody* b = LiveBody(*this);
  if (!b || isKinematic) return;
  b->activate(true);
  b->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = LiveBody(*this);
  return b ? FromBt(b->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  btRigidBody* b = LiveBody(*this);
  if (!b || isKinematic) return;
  b->activate(true);
  b->setAngularVelocity(ToBt(w));
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = LiveBody(*this);
  // A kinematic body, or a component without a body, reports false.
  return b && !isKinematic && !b->isActive();
}

void Rigidbody::WakeUp() {
  // Unlike the setters, this also reaches kinematic bodies.
  if (btRigidBody* b = LiveBody(*this)) b->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  btRigidBody* b = LiveBody(*this);
  return b ? FromBt(b->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::OnBecameActive() { PhysicsSystem::Of(world()).impl().AddBody(this); }

// The lookup may return null, so deactivating in a world without a physics system does nothing.
void Rigidbody::OnBecameInactive() {
  if (auto* sys = world().FindSystem<PhysicsSystem>()) sys->impl().RemoveBody(this);
}

void Rigidbody::OnRemoved() {
  if (auto* sys = world().FindSystem<PhysicsSystem>()) sys->impl().RemoveBody(this);
}

ENGINE_REGISTER_COMPONENT(Rigidbody, [](Fields<Rigidbody>& f) {
  f.Add("mass", &Rigidbody::mass);
  f.Add("drag", &Rigidbody::drag);
  f.Add("angularDrag", &Rigidbody::angularDrag);
  f.Add("useGravity", &Rigidbody::useGravity);
  f.Add("isKinematic", &Rigidbody::isKinematic);
  f.Add("freezeRotation", &Rigidbody::freezeRotation);
});

}  // namespace engine
