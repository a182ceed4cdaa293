#pragma once
// Checked content, ready to build: what ContentParser makes of a scene or
// prefab document and ContentBuilder turns into objects. Private to the
// content module (it carries JSON values).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

struct FieldAssign {
  const FieldInfo* field = nullptr;
  nlohmann::json value;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldAssign> fields;
};

struct ObjectPlan {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool persistent = false;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
};

// Prefab paths being read, outermost first (to refuse a prefab that contains itself).
using PrefabChain = std::vector<std::string>;

struct ScenePlan : PreparedScene {
  std::vector<ObjectPlan> roots;
};

// [x, y, z] of a checked number array.
Vec3 ToVec3(const nlohmann::json& v);
// "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
bool ParseHexColour(const std::string& s, Color& out);

}  // namespace engine
