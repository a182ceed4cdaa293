/*
 * Finds operations by type and method name and runs them on an object's components. Register fills
 * one ordered list, which Has and Call search, and the detail parsers turn content text into the
 * argument types that the invokers need.
 */
#include "engine/ui/Methods.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/GameObject.h"

namespace engine {

MethodRegistry& MethodRegistry::Instance() {
  // Built on first use, because registrations run from static initialisers whose order across
  // source files is not fixed.
  static MethodRegistry registry;
  return registry;
}

void MethodRegistry::Register(std::string typeName, std::string method, Invoker invoker) {
  for (auto& e : entries_)
    if (e.type == typeName && e.method == method) {
      // Registering the same pair again replaces the invoker but keeps its place in the list.
      e.invoke = std::move(invoker);
      return;
    }
  entries_.push_back({std::move(typeName), std::move(method), std::move(invoker)});
}

bool MethodRegistry::Has(std::string_view typeName, std::string_view method) const {
  for (const auto& e : entries_)
    if (e.method == method && (typeName.empty() || e.type == typeName)) return true;
  return false;
}

bool MethodRegistry::Call(GameObject& target, std::string_view typeName, std::string_view method,
                          const std::string& argument, std::string& error) const {
  bool known = false;
  for (const auto& e : entries_) {
    if (e.method != method || (!typeName.empty() && e.type != typeName)) continue;
    known = true;
    // With an empty type name, registration order decides before component order; an invoker
    // returning false just moves the search on.
    for (const auto& c : target.components())
      if (c->Alive() && e.invoke(*c, argument)) return true;
  }
  std::string what = typeName.empty() ? std::string(method) : std::string(typeName) + "." + std::string(method);
  if (!known)
    error = "no operation " + what + " is registered (add ENGINE_REGISTER_METHOD for it)";
  else
    error = "object \"" + target.name() + "\" has no component with the operation " + what;
  return false;
}

namespace detail {

bool ParseIntArgument(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  // The whole text must be a number: "12" passes, "12px" returns false.
  return r.ec == std::errc() && r.ptr == end;
}

bool ParseFloatArgument(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // Checked before out is written, so "1.5x" leaves it unchanged.
  if (end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

bool ParseBoolArgument(const std::string& text, bool& out) {
  // Empty text succeeds as false, whereas the number parsers reject it.
  if (text == "true" || text == "1") out = true;
  else if (text == "false" || text == "0" || text.empty()) out = false;
  else return false;
  return true;
}

}  // namespace detail
}  // namespace engine
