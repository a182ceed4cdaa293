/*
 * Creates world objects from parsed plans in two passes. Build makes an object, fills its
 * components' fields and recurses into the children, while Apply queues each object or component
 * reference it meets as a field address plus a name. ResolveReferences then fills those addresses,
 * so it has to run after the last Build of a scene or prefab.
 */
#include "engine/content/ContentBuilder.h"

#include "engine/core/Log.h"

using json = nlohmann::json;

namespace engine {

GameObject* ContentBuilder::Build(const ObjectPlan& plan, Transform* parent) {
  GameObject* o = world_.CreateObject(plan.name, parent);
  // try_emplace keeps the first object of a name. Parents are built before their children, so a
  // root "Door" wins over its own child "Door".
  byName_.try_emplace(plan.name, o);
  o->SetTag(plan.tag);
  o->SetLayer(plan.layer);
  o->SetActive(plan.active);
  Transform& t = o->transform();
  t.SetLocalPosition(plan.position);
  t.SetLocalRotation(plan.rotation);
  t.SetLocalScale(plan.scale);
  for (const auto& cp : plan.components) {
    std::unique_ptr<Component> c = cp.type->Create();
    Component* raw = c.get();
    // Fields are written before Attach. Moving the unique_ptr hands over ownership without moving
    // the component, so addresses queued from raw stay valid.
    for (const auto& fa : cp.fields) Apply(fa.value, fa.field->ops, fa.field->address(raw), raw);
    c->SetEnabled(cp.enabled);
    o->Attach(std::move(c));
  }
  for (const auto& child : plan.children) Build(child, &t);
  return o;
}

void ContentBuilder::ResolveReferences() {
  for (auto& f : fixups_) {
    auto it = byName_.find(f.name);
    GameObject* target = it == byName_.end() ? nullptr : it->second;
    if (!target) {
      Log::Error("Content reference to a missing object \"" + f.name + "\" left empty.");
      continue;
    }
    if (f.ops->kind == FieldKind::ObjectRef) {
      f.ops->setObject(f.address, target);
    } else {
      Component* c = f.ops->findComponent(*target);
      if (!c)
        Log::Error("Content reference: object \"" + f.name + "\" lacks the component the field expects; left empty.");
      f.ops->setComponent(f.address, c);
    }
  }
  // byName_ is kept, so a later Build on this builder can still refer to these objects.
  fixups_.clear();
}

void ContentBuilder::Apply(const json& v, const TypeOps* ops, void* addr, Component* owner) {
  switch (ops->kind) {
    case FieldKind::Bool: *static_cast<bool*>(addr) = v.get<bool>(); break;
    case FieldKind::Int: *static_cast<int*>(addr) = v.get<int>(); break;
    case FieldKind::Float: *static_cast<float*>(addr) = v.get<float>(); break;
    case FieldKind::String: *static_cast<std::string*>(addr) = v.get<std::string>(); break;
    case FieldKind::Vec2: *static_cast<Vec2*>(addr) = {v[0].get<float>(), v[1].get<float>()}; break;
    case FieldKind::Vec3: *static_cast<Vec3*>(addr) = ToVec3(v); break;
    case FieldKind::Quat: *static_cast<Quat*>(addr) = Quat::Euler(ToVec3(v)); break;
    case FieldKind::Color: {
      Color c;
      if (v.is_string()) ParseHexColour(v.get<std::string>(), c);
      else c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
      *static_cast<Color*>(addr) = c;
      break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (v.is_string()) fixups_.push_back({addr, ops, v.get<std::string>(), owner});
      break;
    case FieldKind::List:
      // The list gets its full size before any element is addressed, because a later resize could
      // move elements whose addresses are already queued.
      ops->resize(addr, v.size());
      for (size_t i = 0; i < v.size(); ++i) Apply(v[i], ops->element, ops->at(addr, i), owner);
      break;
    case FieldKind::Struct:
      // Fields absent from the JSON keep the value they already have.
      for (const auto& fi : *ops->fields)
        if (v.contains(fi.name)) Apply(v[fi.name], fi.ops, fi.address(addr), owner);
      break;
  }
}

}  // namespace engine
