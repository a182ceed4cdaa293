#pragma once
// Registered component types and their fields, so content can create
// components and set fields by name.
//
// In a component's .cpp:
//
//   ENGINE_REGISTER_COMPONENT(Door, [](engine::Fields<Door>& f) {
//     f.Add("Speed", &Door::Speed);
//     f.Add("Target", &Door::Target);  // Ref<GameObject> set from an object name
//   });
//
// A field's default is whatever the constructor leaves in it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Quat, ObjectRef, ComponentRef, List, Struct };

struct TypeOps;

// How to read and write one value of some type, by kind.
struct TypeOps {
  FieldKind kind;
  const char* typeName;
  // ComponentRef: the component type to look for on the referenced object.
  std::function<Component*(GameObject&)> findComponent;
  // ComponentRef: store a component (null clears).
  std::function<void(void* value, Component*)> setComponent;
  // ObjectRef: store an object (null clears).
  std::function<void(void* value, GameObject*)> setObject;
  // List: element ops, resize, element address, size.
  const TypeOps* element = nullptr;
  std::function<void(void* list, size_t n)> resize;
  std::function<void*(void* list, size_t i)> at;
  std::function<size_t(const void* list)> size;
  // Struct: the nested fields.
  std::shared_ptr<const std::vector<struct FieldInfo>> fields;
};

// Objects (by name), tags and resources a script looks up.
struct ContentNeeds {
  std::vector<std::string> objects;
  std::vector<std::string> tags;
  std::vector<std::string> resources;
  std::vector<std::string> scenes;       // scenes the script loads by name
  std::vector<std::string> sceneFields;  // string fields that hold a scene name
};

struct FieldInfo {
  std::string name;
  const TypeOps* ops;
  std::function<void*(void* owner)> address;  // owner is the object (component or struct)
};

template <class T, class Enable = void>
struct FieldTraits;  // specialised below for every supported field type

template <class Owner>
class Fields {
 public:
  // `member` may belong to a base class of Owner (fields shared by a family of components).
  template <class T, class Base>
    requires std::is_base_of_v<Base, Owner>
  Fields& Add(std::string name, T Base::*member) {
    list_.push_back({std::move(name), FieldTraits<T>::Ops(),
                     [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); }});
    return *this;
  }
  // What a script expects of the scene it runs in (checked by the content check).
  Fields& NeedsObject(std::string name) { needs_.objects.push_back(std::move(name)); return *this; }
  Fields& NeedsTag(std::string tag) { needs_.tags.push_back(std::move(tag)); return *this; }
  Fields& NeedsResource(std::string path) { needs_.resources.push_back(std::move(path)); return *this; }
  Fields& NeedsScene(std::string scene) { needs_.scenes.push_back(std::move(scene)); return *this; }
  // A string field whose value is the name of a scene the script loads.
  Fields& SceneField(std::string field) { needs_.sceneFields.push_back(std::move(field)); return *this; }

  std::vector<FieldInfo>& list() { return list_; }
  ContentNeeds& needs() { return needs_; }

 private:
  std::vector<FieldInfo> list_;
  ContentNeeds needs_;
};

// A plain struct usable as a field: give it `static void Reflect(engine::Fields<T>&)`.
template <class T>
concept ReflectedStruct = requires(Fields<T>& f) { T::Reflect(f); };

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  ContentNeeds needs;
  const FieldInfo* FindField(std::string_view field) const;
  std::unique_ptr<Component> Create() const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  void Register(TypeInfo info);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T>
bool RegisterComponentType(const char* name, std::function<void(Fields<T>&)> reflect) {
  TypeInfo info;
  info.name = name;
  info.create = [] { return std::unique_ptr<Component>(new T()); };
  Fields<T> f;
  if (reflect) reflect(f);
  info.fields = std::move(f.list());
  info.needs = std::move(f.needs());
  TypeRegistry::Instance().Register(std::move(info));
  return true;
}

