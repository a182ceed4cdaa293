/*
 * Gives scripts their timers, coroutines and world shortcuts by forwarding to the owning world.
 * Coroutines and timed calls both become a scheduled entry tagged with this behaviour as owner,
 * and that tag is what the cancel calls pass back to the world. The behaviour itself keeps no list
 * of them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::StartCoroutine(Task task) {
  // Takes the frame out of the task, whose destructor would otherwise destroy it on return.
  Task::Handle h = task.Release();
  if (!h) return;
  World::Scheduled s;
  s.owner = this;
  s.coroutine = h;
  World& w = world();
  w.ResumeCoroutine(s);  // runs up to its first wait now
  // Queued only if the handle is still set after that first run.
  if (s.coroutine) w.Schedule(std::move(s));
}

// The two flags select coroutines and timed calls, in that order; CancelInvoke passes the opposite
// pair.
void Behaviour::StopAllCoroutines() { world().CancelScheduled(this, true, false); }

void Behaviour::Invoke(std::function<void()> fn, float delaySeconds) {
  World::Scheduled s;
  s.owner = this;
  s.call = std::move(fn);
  // An absolute game time: at time 10 a delay of 2.5 gives 12.5.
  s.resumeAt = static_cast<double>(world().time().time) + delaySeconds;
  world().Schedule(std::move(s));
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
  World::Scheduled s;
  s.owner = this;
  s.call = std::move(fn);
  s.resumeAt = static_cast<double>(world().time().time) + delaySeconds;
  // The first call waits for delaySeconds alone; this interval is what sets the entry apart from
  // one made by Invoke.
  s.repeat = repeatSeconds;
  world().Schedule(std::move(s));
}

void Behaviour::CancelInvoke() { world().CancelScheduled(this, false, true); }

const Time& Behaviour::time() const { return world().time(); }
float Behaviour::deltaTime() const { return world().time().deltaTime; }
Random& Behaviour::random() const { return world().random(); }
GameObject* Behaviour::Find(std::string_view name) const { return world().Find(name); }
GameObject* Behaviour::FindWithTag(std::string_view tag) const { return world().FindWithTag(tag); }
std::vector<GameObject*> Behaviour::FindGameObjectsWithTag(std::string_view tag) const {
  return world().FindGameObjectsWithTag(tag);
}
GameObject* Behaviour::Instantiate(std::string_view path, Transform* parent, bool keepWorldPosition) const {
  return world().Instantiate(path, parent, keepWorldPosition);
}
GameObject* Behaviour::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) const {
  return world().Instantiate(path, position, rotation, parent);
}
void Behaviour::Destroy(GameObject* object, float delaySeconds) const { world().Destroy(object, delaySeconds); }
void Behaviour::Destroy(Component* component) const { world().Destroy(component); }
void Behaviour::DestroyImmediate(GameObject* object) const { world().DestroyImmediate(object); }

}  // namespace engine
