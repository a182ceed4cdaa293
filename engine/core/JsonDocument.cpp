/*
 * Converts between nlohmann::ordered_json and JsonValue trees. ReadJsonFile loads the bytes and
 * hands them to ParseJson, which parses into an ordered_json and lets Convert copy that into
 * JsonValue nodes. Dump runs the other way: Back rebuilds an ordered_json and the library prints
 * it. Convert and Back are recursive, and both keep members in order, so text written again
 * follows the order it was read in.
 */
#include "engine/core/JsonDocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace engine {
namespace {

// Integers and floats all become double, so whole numbers beyond 2^53 lose their last digits:
// 9007199254740993 reads as 9007199254740992.
JsonValue Convert(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean:
      return JsonValue::MakeBool(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
      return JsonValue::MakeNumber(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
      return JsonValue::MakeString(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
      std::vector<JsonValue> elements;
      elements.reserve(j.size());
      for (const auto& e : j) elements.push_back(Convert(e));
      return JsonValue::MakeArray(std::move(elements));
    }
    case nlohmann::ordered_json::value_t::object: {
      std::vector<JsonValue::Member> members;
      members.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), Convert(it.value()));
      return JsonValue::MakeObject(std::move(members));
    }
    // Covers null and also the library's binary and discarded kinds, which have no JsonValue type.
    default:
      return JsonValue::MakeNull();
  }
}

nlohmann::ordered_json Back(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Bool:
      return v.AsBool();
    case JsonValue::Type::Number:
      // Goes back as a double, so an integer read as 3 is dumped as 3.0.
      return v.AsNumber();
    case JsonValue::Type::String:
      return v.AsString();
    case JsonValue::Type::Array: {
      // Created explicitly as an array, since a default ordered_json is null and an empty array
      // would print as null instead of [].
      auto a = nlohmann::ordered_json::array();
      for (const auto& e : v.elements()) a.push_back(Back(e));
      return a;
    }
    case JsonValue::Type::Object: {
      auto o = nlohmann::ordered_json::object();
      // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 gives a=3,
      // b=2. Find returns the first match instead, here 1.
      for (const auto& [k, m] : v.members()) o[k] = Back(m);
      return o;
    }
    default:
      return nullptr;
  }
}

}  // namespace

const std::string& JsonValue::AsString() const {
  // Static, so the reference returned for a value of another type outlives the call.
  static const std::string kEmpty;
  return isString() ? string_ : kEmpty;
}

// Linear scan. The pointer aims into this value's own members, so it lasts only as long as they
// stay unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

// Text that is not UTF-8 is written with replacement characters rather than
// failing: a summary line must come out whatever a name holds.
std::string JsonValue::Dump() const {
  // An indent of -1 keeps the text on one line, and false leaves non-ASCII characters unescaped.
  return Back(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonValue JsonValue::MakeBool(bool v) {
  JsonValue j;
  j.type_ = Type::Bool;
  j.bool_ = v;
  return j;
}

JsonValue JsonValue::MakeNumber(double v) {
  JsonValue j;
  j.type_ = Type::Number;
  j.number_ = v;
  return j;
}

JsonValue JsonValue::MakeString(std::string v) {
  JsonValue j;
  j.type_ = Type::String;
  j.string_ = std::move(v);
  return j;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> elements) {
  JsonValue j;
  j.type_ = Type::Array;
  j.elements_ = std::move(elements);
  return j;
}

JsonValue JsonValue::MakeObject(std::vector<Member> members) {
  JsonValue j;
  j.type_ = Type::Object;
  j.members_ = std::move(members);
  return j;
}

bool ParseJson(std::string_view text, std::string_view sourceName, JsonValue& out, std::string& error) {
  // Bounded, so the recursive conversion below never meets a deeper tree.
  nlohmann::ordered_json parsed;
  // On failure `out` keeps its former value, because it is assigned only after a complete parse.
  if (!ParseBoundedJson(text, sourceName, parsed, error)) return false;
  out = Convert(parsed);
  return true;
}

bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read (check that the file exists and is readable)";
    return false;
  }
  std::error_code ec;
  // Checked before reading, so an oversized file is never loaded. When the size cannot be obtained
  // the check is skipped and the file is read anyway.
  if (auto size = std::filesystem::file_size(path, ec); !ec && size > kJsonMaxBytes) {
    error = path + ": larger than 64 MB; the file is refused";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), path, out, error);
}

}  // namespace engine
