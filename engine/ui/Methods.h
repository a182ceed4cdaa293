#pragma once
// Operations of behaviours that content can call by name (a button's tap).
// In the behaviour's .cpp, next to its ENGINE_REGISTER_COMPONENT:
//
//   ENGINE_REGISTER_METHOD(MainMenu, StartGame);   // void StartGame();
//   ENGINE_REGISTER_METHOD(Settings, SetVolume);   // void SetVolume(float);
//
// A method takes nothing, or one std::string, int, float or bool; the content's
// "argument" text is converted to that type.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

class MethodRegistry {
 public:
  // Calls the method on `component` if it is of the right type; false if not.
  using Invoker = std::function<bool(Component& component, const std::string& argument)>;

  static MethodRegistry& Instance();
  void Register(std::string typeName, std::string method, Invoker invoker);
  bool Has(std::string_view typeName, std::string_view method) const;

  // Calls `method` of the component `typeName` on `target` (an empty type name
  // takes the first component that has the method). False, with `error` set,
  // when there is no such component or method.
  bool Call(GameObject& target, std::string_view typeName, std::string_view method,
            const std::string& argument, std::string& error) const;

 private:
  struct Entry {
    std::string type, method;
    Invoker invoke;
  };
  std::vector<Entry> entries_;
};

namespace detail {

bool ParseIntArgument(const std::string& text, int& out);
bool ParseFloatArgument(const std::string& text, float& out);
bool ParseBoolArgument(const std::string& text, bool& out);

template <class T>
MethodRegistry::Invoker MakeInvoker(void (T::*fn)()) {
  return [fn](Component& c, const std::string&) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) return false;
    (t->*fn)();
    return true;
  };
}

template <class T, class Arg>
MethodRegistry::Invoker MakeInvoker(void (T::*fn)(Arg)) {
  using A = std::remove_cvref_t<Arg>;
  return [fn](Component& c, const std::string& text) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) return false;
    if constexpr (std::is_same_v<A, std::string>) {
      (t->*fn)(text);
    } else if constexpr (std::is_same_v<A, int>) {
      int v = 0;
      detail::ParseIntArgument(text, v);
      (t->*fn)(v);
    } else if constexpr (std::is_same_v<A, float>) {
      float v = 0;
      detail::ParseFloatArgument(text, v);
      (t->*fn)(v);
    } else if constexpr (std::is_same_v<A, bool>) {
      bool v = false;
      detail::ParseBoolArgument(text, v);
      (t->*fn)(v);
    } else {
      static_assert(std::is_same_v<A, std::string>, "a content method takes std::string, int, float or bool");
    }
    return true;
  };
}

template <class T, class Fn>
bool RegisterMethod(const char* type, const char* name, Fn fn) {
  MethodRegistry::Instance().Register(type, name, MakeInvoker<T>(fn));
  return true;
}

}  // namespace detail
}  // namespace engine

#define ENGINE_REGISTER_METHOD(Type, Method)                                                     \
  [[maybe_unused]] static const bool ENGINE_REGISTER_CAT(kMethod_##Method##_, __LINE__) =        \
      ::engine::detail::RegisterMethod<Type>(#Type, #Method, &Type::Method)
// For a component registered under another name (ENGINE_REGISTER_COMPONENT_NAMED).
#define ENGINE_REGISTER_METHOD_NAMED(Type, TypeName, Method)                                     \
  [[maybe_unused]] static const bool ENGINE_REGISTER_CAT(kMethod_##Method##_, __LINE__) =        \
      ::engine::detail::RegisterMethod<Type>(TypeName, #Method, &Type::Method)
