/*
 * Turns scene and prefab JSON into checked plans without building the objects. ParseScene and
 * ParseObject walk a document, copy in the plan of a named prefab and lay the object's own keys
 * over it. Field values are checked against their reflected type but kept as JSON. Faults go to a
 * shared list and parsing continues where it can, so one run reports many of them. CheckReferences
 * needs the finished plans, since a reference may name an object that appears later.
 */
#include "engine/content/ContentParser.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/BoundedJson.h"
#include "engine/core/Layers.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace engine {
namespace {

// Compared with the length of the prefab chain when a parser is created: one started with 16 paths
// in its chain refuses to open another prefab.
constexpr int kMaxPrefabDepth = 16;
// Limits that keep a broken or hostile file from exhausting the stack or memory.
constexpr size_t kMaxObjectsPerDocument = 100000;
constexpr size_t kMaxListLength = 100000;
constexpr std::uintmax_t kMaxFileBytes = kJsonMaxBytes;

size_t CountObjects(const ObjectPlan& o) {
  size_t n = 1;
  for (const auto& c : o.children) n += CountObjects(c);
  return n;
}

// A number a float holds (JSON allows any magnitude; converting one past FLT_MAX is undefined).
bool IsFloat(const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; }

// Unsigned values are tested first because reading a huge one as int64 would wrap:
// 18446744073709551615 would turn into -1 and pass the range test below.
bool IsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

std::string Describe(const json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return std::string(v.type_name()) + " " + s;
}

// The length must match exactly and each element must fit a float, which is what makes the
// unchecked reads in ToVec3 valid.
bool IsNumberArray(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& e : v)
    if (!IsFloat(e)) return false;
  return true;
}

}  // namespace

// Parses content JSON; discarded (with `error` set) when it is not valid or nested too deeply.
json ParseContentJson(std::string_view text, const std::string& label, std::string& error) {
  json doc;
  if (!ParseBoundedJson(text, label, doc, error)) return json(json::value_t::discarded);
  return doc;
}

bool ReadContentFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Needs an array that already passed IsNumberArray(v, 3): indexing a const JSON array does no
// bounds check.
Vec3 ToVec3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

bool ParseHexColour(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Digits are tested before std::stoi sees them, since stoi also takes signs and leading spaces,
  // and throws when it finds no digit.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  // Two hex digits become 0..1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with
  // alpha 1 because only the nine-character form carries its own.
  auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  return true;
}

// ---- a document into plans ------------------------------------------------------

