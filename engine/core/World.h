#pragma once
// The world: every live object, the frame loop, time, randomness, scene
// changes and the systems (physics, navigation, ...) that hook into a frame.
//
// Frame order (Step):
//   1. time advances; behaviours created last frame get Start
//   2. fixed steps to catch up with game time: FixedUpdate, then systems' FixedStep
//   3. systems' EarlyUpdate (input, pointer and trigger events), then Update
//   4. coroutines and timed calls, then systems' Update
//   5. LateUpdate, then systems' LateUpdate
//   6. end of frame: deferred destroys, then a requested scene change

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

// A scene read and checked, ready to be built into the world.
struct PreparedScene {
  virtual ~PreparedScene() = default;
  std::string name;
};

// Where scenes and resources come from (the content loader provides one).
class ResourceProvider {
 public:
  virtual ~ResourceProvider() = default;
  // Reads and checks a scene; null with a message in `error` when it cannot.
  virtual std::shared_ptr<PreparedScene> PrepareScene(std::string_view name, std::string& error) = 0;
  // Builds a prepared scene's objects into the world (not yet registered).
  virtual std::vector<GameObject*> BuildScene(World& world, const PreparedScene& scene) = 0;
  // Builds a resource's object tree (not yet registered); null when it cannot.
  virtual GameObject* BuildResource(World& world, std::string_view path) = 0;
  virtual bool HasResource(std::string_view path) = 0;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class World;
  std::string scene_;
  std::string error_;  // why it could not be read (written by the worker)
  // The worker reading the scene; declared after what it writes, so it is joined first.
  std::future<std::shared_ptr<PreparedScene>> reading_;
  long requestFrame_ = 0;
  std::shared_ptr<PreparedScene> prepared_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

class World {
 public:
  explicit World(uint64_t seed = Random::kDefaultSeed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- frame --------------------------------------------------------------
  // Runs one frame of `dt` seconds.
  void Step(float dt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // How many fixed steps the frame `ahead` frames from now runs (1: the next)
  // if every frame until then lasts `dt` unscaled seconds.
  int FixedStepsAhead(float dt, int ahead = 1) const;
  Random& random() { return random_; }

  // ---- objects --------------------------------------------------------------
  // Creates an object that is not yet part of the world: no callbacks run and
  // finds miss it until Register() is called on it (or on its root).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Creates and registers at once (a script's `new GameObject`).
  GameObject* Spawn(std::string name, Transform* parent = nullptr);
  // Makes an object tree part of the world: wakes its active components.
  void Register(GameObject* root);

  // Active objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Any object, active or not (content checks, tools).
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->registered_ || !o->Alive() || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Copies a resource ("UI/infobox") into the world, named after the last part
  // of its path. Null (and an error in the log) when the resource is missing.
  GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                          bool keepWorldPosition = false);
  GameObject* Instantiate(std::string_view resourcePath, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);

  // Destroys at the end of the frame (or after `delaySeconds`).
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);
  // Destroys now: callbacks run at once, the object is gone from every find.
  void DestroyImmediate(GameObject* object);
  // Keeps an object (its root) across scene changes.
  void DontDestroyOnLoad(GameObject* object);

  // ---- scenes ---------------------------------------------------------------
  void SetResources(std::shared_ptr<ResourceProvider> resources) { resources_ = std::move(resources); }
  ResourceProvider* resources() const { return resources_.get(); }
  const std::string& activeSceneName() const { return sceneName_; }
  // Changes scene at the end of this frame (or of the next one, when called
  // between frames). A scene that cannot be read is logged and the current
  // scene stays.
  void LoadScene(std::string_view name);
  // Reads the scene on a worker thread while the next frame runs; at the end of
  // that frame it is ready (progress 0.9; the frame waits for the worker if it
  // has not finished, so runs stay repeatable). The switch happens at the end
  // of a later frame in which allowSceneActivation is true.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Loads a scene now, outside a frame (program start, tests). False if it cannot.
  bool LoadSceneNow(std::string_view name);
  // How many scene loads have completed.
  int sceneLoadCount() const { return sceneLoads_; }

  // ---- systems --------------------------------------------------------------
  template <class S>
  S& GetSystem() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto sys = std::make_unique<S>(*this);
    S& ref = *sys;
    AddSystem(typeid(S), std::move(sys));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // ---- application ---------------------------------------------------------
  void Quit(int exitCode = 0) { quitRequested_ = true; exitCode_ = exitCode; }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Behaviours whose OnGUI should run (the interface system calls this).
  void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;

  struct Scheduled {
    Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;
    Task::Handle coroutine{};
    std::function<void()> call;
    WaitRequest::Kind kind = WaitRequest::Kind::None;
    std::function<bool()> predicate;
    double resumeAt = 0;  // game or real time
    long resumeFrame = 0;
    float repeat = -1;    // repeating calls
  };

  void AddSystem(std::type_index type, std::unique_ptr<System> system);
  static bool ParentUsable(std::string_view path, Transform* parent);
  // A copy of the system list: a system created during a phase joins from the next one.
  std::vector<System*> Systems() const { return systemOrder_; }
  void RunStarts();
  void RunFixedSteps();
  void RunScheduled();
  void EndOfFrame();
  void FreeGraveyard();
  void ProcessAsyncLoads();
  bool SwitchScene(const std::string& name, std::shared_ptr<PreparedScene> prepared);
  void UnloadSceneObjects();

  void RegisterTree(GameObject& object);
  static void MarkActive(GameObject& o, bool parentActive, std::vector<GameObject*>& woken);
  void UpdateActiveState(GameObject& object, bool parentActive);
  void NotifyComponent(Component& component);
  void WakeComponent(Component& component);
  void AddBehaviour(Behaviour* b);
  void RemoveBehaviour(Behaviour* b);
  void DestroyTree(GameObject& object);
  void RemoveComponentNow(Component& component);
  void Schedule(Scheduled s);
  void ResumeCoroutine(Scheduled& s);
  void CancelScheduled(Behaviour* owner, bool coroutines, bool calls);

  Time time_;
  Random random_;
  std::shared_ptr<ResourceProvider> resources_;
  std::string sceneName_;
  int sceneLoads_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Objects by name, in creation order (finds by name are frequent).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  void Rename(GameObject& object, const std::string& oldName);
  void Unname(GameObject& object, const std::string& name);
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<Behaviour*> behaviours_;  // null slots are compacted at the end of a frame
  bool behaviourHoles_ = false;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy { Ref<GameObject> object; double at; };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Scheduled> scheduled_;

  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;

  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool inFrame_ = false;
  bool switchedScene_ = false;  // since the graveyard was last freed
  int loadDepth_ = 0;  // LoadSceneNow calls under way (one may start from a callback of another)
};

}  // namespace engine
