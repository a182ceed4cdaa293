#pragma once
// Turns checked plans (ContentPlan.h) into objects in a world: components with
// their field values, children, and references between objects resolved by
// name once the whole scene or prefab is built.

#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentPlan.h"

namespace engine {

struct RefFixup {
  void* address;
  const TypeOps* ops;
  std::string name;
  Component* owner;
};

class ContentBuilder {
 public:
  explicit ContentBuilder(World& world) : world_(world) {}

  // One object and its children under `parent` (null: a root).
  GameObject* Build(const ObjectPlan& plan, Transform* parent);
  // Fills the reference fields of everything built so far.
  void ResolveReferences();

 private:
  void Apply(const nlohmann::json& v, const TypeOps* ops, void* addr, Component* owner);

  World& world_;
  std::map<std::string, GameObject*, std::less<>> byName_;
  std::vector<RefFixup> fixups_;
};

}  // namespace engine