bool ContentParser::ParseObject(const json& j, const std::string& where, ObjectPlan& out, bool merge) {
  if (!j.is_object()) {
    Fail(where, "expected an object, got " + Describe(j));
    return false;
  }
  bool ok = true;
  bool instance = false;
  // Handled before the key loop so that the prefab's plan is the base and the object's own keys
  // change it. An override edits an existing child in place, so `merge` skips this step.
  if (j.contains("prefab") && !merge) {
    instance = true;
    const json& p = j["prefab"];
    if (!p.is_string()) {
      Fail(where + ".prefab", "expected a resource path string, got " + Describe(p));
      return false;
    }
    std::string path = p.get<std::string>();
    // The chain holds the prefabs now being read, so finding the path there means a loop. With a
    // chain of a, b and a request for a, the message shows "a -> b -> a".
    if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
      std::string loop;
      for (const auto& c : chain_) loop += c + " -> ";
      Fail(where + ".prefab", "prefab \"" + path + "\" contains itself (" + loop + path + "); remove the loop");
      return false;
    }
    if (depth_ >= kMaxPrefabDepth) {
      Fail(where + ".prefab", "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep at \"" + path + "\"");
      return false;
    }
    std::string error;
    auto plan = prefab_(path, error, chain_);
    if (!plan) {
      Fail(where + ".prefab", error);
      return false;
    }
    // The whole prefab tree is counted before it is copied, so instances of large prefabs meet the
    // object limit before they take memory.
    if (!CountIn(CountObjects(*plan), where)) return false;
    // A copy, because the plan comes back shared and const while the keys and overrides below
    // change this instance only.
    out = *plan;
    // An instance is named after the last path segment until a `name` key replaces it:
    // "props/Crate" gives "Crate".
    size_t slash = path.find_last_of('/');
    out.name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  // nlohmann::json keeps object keys sorted by default, so this loop runs in alphabetical order,
  // not file order. `children` therefore comes before `overrides`, which can reach children added
  // by this same object as well as those of the prefab.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    std::string at = where + "." + key;
    if (key == "prefab") continue;
    if (key == "name") {
      if (v.is_string()) out.name = v.get<std::string>(); else ok = Expect(at, "a string", v);
    } else if (key == "tag") {
      if (v.is_string()) out.tag = v.get<std::string>(); else ok = Expect(at, "a string", v);
    } else if (key == "layer") {
      // The call stands left of && so that it runs even after an earlier fault; the other way
      // round, later faults would go unreported.
      ok = ParseLayer(v, at, out.layer) && ok;
    } else if (key == "active") {
      if (v.is_boolean()) out.active = v.get<bool>(); else ok = Expect(at, "true or false", v);
    } else if (key == "persistent") {
      if (v.is_boolean()) out.persistent = v.get<bool>(); else ok = Expect(at, "true or false", v);
    } else if (key == "position") {
      if (IsNumberArray(v, 3)) out.position = ToVec3(v); else ok = Expect(at, "[x, y, z]", v);
    } else if (key == "rotation") {
      if (IsNumberArray(v, 3)) out.rotation = Quat::Euler(ToVec3(v)); else ok = Expect(at, "Euler angles [x, y, z] in degrees", v);
    } else if (key == "scale") {
      if (IsNumberArray(v, 3)) out.scale = ToVec3(v);
      else if (IsFloat(v)) out.scale = Vec3::One() * v.get<float>();
      else ok = Expect(at, "[x, y, z] or a number", v);
    } else if (key == "components") {
      // An override and a prefab instance both start from existing components, so entries of the
      // same type change those instead of adding a second one.
      ok = ParseComponents(v, at, out, merge || instance) && ok;
    } else if (key == "children") {
      if (!v.is_array()) { ok = Expect(at, "an array of objects", v); continue; }
      for (size_t i = 0; i < v.size(); ++i) {
        if (!CountIn(1, at)) return false;
        // A child starts from default values and joins the plan only when it parsed without a
        // fault. Children already there from a prefab stay.
        ObjectPlan child;
        if (ParseObject(v[i], at + "[" + std::to_string(i) + "]", child, false)) out.children.push_back(std::move(child));
        else ok = false;
      }
    } else if (key == "overrides") {
      ok = ParseOverrides(v, at, out) && ok;
    } else if (key == "comment" || key == "_comment") {
      // free text for content authors
    } else {
      Fail(at, "unknown key (expected name, tag, layer, active, persistent, position, rotation, scale, "
               "components, children, prefab or overrides)");
      ok = false;
    }
  }
  return ok;
}

bool ContentParser::ParseScene(const json& doc, ScenePlan& scene) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Fail("(document)", "expected {\"objects\": [...]}");
    return false;
  }
  bool ok = true;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment" && it.key() != "scene") {
      Fail(it.key(), "unknown key (expected objects)");
      ok = false;
    }
  const json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    if (!CountIn(1, "objects")) return false;
    ObjectPlan o;
    if (ParseObject(objs[i], "objects[" + std::to_string(i) + "]", o, false)) scene.roots.push_back(std::move(o));
    else ok = false;
  }
  return ok;
}

bool ContentParser::CheckReferences(const std::vector<const ObjectPlan*>& roots) {
  std::map<std::string, const ObjectPlan*, std::less<>> names;  // the first of a name, as the builder resolves
  std::function<void(const ObjectPlan&)> collect = [&](const ObjectPlan& o) {
    // try_emplace leaves an existing entry alone, so with duplicate names the first object in
    // depth-first order wins.
    names.try_emplace(o.name, &o);
    for (const auto& c : o.children) collect(c);
  };
  // Names are gathered from all roots before a reference is checked, so a field may point to an
  // object further down or under another root.
  for (const ObjectPlan* r : roots) collect(*r);
  bool ok = true;
  std::function<void(const ObjectPlan&, const std::string&)> walk = [&](const ObjectPlan& o, const std::string& at) {
    for (const auto& c : o.components)
      for (const auto& f : c.fields)
        ok = CheckRefValue(f.value, f.field->ops, at + " " + c.type->name + "." + f.field->name, names) && ok;
    for (const auto& ch : o.children) walk(ch, at + "/" + ch.name);
  };
  for (const ObjectPlan* r : roots) walk(*r, "object \"" + r->name);
  return ok;
}

