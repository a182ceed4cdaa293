/*
 * Holds named booleans: names declared in content start false on awake, and a set on an unknown
 * name adds it, while a read of one gives false without adding it.
 */
#include "engine/core/Animator.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator, [](Fields<Animator>& f) {
  f.Add("parameters", &Animator::declared);
  f.Add("speed", &Animator::speed);
});

void Animator::OnAwakeInternal() {
  // try_emplace keeps a value that was set before awake.
  for (const auto& name : declared) params_.try_emplace(name, false);
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = params_.find(name);
  if (it == params_.end())
    params_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

}  // namespace engine