#define ENGINE_REGISTER_CAT2(a, b) a##b
#define ENGINE_REGISTER_CAT(a, b) ENGINE_REGISTER_CAT2(a, b)
// Registers a component type under its class name, with a field-declaring function.
#define ENGINE_REGISTER_COMPONENT(Type, ...)                                                            \
  [[maybe_unused]] static const bool ENGINE_REGISTER_CAT(kRegistered_, __LINE__) =                     \
      ::engine::RegisterComponentType<Type>(#Type, std::function<void(::engine::Fields<Type>&)>(__VA_ARGS__))
#define ENGINE_REGISTER_COMPONENT_NAMED(Type, Name, ...)                                                \
  [[maybe_unused]] static const bool ENGINE_REGISTER_CAT(kRegistered_, __LINE__) =                     \
      ::engine::RegisterComponentType<Type>(Name, std::function<void(::engine::Fields<Type>&)>(__VA_ARGS__))

// ---- field traits -------------------------------------------------------

namespace detail {
template <class T>
const TypeOps* SimpleOps(FieldKind kind, const char* name) {
  static const TypeOps ops{kind, name, {}, {}, {}, nullptr, {}, {}, {}, {}};
  return &ops;
}
}  // namespace detail

template <> struct FieldTraits<bool> { static const TypeOps* Ops() { return detail::SimpleOps<bool>(FieldKind::Bool, "bool"); } };
template <> struct FieldTraits<int> { static const TypeOps* Ops() { return detail::SimpleOps<int>(FieldKind::Int, "int"); } };
template <> struct FieldTraits<float> { static const TypeOps* Ops() { return detail::SimpleOps<float>(FieldKind::Float, "float"); } };
template <> struct FieldTraits<std::string> { static const TypeOps* Ops() { return detail::SimpleOps<std::string>(FieldKind::String, "string"); } };
template <> struct FieldTraits<Vec2> { static const TypeOps* Ops() { return detail::SimpleOps<Vec2>(FieldKind::Vec2, "vector2"); } };
template <> struct FieldTraits<Vec3> { static const TypeOps* Ops() { return detail::SimpleOps<Vec3>(FieldKind::Vec3, "vector3"); } };
template <> struct FieldTraits<Color> { static const TypeOps* Ops() { return detail::SimpleOps<Color>(FieldKind::Color, "colour"); } };
template <> struct FieldTraits<Quat> { static const TypeOps* Ops() { return detail::SimpleOps<Quat>(FieldKind::Quat, "rotation"); } };

template <>
struct FieldTraits<Ref<GameObject>> {
  static const TypeOps* Ops() {
    static const TypeOps ops{FieldKind::ObjectRef, "object reference", {}, {},
                             [](void* v, GameObject* o) { *static_cast<Ref<GameObject>*>(v) = Ref<GameObject>(o); },
                             nullptr, {}, {}, {}, {}};
    return &ops;
  }
};

// Ref<SomeComponent>: set from an object name; the object must carry that component.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static const TypeOps* Ops();
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static const TypeOps* Ops() {
    static const TypeOps ops{FieldKind::List, "list", {}, {}, {}, FieldTraits<E>::Ops(),
                             [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
                             [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; },
                             [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); },
                             {}};
    return &ops;
  }
};

template <ReflectedStruct S>
struct FieldTraits<S> {
  static const TypeOps* Ops() {
    static const TypeOps ops = [] {
      Fields<S> f;
      S::Reflect(f);
      TypeOps o{FieldKind::Struct, "object", {}, {}, {}, nullptr, {}, {}, {}, {}};
      o.fields = std::make_shared<const std::vector<FieldInfo>>(std::move(f.list()));
      return o;
    }();
    return &ops;
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class C>
const TypeOps* FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Ops() {
  static const TypeOps ops{FieldKind::ComponentRef, "component reference",
                           [](GameObject& o) -> Component* { return o.GetComponent<C>(); },
                           [](void* v, Component* c) { *static_cast<Ref<C>*>(v) = Ref<C>(dynamic_cast<C*>(c)); },
                           {}, nullptr, {}, {}, {}, {}};
  return &ops;
}
}  // namespace engine
