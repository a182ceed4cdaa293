/*
 * Finds component types and their fields by name and creates components from them. The registry
 * owns every TypeInfo, and Create leaves a pointer to it in the new component, so an entry has to
 * outlive the components made from it.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const {
  auto c = create();
  c->type_ = this;
  return c;
}

TypeRegistry& TypeRegistry::Instance() {
  // Built on first call, so static initialisers can register types before main, in any order.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Register(TypeInfo info) {
  std::string name = info.name;
  if (types_.count(name)) Log::Warn("Component type \"" + name + "\" registered twice; the last one wins.");
  types_[name] = std::make_unique<TypeInfo>(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : types_) out.push_back(name);
  return out;
}

}  // namespace engine
