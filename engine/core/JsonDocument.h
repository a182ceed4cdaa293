#pragma once
// A small read-only JSON document for code that may not include the JSON
// library itself (game scripts, tools): parse text or a file into a tree of
// values and walk it. Errors name the file, line and column.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }

  // The value, or `fallback` when it is of another type.
  bool AsBool(bool fallback = false) const { return isBool() ? bool_ : fallback; }
  double AsNumber(double fallback = 0.0) const { return isNumber() ? number_ : fallback; }
  const std::string& AsString() const;

  // Arrays: elements; objects: members in document order. Empty otherwise.
  const std::vector<JsonValue>& elements() const { return elements_; }
  const std::vector<Member>& members() const { return members_; }
  size_t size() const { return isArray() ? elements_.size() : members_.size(); }
  // The member named `key` of an object, null when absent (or not an object).
  const JsonValue* Find(std::string_view key) const;

  // Compact JSON text of this value.
  std::string Dump() const;
  // `text` as a quoted JSON string.
  static std::string Quote(std::string_view text) { return MakeString(std::string(text)).Dump(); }

  static JsonValue MakeNull() { return {}; }
  static JsonValue MakeBool(bool v);
  static JsonValue MakeNumber(double v);
  static JsonValue MakeString(std::string v);
  static JsonValue MakeArray(std::vector<JsonValue> elements);
  static JsonValue MakeObject(std::vector<Member> members);

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0.0;
  std::string string_;
  std::vector<JsonValue> elements_;
  std::vector<Member> members_;
};

// Parses JSON text. False with a message ("<source>: line L, column C: ...")
// in `error` when the text is not valid JSON.
bool ParseJson(std::string_view text, std::string_view sourceName, JsonValue& out, std::string& error);
// Reads and parses a file. False with a message naming the file when it cannot
// be read or is not valid JSON.
bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& error);

}  // namespace engine
