/*
 * Owns the game's objects, systems, coroutines and timed calls and drives them through a frame.
 * Step advances the clock, then runs pending Starts, fixed steps, updates, scheduled work, late
 * updates and the end of the frame, with the systems hooked in between. An object is created first
 * and registered afterwards; registering makes its whole tree findable before any Awake runs.
 * Destruction takes a tree out of the active world, runs its callbacks and moves it to a
 * graveyard, so pointers held by running callbacks stay valid until FreeGraveyard.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"

namespace engine {

// Returning normally sends the coroutine to its final suspend point, so the exception never
// reaches the frame loop.
void Task::promise_type::unhandled_exception() {
  Log::Error("A coroutine threw an exception; it was stopped.");
}

World::World(uint64_t seed) : random_(seed) {}

World::~World() {
  // Roots are gathered first because destroying one reorders objects_. A root already destroyed by
  // another's callback is still held in the graveyard, and DestroyImmediate skips it.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyImmediate(r);
  switchedScene_ = false;  // a world going away gives nothing back to the system
  FreeGraveyard();
  // Cancelling only clears an entry's owner, so frames of cancelled coroutines can still be here;
  // a coroutine handle does not free its frame by itself.
  for (auto& s : scheduled_)
    if (s.coroutine) s.coroutine.destroy();
  scheduled_.clear();
  // Systems go in reverse order of creation, after every object left them.
  while (!systemOrder_.empty()) {
    // The list is sorted by order(), with ties in creation order, so the highest order() goes
    // first and, among equals, the newest.
    System* last = systemOrder_.back();
    systemOrder_.pop_back();
    for (auto it = systems_.begin(); it != systems_.end(); ++it)
      if (it->second.get() == last) {
        systems_.erase(it);
        break;
      }
  }
}

// ---- frame ------------------------------------------------------------------

void World::Step(float dt) {
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.realtimeSinceStartup += dt;
  // The cap comes before the scale: a 0.5 s frame with a cap of 1/3 and a time scale of 2 gives
  // about 0.67. The unscaled and real times above keep the full dt.
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // Starts come first so that a behaviour gets Start before its first FixedUpdate or Update. One
  // enabled later in the frame has started_ unset and is passed over until the next RunStarts.
  RunStarts();
  RunFixedSteps();

  for (System* s : Systems()) s->EarlyUpdate();
  // Indexing is needed because an Update may add behaviours and make the vector grow; removed ones
  // leave a null entry.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
  RunScheduled();
  for (System* s : Systems()) s->Update();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
  for (System* s : Systems()) s->LateUpdate();

  EndOfFrame();
  inFrame_ = false;
}

void World::RunStarts() {
  // Taking the list away first means that behaviours enabled by a Start here queue for the next
  // call instead of changing the list being walked.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Behaviour* b = ref.Get();
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued when enabled
    // Set before the call, so that a Start which disables and re-enables its behaviour does not
    // queue it again.
    b->started_ = true;
    b->Start();
  }
}

// Replays the accumulator on a copy and returns the steps of the last of the `ahead` frames, not
// their sum, taking every frame to last dt. With a step of 0.02, an empty accumulator and dt
// 0.015, one frame ahead gives 0 and two frames ahead give 1 (0.030 holds one step).
int World::FixedStepsAhead(float dt, int ahead) const {
  const float step = time_.fixedDeltaTime;
  if (step <= 0) return 0;
  const float frame = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;  // as Step() works it out
  double accumulator = fixedAccumulator_;
  int steps = 0;
  for (int i = 0; i < ahead; ++i) {
    accumulator += frame;
    for (steps = 0; accumulator >= step - 1e-6; accumulator -= step) ++steps;
  }
  return steps;
}

// Time short of a whole step is carried over: a 0.05 s frame with a step of 0.02 runs two steps
// and leaves 0.01. The 1e-6 tolerance stops rounding from delaying a step that is just due. A step
// of zero or less would never use the time up, hence the early return.
void World::RunFixedSteps() {
  const float step = time_.fixedDeltaTime;
  if (step <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  // Callbacks see the fixed step as deltaTime, so the frame's value is kept here and put back
  // after each step.
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= step - 1e-6) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    time_.deltaTime = step;
    time_.fixedTime += step;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    for (System* s : Systems()) s->FixedStep(step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

// ---- coroutines and timed calls ----------------------------------------------

void World::Schedule(Scheduled s) {
  // The raw owner marks the entry as live and is the key for cancelling; the Ref tells whether the
  // behaviour still exists.
  s.ownerRef = Ref<Behaviour>(s.owner);
  scheduled_.push_back(std::move(s));
}

// Seconds follows game time and so stands still at a time scale of 0, while RealSeconds runs on.
// Until without a predicate is due at once.
static bool Due(const WaitRequest::Kind kind, double resumeAt, long resumeFrame, const std::function<bool()>& pred,
                const Time& t) {
  switch (kind) {
    case WaitRequest::Kind::NextFrame: return t.frameCount >= resumeFrame;
    case WaitRequest::Kind::Seconds: return t.time >= resumeAt - 1e-6;
    case WaitRequest::Kind::RealSeconds: return t.realtimeSinceStartup >= resumeAt - 1e-6;
    case WaitRequest::Kind::Until: return !pred || pred();
    case WaitRequest::Kind::None: return true;
  }
  return true;
}

// Runs the coroutine to its next wait and stores what that wait asks for. The caller passes an
// entry held outside scheduled_, since the resumed code may add to that vector.
void World::ResumeCoroutine(Scheduled& s) {
  s.coroutine.resume();
  if (s.coroutine.done()) {
    s.coroutine.destroy();
    s.coroutine = {};
    s.owner = nullptr;  // finished
    return;
  }
  WaitRequest& w = s.coroutine.promise().wait;
  s.kind = w.kind;
  s.predicate = std::move(w.predicate);
  // Both targets are set whatever the kind; Due reads just the one that belongs to it.
  s.resumeFrame = time_.frameCount + 1;
  s.resumeAt = w.kind == WaitRequest::Kind::RealSeconds ? time_.realtimeSinceStartup + w.seconds
                                                         : static_cast<double>(time_.time) + w.seconds;
}

void World::RunScheduled() {
  // Entries added while this loop runs lie beyond n and wait for the next frame.
  const size_t n = scheduled_.size();
  for (size_t i = 0; i < n; ++i) {
    Scheduled& s = scheduled_[i];
    if (!s.owner) continue;
    Behaviour* owner = s.ownerRef.Get();
    // Only the object's active state is tested, so a disabled behaviour on an active object keeps
    // its routines and timed calls.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      s.owner = nullptr;  // owner gone or deactivated: the routine stops
      continue;
    }
    if (s.coroutine) {
      if (Due(s.kind, s.resumeAt, s.resumeFrame, s.predicate, time_)) {
        Scheduled copy = std::move(s);  // resuming may start new routines (vector may grow)
        s.owner = nullptr;
        ResumeCoroutine(copy);
        // Written back by index, because the reference s may dangle once the vector has grown. A
        // finished coroutine comes back with a null owner and is dropped below.
        scheduled_[i] = std::move(copy);
      }
    } else if (time_.time >= s.resumeAt - 1e-6) {
      // The call may schedule more and move the entries, so it runs from a copy, after the entry
      // has been brought up to date.
      auto call = s.call;
      if (s.repeat >= 0) {
        // Counting from the due time, not from now, keeps the rhythm: due at 2.0 with a repeat of
        // 0.5 but run at 2.1, it is next due at 2.5. A negative repeat means a single call.
        s.resumeAt += std::max(s.repeat, 0.001f);
      } else {
        s.owner = nullptr;
      }
      call();
    }
  }
  // Drop finished and cancelled entries.
  size_t out = 0;
  // Live entries move down in order over the dropped ones. A coroutine without an owner is
  // destroyed here, when no scheduled code is running.
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    if (scheduled_[i].owner) {
      if (out != i) scheduled_[out] = std::move(scheduled_[i]);
      ++out;
    } else if (scheduled_[i].coroutine) {
      scheduled_[i].coroutine.destroy();
      scheduled_[i].coroutine = {};
    }
  }
  scheduled_.resize(out);
}

// Entries are only marked, never erased, so this can be called from a callback while RunScheduled
// walks the list.
void World::CancelScheduled(Behaviour* owner, bool coroutines, bool calls) {
  for (auto& s : scheduled_) {
    if (s.owner != owner) continue;
    if ((s.coroutine && coroutines) || (!s.coroutine && calls)) s.owner = nullptr;
  }
}

// ---- objects ------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
  // Until Register runs, the object is owned and filed by name, but the find functions pass over
  // it and it gets no callbacks.
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  raw->index_ = objects_.size();
  objects_.push_back(std::move(obj));
  byName_[raw->name_].push_back(raw);
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

GameObject* World::Spawn(std::string name, Transform* parent) {
  GameObject* o = CreateObject(std::move(name), parent);
  Register(o);
  return o;
}

void World::RegisterTree(GameObject& o) {
  o.registered_ = true;
  for (auto& c : o.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) AddBehaviour(b);
  for (Transform* child : o.transform().children()) RegisterTree(child->gameObject());
}

void World::Register(GameObject* root) {
  if (!root || root->registered_) return;
  RegisterTree(*root);
  // First every object of the tree becomes findable, then the callbacks run, so
  // an Awake can find any object created with it.
  Transform* p = root->transform().parent();
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  std::vector<GameObject*> woken;
  MarkActive(*root, parentActive, woken);
  for (GameObject* o : woken) {
    // An earlier Awake may have deactivated or destroyed this object. The pointer is still good,
    // as destroyed objects stay in the graveyard for now.
    if (!o->activeInHierarchy_ || !o->Alive()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      WakeComponent(c);
      // Awake may have switched its own object off, in which case OnEnable must not follow.
      if (o->activeInHierarchy_) NotifyComponent(c);
    }
  }
}

// Sets flags without running callbacks, and lists active objects parent before child, which
// becomes the order of their Awakes.
void World::MarkActive(GameObject& o, bool parentActive, std::vector<GameObject*>& woken) {
  o.activeInHierarchy_ = parentActive && o.activeSelf_;
  if (o.activeInHierarchy_) woken.push_back(&o);
  for (Transform* child : o.transform().children()) MarkActive(child->gameObject(), o.activeInHierarchy_, woken);
}

void World::UpdateActiveState(GameObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_ && !o.destroying_;
  // Descendants take their state from this object, so no change here means none below.
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (now) WakeComponent(c);
    // A callback may have switched the object back; the nested call has then already notified the
    // components, and this pass must not undo it.
    if (o.activeInHierarchy_ == now) NotifyComponent(c);
  }
  auto children = o.transform().children();  // callbacks may reparent
  for (Transform* child : children) UpdateActiveState(child->gameObject(), o.activeInHierarchy_);
}

// Awake runs once, even on a disabled component, when its object first becomes active. The flag is
// set before the callbacks so that a nested call cannot wake it again.
void World::WakeComponent(Component& c) {
  if (c.awoken_ || !c.Alive()) return;
  c.awoken_ = true;
  c.OnAwakeInternal();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) b->Awake();
}

// Compares the wanted state with the last one announced, so it can be called after any change and
// OnEnable and OnDisable still alternate. The new state is stored before the callbacks, which may
// themselves cause another change.
void World::NotifyComponent(Component& c) {
  bool want = c.awoken_ && c.isActiveAndEnabled() && c.owner_->registered_ && !c.owner_->destroying_;
  if (want == c.activeNotified_) return;
  c.activeNotified_ = want;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (want) {
    c.OnBecameActive();
    if (b) {
      b->OnEnable();
      // A behaviour disabled before its Start is skipped by RunStarts and queued again here when
      // it is next enabled.
      if (!b->started_) pendingStart_.push_back(Ref<Behaviour>(b));
    }
  } else {
    c.OnBecameInactive();
    if (b) b->OnDisable();
  }
}

void World::AddBehaviour(Behaviour* b) {
  if (b->slot_ != static_cast<size_t>(-1)) return;
  b->slot_ = behaviours_.size();
  behaviours_.push_back(b);
}

void World::RemoveBehaviour(Behaviour* b) {
  if (b->slot_ == static_cast<size_t>(-1)) return;
  // Nulling the entry instead of erasing it keeps the other behaviours' slots and any running loop
  // valid.
  behaviours_[b->slot_] = nullptr;
  b->slot_ = static_cast<size_t>(-1);
  behaviourHoles_ = true;
}

// Objects can share a name; among those that qualify, the one that took the name first is
// returned.
GameObject* World::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->registered_ && o->activeInHierarchy_ && o->Alive()) return o;
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->registered_ && o->Alive()) return o;
  return nullptr;
}

// Call this once name_ holds the new name: the object is filed under name_ and removed from under
// oldName.
void World::Rename(GameObject& object, const std::string& oldName) {
  Unname(object, oldName);
  byName_[object.name_].push_back(&object);
}

void World::Unname(GameObject& object, const std::string& name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) byName_.erase(it);
}

GameObject* World::FindWithTag(std::string_view tag) const {
  // Destroying an object moves the last one into its place, so with several matches the first
  // found need not be the oldest.
  for (const auto& o : objects_)
    if (o->registered_ && o->activeInHierarchy_ && o->Alive() && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->registered_ && o->activeInHierarchy_ && o->Alive() && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// "props/crate" gives "crate"; a path without a slash is returned whole.
static std::string_view LastPathPart(std::string_view path) {
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A parent that is gone (or going) cannot take a new child: it would outlive it.
bool World::ParentUsable(std::string_view path, Transform* parent) {
  if (!parent) return true;
  GameObject& p = parent->gameObject();
  if (p.Alive() && !p.destroying_) return true;
  Log::Error("Cannot create \"" + std::string(path) + "\" under \"" + p.name() +
             "\": that object has been destroyed. Keep a Ref to the parent and check it first.");
  return false;
}

GameObject* World::Instantiate(std::string_view path, Transform* parent, bool keepWorldPosition) {
  // Checked before building, so that a refusal leaves no half-made object behind.
  if (!ParentUsable(path, parent)) return nullptr;
  if (!resources_) {
    Log::Error("Cannot create \"" + std::string(path) + "\": no content is loaded.");
    return nullptr;
  }
  GameObject* root = resources_->BuildResource(*this, path);
  if (!root) {
    Log::Error("Cannot create \"" + std::string(path) + "\": no such resource under content/resources.");
    return nullptr;
  }
  root->SetName(std::string(LastPathPart(path)));
  // Name and parent are settled before Register, so that Awake sees them and the parent's active
  // state counts.
  if (parent) root->transform().SetParent(parent, keepWorldPosition);
  Register(root);
  return root;
}

GameObject* World::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
  if (!ParentUsable(path, parent)) return nullptr;
  // The other overload is called here only for its error message; it returns null.
  if (!resources_) return Instantiate(path, parent, false);
  GameObject* root = resources_->BuildResource(*this, path);
  if (!root) {
    Log::Error("Cannot create \"" + std::string(path) + "\": no such resource under content/resources.");
    return nullptr;
  }
  root->SetName(std::string(LastPathPart(path)));
  if (parent) root->transform().SetParent(parent, false);
  // These are world values, so they are set after the parent, which would otherwise shift them.
  root->transform().SetPositionAndRotation(position, rotation);
  Register(root);
  return root;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->Alive()) return;
  if (delaySeconds > 0) {
    // destroyPending_ stays unset for a delayed request, so a later call without delay can still
    // destroy the object sooner.
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(Ref<GameObject>(object));
}

void World::Destroy(Component* component) {
  if (component && component->Alive()) componentDestroyQueue_.push_back(Ref<Component>(component));
}

void World::DestroyImmediate(GameObject* object) {
  // Already being destroyed: a destroy callback asked again for its own object or a child.
  if (!object || !object->Alive() || object->destroying_) return;
  // Detaching first takes the object out of its parent's child list, and its callbacks still see
  // the same world position.
  object->transform().SetParent(nullptr, true);
  DestroyTree(*object);
}

void World::DestroyTree(GameObject& root) {
  std::vector<GameObject*> tree;
  auto collect = [&tree](auto& self, GameObject& o) -> void {
    tree.push_back(&o);
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  collect(collect, root);
  // The whole tree is marked before any callback runs, so a callback cannot start destroying a
  // member again or attach new children to it.
  for (GameObject* o : tree) o->destroying_ = true;
  // Everything leaves the active world first, then is destroyed.
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) NotifyComponent(*o->components_[i]);
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.Alive()) continue;
      if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (c.awoken_) b->OnDestroy();
        // This follows OnDestroy so that anything scheduled there is cancelled too.
        CancelScheduled(b, true, true);
        RemoveBehaviour(b);
      }
      c.OnRemoved();
      c.MarkDestroyed();
    }
    o->MarkDestroyed();
  }
  for (GameObject* o : tree) {
    // A callback may have moved it under an object that stays: leave that parent.
    if (Transform* p = o->transform().parent(); p && !p->gameObject().destroying_) o->transform().SetParent(nullptr, false);
    Unname(*o, o->name_);
    // The last object fills the gap, so removal needs no shifting: taking index 2 of 5 moves the
    // object at 4 to 2 and updates its index_.
    size_t i = o->index_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
  }
}

void World::RemoveComponentNow(Component& c) {
  GameObject& o = *c.owner_;
  if (!c.Alive()) return;
  bool wasEnabled = c.enabled_;
  // Switching the component off for a moment makes NotifyComponent send OnDisable, if it was
  // active, before OnDestroy.
  c.enabled_ = false;
  NotifyComponent(c);
  c.enabled_ = wasEnabled;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (c.awoken_) b->OnDestroy();
    CancelScheduled(b, true, true);
    RemoveBehaviour(b);
  }
  c.OnRemoved();
  c.MarkDestroyed();
  for (auto it = o.components_.begin(); it != o.components_.end(); ++it)
    if (it->get() == &c) {
      // The component may be in the middle of one of its own methods, so it is kept until
      // FreeGraveyard.
      componentGraveyard_.push_back(std::move(*it));
      o.components_.erase(it);
      break;
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the topmost ancestor, whichever object of the tree is passed in.
  if (object) object->transform().root()->gameObject().persistent_ = true;
}

// Call this only when no method of a destroyed object or component is still running, because their
// memory goes here.
void World::FreeGraveyard() {
  graveyard_.clear();
  componentGraveyard_.clear();
  // The old scene and the new one's loading leave much memory free at once.
  if (switchedScene_) ReturnFreeMemory();
  switchedScene_ = false;
}

// ---- systems ------------------------------------------------------------------

void World::AddSystem(std::type_index type, std::unique_ptr<System> system) {
  System* raw = system.get();
  systems_.emplace(type, std::move(system));
  systemOrder_.push_back(raw);
  // A stable sort keeps systems with equal order() in creation order.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](System* a, System* b) { return a->order() < b->order(); });
}

// Behaviours still waiting for Start are left out, and fn may add or remove behaviours as it goes.
void World::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) fn(*b);
  }
}

}  // namespace engine
