#pragma once
// Scenes and prefabs from JSON under a content folder:
//   scenes/<name>.json        {"objects": [ object, ... ]}
//   resources/<path>.json     {"object": object}        (a prefab: "UI/infobox")
//
// An object:
//   {"name": "Door1", "tag": "Untagged", "layer": "Default" | 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] | s,
//    "persistent": false,
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [1, 2, 0.1]}, ...],
//    "children": [object, ...]}
// or a prefab instance with overrides:
//   {"prefab": "Props/Door", "name": "Door1", "position": [...],
//    "components": [{"type": "Door", "Speed": 2}],        (merged into the prefab's own)
//    "overrides": {"Hinge/Handle": {"active": false}},      (same merge on a child by path)
//    "children": [...]}                                      (appended)
//
// Field values: bool, integer, number, string, [x, y] / [x, y, z] vectors,
// colours as [r, g, b(, a)] or "#rrggbb(aa)", rotations as Euler [x, y, z],
// object references as the referenced object's name (or null), lists as
// arrays, nested plain objects as JSON objects. References resolve inside the
// same scene or prefab. Every fault names the file, the JSON path and what was
// expected.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct ObjectPlan;

class ContentLoader : public ResourceProvider {
 public:
  explicit ContentLoader(std::string contentDir);
  ~ContentLoader() override;

  const std::string& contentDir() const { return dir_; }

  std::shared_ptr<PreparedScene> PrepareScene(std::string_view name, std::string& error) override;
  std::vector<GameObject*> BuildScene(World& world, const PreparedScene& scene) override;
  GameObject* BuildResource(World& world, std::string_view path) override;
  bool HasResource(std::string_view path) override;

  // A scene from JSON text (test fixtures); `label` names it in messages.
  std::shared_ptr<PreparedScene> PrepareSceneText(std::string_view text, std::string_view label, std::string& error);

  // Every scene name and resource path in the content folder.
  std::vector<std::string> SceneNames() const;
  std::vector<std::string> ResourcePaths() const;
  // The scene the game starts with (content/config/game.json "firstScene", else "sandbox").
  std::string FirstSceneName() const;

  // Full check of a scene or prefab: structure, types, fields, references,
  // what the scene's scripts need (objects, tags, resources, the scenes they
  // load) and the checks added with AddBuiltCheck. Appends messages; true when clean.
  bool CheckScene(std::string_view name, std::vector<std::string>& errors);
  bool CheckResource(std::string_view path, std::vector<std::string>& errors);

  // A further check of built content, run on the objects of every scene and
  // prefab the check builds (not registered: no script runs). `scene` tells a
  // scene from a prefab; `where` starts each message.
  using BuiltCheck = std::function<void(const std::vector<GameObject*>& objects, const ContentLoader& content,
                                        bool scene, const std::string& where, std::vector<std::string>& errors)>;
  // Modules above the content loader add theirs at start-up; returns true.
  static bool AddBuiltCheck(BuiltCheck check);

  // A resource path stays inside content/resources: no "..", ".", empty parts,
  // absolute paths or backslashes.
  static bool IsSafeResourcePath(std::string_view path);

  // Drops cached prefabs (after files changed).
  void ClearCache();

 private:
  // `chain` lists the prefabs being read around this one (a prefab may not contain itself).
  std::shared_ptr<const ObjectPlan> PrefabPlan(std::string_view path, std::string& error, std::vector<std::string>& chain);
  std::shared_ptr<const ObjectPlan> PrefabPlan(std::string_view path, std::string& error);
  std::string ResourceFile(std::string_view path) const;
  // The scene-name needs and the added checks, on a scene or prefab built into a scratch world.
  bool CheckBuilt(const std::vector<GameObject*>& objects, bool scene, const std::string& where,
                  std::vector<std::string>& errors) const;

  std::string dir_;
  std::mutex cacheMutex_;
  std::map<std::string, std::shared_ptr<const ObjectPlan>, std::less<>> prefabs_;
};

}  // namespace engine
