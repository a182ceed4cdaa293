// Content check of interface buttons: every operation a button calls must be
// a registered operation of a component on its target, and the target must
// be there (a prefab may name a scene object to find when tapped).

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Methods.h"

namespace engine {
namespace {

bool Offers(const GameObject& target, const ButtonCall& call) {
  for (const auto& c : target.components()) {
    const TypeInfo* t = c->typeInfo();
    if (!t) continue;
    if (call.component.empty() ? MethodRegistry::Instance().Has(t->name, call.method) : t->name == call.component)
      return true;
  }
  return false;
}

void CheckButtons(const std::vector<GameObject*>& objects, const ContentLoader&, bool scene, const std::string& where,
                  std::vector<std::string>& errors) {
  auto named = [&objects](const std::string& name) -> GameObject* {
    for (GameObject* o : objects)
      if (o->name() == name) return o;
    return nullptr;
  };
  for (GameObject* o : objects) {
    const Button* b = o->GetComponent<Button>();
    if (!b) continue;
    const std::string button = where + "button \"" + o->name() + "\" ";
    for (const ButtonCall& call : b->onClick) {
      const std::string what = call.component.empty() ? call.method : call.component + "." + call.method;
      if (call.method.empty() || !MethodRegistry::Instance().Has(call.component, call.method)) {
        errors.push_back(button + "calls " + what + ", which is not a registered operation");
        continue;
      }
      GameObject* target = call.target.Get();
      if (!target && !call.targetName.empty()) {
        target = named(call.targetName);
        if (!target) {
          if (scene) errors.push_back(button + "calls " + what + " on \"" + call.targetName + "\", which is not in the scene");
          continue;  // a prefab's button may call into the scene it is put in
        }
      }
      if (!target) target = o;
      if (!Offers(*target, call))
        errors.push_back(button + "calls " + what + " on \"" + target->name() + "\", which has no component offering it");
    }
  }
}

[[maybe_unused]] const bool kRegistered = ContentLoader::AddBuiltCheck(CheckButtons);

}  // namespace
}  // namespace engine
