#pragma once
// Base class of scripts. Override the callbacks a script needs; every default
// does nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"

namespace engine {

class Random;
struct Time;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer on this object's collider (or interface widget).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

  // Physics.
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerHit&) {}

  // Interface drawing, once a frame after the scene is drawn.
  virtual void OnGUI() {}

  // Coroutines and timed calls (owned by this behaviour).
  void StartCoroutine(Task task);
  void StopAllCoroutines();
  void Invoke(std::function<void()> fn, float delaySeconds);
  void InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds);
  void CancelInvoke();

  // Conveniences over the world.
  const Time& time() const;
  float deltaTime() const;
  Random& random() const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                          bool keepWorldPosition = false) const;
  GameObject* Instantiate(std::string_view resourcePath, Vec3 position, Quat rotation,
                          Transform* parent = nullptr) const;
  void Destroy(GameObject* object, float delaySeconds = 0.0f) const;
  void Destroy(Component* component) const;
  void DestroyImmediate(GameObject* object) const;

 private:
  friend class World;
  bool started_ = false;
  size_t slot_ = static_cast<size_t>(-1);  // index in the world's behaviour list
};

}  // namespace engine
