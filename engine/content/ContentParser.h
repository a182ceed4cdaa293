#pragma once
// Reads scene and prefab documents into plans (ContentPlan.h), checking
// structure, component types, field values and references; every fault is
// collected with the file, the JSON path and what was expected. Bounds the
// nesting, object count, list length and file size a document may have.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPlan.h"

namespace engine {

// The whole file in `out`; false when it cannot be read or is over the size limit.
bool ReadContentFile(const std::string& path, std::string& out);
// Parses content JSON; discarded (with `error` set) when it is not valid or nested too deeply.
nlohmann::json ParseContentJson(std::string_view text, const std::string& label, std::string& error);

// Reads one document and turns it into plans, collecting every fault.
class ContentParser {
 public:
  using json = nlohmann::json;
  using PrefabFn = std::function<std::shared_ptr<const ObjectPlan>(std::string_view, std::string&, PrefabChain&)>;
  ContentParser(std::string file, std::vector<std::string>& errors, PrefabFn prefab, PrefabChain& chain)
      : file_(std::move(file)), errors_(errors), prefab_(std::move(prefab)), chain_(chain),
        depth_(static_cast<int>(chain.size())) {}

  // Records a fault: "<file>: <where>: <what>".
  void Fail(const std::string& where, const std::string& what) { errors_.push_back(file_ + ": " + where + ": " + what); }

  // One object at JSON path `where`; `merge` applies it onto `out` (an override).
  bool ParseObject(const json& j, const std::string& where, ObjectPlan& out, bool merge);
  // A scene document {"objects": [...]}.
  bool ParseScene(const json& doc, ScenePlan& scene);

  // Every reference in `roots` must name an object among them.
  bool CheckReferences(const std::vector<const ObjectPlan*>& roots);

 private:
  bool Expect(const std::string& at, const std::string& what, const json& got);
  bool ParseLayer(const json& v, const std::string& at, int& layer);
  bool ParseComponents(const json& v, const std::string& at, ObjectPlan& out, bool merge);
  bool ParseOverrides(const json& v, const std::string& at, ObjectPlan& out);
  static ObjectPlan* FindChild(ObjectPlan& o, std::string_view path);
  bool CheckValue(const json& v, const TypeOps* ops, const std::string& at);
  bool CheckRefValue(const json& v, const TypeOps* ops, const std::string& at,
                     const std::map<std::string, const ObjectPlan*, std::less<>>& names);

  // Counts objects against the per-document limit.
  bool CountIn(size_t n, const std::string& where);

  // Whether an object built from `plan` would carry a component the reference
  // accepts: its components are made on a probe object that never joins a world.
  bool Carries(const ObjectPlan& plan, const TypeOps& ops);

  std::string file_;
  std::vector<std::string>& errors_;
  PrefabFn prefab_;
  PrefabChain& chain_;
  int depth_;
  size_t objects_ = 0;
  bool tooMany_ = false;
  World probeWorld_;
};

}  // namespace engine
