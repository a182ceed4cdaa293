#pragma once
// A world-wide service (physics, navigation, audio, input, ...) that hooks into
// the frame. Systems are created on first use with World::GetSystem<T>() and
// live as long as the world, across scene changes.

namespace engine {

class World;

class System {
 public:
  explicit System(World& world) : world_(world) {}
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // Lower runs first within each phase.
  virtual int order() const { return 0; }

  virtual void FixedStep(float /*dt*/) {}   // after the behaviours' fixed updates
  virtual void EarlyUpdate() {}             // before the behaviours' updates (input, events)
  virtual void Update() {}                  // after the behaviours' updates and coroutines
  virtual void LateUpdate() {}              // after the behaviours' late updates
  virtual void EndOfFrame() {}              // after destroys, before a scene change
  virtual void SceneUnloading() {}          // before the scene's objects are destroyed
  virtual void SceneLoaded() {}             // after a scene's objects woke up

 protected:
  World& world() const { return world_; }

 private:
  World& world_;
};

}  // namespace engine