bool ContentParser::Expect(const std::string& at, const std::string& what, const json& got) {
  Fail(at, "expected " + what + ", got " + Describe(got));
  return false;
}

bool ContentParser::ParseLayer(const json& v, const std::string& at, int& layer) {
  // IsInt comes first so that get<int> is only used on a value in int range. Digits in a string
  // are looked up as a name.
  if (IsInt(v) && v.get<int>() >= 0 && v.get<int>() < 32) {
    layer = v.get<int>();
    return true;
  }
  if (v.is_string()) {
    int l = Layers::NameToLayer(v.get<std::string>());
    if (l >= 0) {
      layer = l;
      return true;
    }
  }
  return Expect(at, "a layer name or a number 0..31", v);
}

bool ContentParser::ParseComponents(const json& v, const std::string& at, ObjectPlan& out, bool merge) {
  if (!v.is_array()) return Expect(at, "an array of components", v);
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    std::string cat = at + "[" + std::to_string(i) + "]";
    const json& cj = v[i];
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ok = Expect(cat, "a component {\"type\": \"Name\", ...}", cj);
      continue;
    }
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
      Fail(cat + ".type", "unknown component type \"" + typeName + "\"");
      ok = false;
      continue;
    }
    ComponentPlan* target = nullptr;
    // The match is on the exact type and takes the first one. On a plain object the search is
    // skipped, so listing a type twice gives two components.
    if (merge)
      for (auto& existing : out.components)
        if (existing.type == type) {
          target = &existing;
          break;
        }
    if (!target) {
      out.components.push_back({type, true, {}});
      target = &out.components.back();
    }
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || key == "comment") continue;
      std::string fat = cat + "." + key;
      // `enabled` is a setting of the component itself, so it is handled before the field lookup.
      // A merged component keeps its earlier state when the key is absent.
      if (key == "enabled") {
        if (it.value().is_boolean()) target->enabled = it.value().get<bool>();
        else ok = Expect(fat, "true or false", it.value());
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        Fail(fat, "component \"" + typeName + "\" has no field \"" + key + "\"");
        ok = false;
        continue;
      }
      // Only values that pass are stored, and CheckRefValue relies on that when it walks lists and
      // structs without checking their shape again.
      if (!CheckValue(it.value(), field->ops, fat)) {
        ok = false;
        continue;
      }
      // Appended, not replaced: when a prefab already set this field, the override's entry stands
      // after it in the list.
      target->fields.push_back({field, it.value()});
    }
  }
  return ok;
}

bool ContentParser::ParseOverrides(const json& v, const std::string& at, ObjectPlan& out) {
  if (!v.is_object()) return Expect(at, "an object of child path -> changes", v);
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    // Paths are looked up afresh for each key, in sorted order, so a child renamed by an earlier
    // override is found only under its new name.
    ObjectPlan* child = FindChild(out, it.key());
    if (!child) {
      Fail(at + "." + it.key(), "no child at path \"" + it.key() + "\" in this object");
      ok = false;
      continue;
    }
    ok = ParseObject(it.value(), at + "." + it.key(), *child, true) && ok;
  }
  return ok;
}

// Goes down one name per call: "Body/Arm" finds child Body, then looks for Arm inside it. The
// first child with a matching name settles the search; later siblings of that name are not tried.
ObjectPlan* ContentParser::FindChild(ObjectPlan& o, std::string_view path) {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : o.children)
    if (c.name == head) return slash == std::string_view::npos ? &c : FindChild(c, path.substr(slash + 1));
  return nullptr;
}

bool ContentParser::CheckValue(const json& v, const TypeOps* ops, const std::string& at) {
  switch (ops->kind) {
    case FieldKind::Bool: return v.is_boolean() || Expect(at, "true or false", v);
    case FieldKind::Int: return IsInt(v) || Expect(at, "an integer", v);
    case FieldKind::Float: return IsFloat(v) || Expect(at, "a number (at most 3.4e38 either way)", v);
    case FieldKind::String: return v.is_string() || Expect(at, "a string", v);
    case FieldKind::Vec2: return IsNumberArray(v, 2) || Expect(at, "[x, y]", v);
    case FieldKind::Vec3: return IsNumberArray(v, 3) || Expect(at, "[x, y, z]", v);
    case FieldKind::Quat: return IsNumberArray(v, 3) || Expect(at, "Euler angles [x, y, z]", v);
    case FieldKind::Color: {
      Color c;
      if (IsNumberArray(v, 3) || IsNumberArray(v, 4)) return true;
      if (v.is_string() && ParseHexColour(v.get<std::string>(), c)) return true;
      return Expect(at, "a colour [r, g, b(, a)] or \"#rrggbb\"", v);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return v.is_string() || v.is_null() || Expect(at, "an object name or null", v);
    case FieldKind::List: {
      if (!v.is_array()) return Expect(at, "an array", v);
      if (v.size() > kMaxListLength)
        return Expect(at, "at most " + std::to_string(kMaxListLength) + " entries", v);
      bool ok = true;
      for (size_t i = 0; i < v.size(); ++i) ok = CheckValue(v[i], ops->element, at + "[" + std::to_string(i) + "]") && ok;
      return ok;
    }
    case FieldKind::Struct: {
      if (!v.is_object()) return Expect(at, "an object", v);
      bool ok = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const auto& fi : *ops->fields)
          if (fi.name == it.key()) f = &fi;
        if (!f) {
          Fail(at + "." + it.key(), "no field \"" + it.key() + "\" here");
          ok = false;
        } else {
          ok = CheckValue(it.value(), f->ops, at + "." + it.key()) && ok;
        }
      }
      return ok;
    }
  }
  return false;
}

bool ContentParser::CheckRefValue(const json& v, const TypeOps* ops, const std::string& at,
                   const std::map<std::string, const ObjectPlan*, std::less<>>& names) {
  switch (ops->kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      if (!v.is_string()) return true;
      auto it = names.find(v.get<std::string>());
      if (it == names.end()) {
        Fail(at, "no object named \"" + v.get<std::string>() + "\" in this " + (depth_ ? "prefab" : "scene"));
        return false;
      }
      if (ops->kind == FieldKind::ComponentRef && !Carries(*it->second, *ops)) {
        Fail(at, "object \"" + it->first + "\" has no " + ops->typeName + " of the kind this field takes; "
                 "add the component to it or name another object");
        return false;
      }
      return true;
    }
    case FieldKind::List: {
      bool ok = true;
      for (const auto& e : v) ok = CheckRefValue(e, ops->element, at, names) && ok;
      return ok;
    }
    case FieldKind::Struct: {
      bool ok = true;
      // The type's fields are walked, not the keys, and `contains` comes first because indexing a
      // const object with a missing key is undefined.
      for (const auto& fi : *ops->fields)
        if (v.contains(fi.name)) ok = CheckRefValue(v[fi.name], fi.ops, at + "." + fi.name, names) && ok;
      return ok;
    }
    default: return true;
  }
}

bool ContentParser::CountIn(size_t n, const std::string& where) {
  // The total is never reduced during the parser's life. Exactly 100000 objects pass; the next one
  // fails, and so does each later call, with `tooMany_` keeping the message to one.
  objects_ += n;
  if (objects_ <= kMaxObjectsPerDocument) return true;
  if (!tooMany_) Fail(where, "more than " + std::to_string(kMaxObjectsPerDocument) + " objects in one file; split it up");
  tooMany_ = true;
  return false;
}

bool ContentParser::Carries(const ObjectPlan& plan, const TypeOps& ops) {
  if (!ops.findComponent) return true;
  // The field type's own findComponent judges a real object, so no type names are compared here.
  // Planned field values are not applied to the probe, which is built anew for each reference
  // checked.
  GameObject probe(probeWorld_, plan.name);
  for (const auto& c : plan.components)
    if (auto made = c.type->Create()) probe.Attach(std::move(made));
  return ops.findComponent(probe) != nullptr;
}

}  // namespace engine
