/*
 * Turns scene and prefab JSON into plans, and plans into live objects. Text is read, parsed and
 * checked for references first, and a plan is handed on only if no error was recorded; building
 * then goes through a ContentBuilder. Error-free prefab plans are shared through a cache behind
 * cacheMutex_, whereas scenes are prepared anew on each call. The Check methods follow the same
 * path into a scratch World, then compare what the component types declare they need with what the
 * scene and the content folder hold.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace engine {

// ---- loader ---------------------------------------------------------------------

ContentLoader::ContentLoader(std::string contentDir) : dir_(std::move(contentDir)) {}
ContentLoader::~ContentLoader() = default;

// Walks the path one part at a time. For "UI/infobox" the first slash is at 2, giving "UI"; start
// moves to 3, no further slash is found, and "infobox" is the last part. "a//b" fails on its empty
// middle part. Colons are refused as well, since on Windows they can introduce a drive.
bool ContentLoader::IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// Does no checking of its own, so callers run IsSafeResourcePath first.
std::string ContentLoader::ResourceFile(std::string_view path) const {
  return dir_ + "/resources/" + std::string(path) + ".json";
}

bool ContentLoader::HasResource(std::string_view path) {
  return IsSafeResourcePath(path) && fs::is_regular_file(ResourceFile(path));
}

void ContentLoader::ClearCache() {
  // Plans already handed out live on through their shared_ptr; just the cache lets go of them.
  std::lock_guard lock(cacheMutex_);
  prefabs_.clear();
}

// Nested prefabs come back into this function through the parser's callback. The mutex is
// therefore held just for the lookup and again for the store: std::mutex is not recursive, so
// keeping it during parsing would deadlock. Two threads may parse the same prefab at once, in
// which case the later store replaces the earlier one. Failures are not cached, so the next
// request reads the file again.
std::shared_ptr<const ObjectPlan> ContentLoader::PrefabPlan(std::string_view path, std::string& error,
                                                            std::vector<std::string>& chain) {
  if (!IsSafeResourcePath(path)) {
    error = "resource path \"" + std::string(path) + "\" is refused: it must stay inside content/resources "
            "(no \"..\", no leading \"/\")";
    return nullptr;
  }
  {
    std::lock_guard lock(cacheMutex_);
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return it->second;
  }
  std::string file = ResourceFile(path);
  std::string text;
  if (!ReadContentFile(file, text)) {
    error = "no resource \"" + std::string(path) + "\" (expected the file " + file + ", at most 64 MB)";
    return nullptr;
  }
  json doc = ParseContentJson(text, file, error);
  if (doc.is_discarded()) return nullptr;
  std::vector<std::string> errors;
  auto plan = std::make_shared<ObjectPlan>();
  // The path stays on the chain while its contents are parsed, so nested reads can see which
  // prefabs enclose them. Standard exceptions are caught below, so the matching pop_back still
  // runs after one.
  chain.emplace_back(path);
  try {
    ContentParser parser(file, errors,
                  [this](std::string_view p, std::string& e, PrefabChain& c) { return PrefabPlan(p, e, c); }, chain);
    if (!doc.is_object() || !doc.contains("object")) {
      parser.Fail("(document)", "expected {\"object\": {...}}");
    } else if (parser.ParseObject(doc["object"], "object", *plan, false)) {
      parser.CheckReferences({plan.get()});
    }
  } catch (const std::exception& e) {
    errors.push_back(file + ": cannot be read (" + e.what() + ")");
  }
  chain.pop_back();
  if (!errors.empty()) {
    error = errors.front();
    // Joins at most five messages, one per line; with seven errors the last two are dropped here.
    for (size_t i = 1; i < errors.size() && i < 5; ++i) error += "\n" + errors[i];
    return nullptr;
  }
  std::lock_guard lock(cacheMutex_);
  prefabs_[std::string(path)] = plan;
  return plan;
}

std::shared_ptr<const ObjectPlan> ContentLoader::PrefabPlan(std::string_view path, std::string& error) {
  PrefabChain chain;
  return PrefabPlan(path, error, chain);
}

// Shared by scenes from files and from text. The chain starts empty because a scene is not itself
// a prefab. Beyond five errors the rest are counted: seven give five lines and "(2 more)".
static std::shared_ptr<PreparedScene> PrepareFromText(std::string_view text, const std::string& label, std::string_view name,
                                                      std::string& error, const ContentParser::PrefabFn& prefab) {
  json doc = ParseContentJson(text, label, error);
  if (doc.is_discarded()) return nullptr;
  std::vector<std::string> errors;
  auto scene = std::make_shared<ScenePlan>();
  scene->name = std::string(name);
  PrefabChain chain;
  try {
    ContentParser parser(label, errors, prefab, chain);
    if (parser.ParseScene(doc, *scene)) {
      std::vector<const ObjectPlan*> roots;
      for (const auto& r : scene->roots) roots.push_back(&r);
      parser.CheckReferences(roots);
    }
  } catch (const std::exception& e) {
    errors.push_back(label + ": cannot be read (" + e.what() + ")");
  }
  if (!errors.empty()) {
    error = errors.front();
    for (size_t i = 1; i < errors.size() && i < 5; ++i) error += "\n" + errors[i];
    if (errors.size() > 5) error += "\n(" + std::to_string(errors.size() - 5) + " more)";
    return nullptr;
  }
  return scene;
}

std::shared_ptr<PreparedScene> ContentLoader::PrepareSceneText(std::string_view text, std::string_view label,
                                                               std::string& error) {
  return PrepareFromText(text, std::string(label), label, error,
                         [this](std::string_view p, std::string& e, PrefabChain& c) { return PrefabPlan(p, e, c); });
}

std::shared_ptr<PreparedScene> ContentLoader::PrepareScene(std::string_view name, std::string& error) {
  // A slash is valid in a resource path but not here, as scenes sit directly in the scenes folder.
  if (!IsSafeResourcePath(name) || name.find('/') != std::string_view::npos) {
    error = std::string(name);
    error = "\"" + error + "\" is not a scene name";
    return nullptr;
  }
  std::string file = dir_ + "/scenes/" + std::string(name) + ".json";
  std::string text;
  if (!ReadContentFile(file, text)) {
    error = "there is no scene \"" + std::string(name) + "\" (expected the file " + file + ", at most 64 MB)";
    return nullptr;
  }
  return PrepareFromText(text, file, name, error,
                         [this](std::string_view p, std::string& e, PrefabChain& c) { return PrefabPlan(p, e, c); });
}

// The prepared scene must be a ScenePlan, since the cast is unchecked. One builder serves all
// roots and references are resolved after the last one, so an object may refer to another root
// that comes later in the file.
std::vector<GameObject*> ContentLoader::BuildScene(World& world, const PreparedScene& prepared) {
  const auto& scene = static_cast<const ScenePlan&>(prepared);
  ContentBuilder builder(world);
  std::vector<GameObject*> roots;
  for (const auto& r : scene.roots) roots.push_back(builder.Build(r, nullptr));
  builder.ResolveReferences();
  // roots runs parallel to scene.roots, so index i pairs each object with its plan. The persistent
  // flag is read on roots alone; one set on a child has no effect here.
  for (size_t i = 0; i < roots.size(); ++i)
    if (scene.roots[i].persistent) world.DontDestroyOnLoad(roots[i]);
  return roots;
}

// Each call uses its own builder, so references inside one instance can't land on a same-named
// object of another. Holding the shared_ptr keeps the plan alive even if the cache is cleared
// meanwhile.
GameObject* ContentLoader::BuildResource(World& world, std::string_view path) {
  std::string error;
  auto plan = PrefabPlan(path, error);
  if (!plan) {
    Log::Error(error);
    return nullptr;
  }
  ContentBuilder builder(world);
  GameObject* root = builder.Build(*plan, nullptr);
  builder.ResolveReferences();
  if (plan->persistent) world.DontDestroyOnLoad(root);
  return root;
}

std::vector<std::string> ContentLoader::SceneNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty list instead of throwing.
  // Directory order is unspecified, hence the sort.
  for (const auto& e : fs::directory_iterator(dir_ + "/scenes", ec))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ContentLoader::ResourcePaths() const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = dir_ + "/resources";
  for (const auto& e : fs::recursive_directory_iterator(base, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // Made relative, stripped of its extension and written with forward slashes on every platform,
    // "resources/UI/infobox.json" becomes "UI/infobox", the form PrefabPlan takes.
    fs::path rel = fs::relative(e.path(), base);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A file that is unreadable, malformed or without a string "firstScene" falls back to the default;
// the parse error is not reported.
std::string ContentLoader::FirstSceneName() const {
  std::string text;
  if (ReadContentFile(dir_ + "/config/game.json", text)) {
    std::string error;
    json doc = ParseContentJson(text, "game.json", error);
    if (doc.is_object() && doc.contains("firstScene") && doc["firstScene"].is_string())
      return doc["firstScene"].get<std::string>();
  }
  return "sandbox";
}

namespace {
// A function-local static is built on first use, so checks can be added from static initialisers
// in other source files whatever their order.
std::vector<ContentLoader::BuiltCheck>& BuiltChecks() {
  static std::vector<ContentLoader::BuiltCheck> checks;
  return checks;
}

void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

bool ContentLoader::AddBuiltCheck(BuiltCheck check) {
  BuiltChecks().push_back(std::move(check));
  return true;
}

bool ContentLoader::CheckBuilt(const std::vector<GameObject*>& objects, bool scene, const std::string& where,
                               std::vector<std::string>& errors) const {
  // errors may already hold messages from the caller, so success means that the count did not
  // grow.
  const size_t before = errors.size();
  const std::vector<std::string> scenes = SceneNames();
  auto isScene = [&scenes](const std::string& n) { return std::find(scenes.begin(), scenes.end(), n) != scenes.end(); };
  // needs.scenes belongs to the type, so it is checked once per type however many components share
  // it. The sceneFields values differ per component and are checked on each one.
  std::set<const TypeInfo*> reported;
  for (GameObject* o : objects)
    for (const auto& c : o->components()) {
      const TypeInfo* t = c->typeInfo();
      if (!t) continue;
      if (reported.insert(t).second)
        for (const auto& n : t->needs.scenes)
          if (!isScene(n))
            errors.push_back(where + t->name + " loads the scene \"" + n + "\", which is not under content/scenes");
      for (const auto& fieldName : t->needs.sceneFields) {
        const FieldInfo* f = t->FindField(fieldName);
        if (!f || f->ops->kind != FieldKind::String) continue;
        const auto& value = *static_cast<const std::string*>(f->address(c.get()));
        if (!isScene(value))
          errors.push_back(where + "\"" + o->name() + "\" " + t->name + "." + fieldName + " names the scene \"" +
                           value + "\", which is not under content/scenes");
      }
    }
  for (const auto& check : BuiltChecks()) check(objects, *this, scene, where, errors);
  return errors.size() == before;
}

bool ContentLoader::CheckResource(std::string_view path, std::vector<std::string>& errors) {
  // Cached plans could predate an edit, so the files are read again.
  ClearCache();
  std::string error;
  if (!PrefabPlan(path, error)) {
    errors.push_back(error);
    return false;
  }
  // PrefabPlan ran first because it returns the message, whereas BuildResource would just log it.
  // The build now normally takes the plan from the cache.
  World scratch;
  GameObject* root = BuildResource(scratch, path);
  std::vector<GameObject*> objects;
  if (root) CollectTree(*root, objects);
  return CheckBuilt(objects, false, "prefab \"" + std::string(path) + "\": ", errors);
}

bool ContentLoader::CheckScene(std::string_view name, std::vector<std::string>& errors) {
  ClearCache();
  std::string error;
  auto prepared = PrepareScene(name, error);
  if (!prepared) {
    // The prepare step joined its messages with newlines; they are split back into separate
    // entries.
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) errors.push_back(line);
    return false;
  }
  const auto& scene = static_cast<const ScenePlan&>(*prepared);
  std::set<std::string, std::less<>> names, tags;
  std::map<std::string, int, std::less<>> nameCount;
  // Needs are declared per type, so each is checked once. The set is ordered by pointer, so the
  // order of messages between types can differ from run to run.
  std::set<const TypeInfo*> types;
  // A std::function is used because the lambda has to call itself for the children. Inactive
  // objects are counted too.
  std::function<void(const ObjectPlan&)> walk = [&](const ObjectPlan& o) {
    names.insert(o.name);
    ++nameCount[o.name];
    tags.insert(o.tag);
    for (const auto& c : o.components) types.insert(c.type);
    for (const auto& ch : o.children) walk(ch);
  };
  for (const auto& r : scene.roots) walk(r);
  bool ok = true;
  std::string where = "scene \"" + std::string(name) + "\": ";
  for (const TypeInfo* t : types) {
    for (const auto& n : t->needs.objects) {
      auto count = nameCount.find(n);
      if (count == nameCount.end()) {
        errors.push_back(where + t->name + " needs an object named \"" + n + "\"");
        ok = false;
      } else if (count->second > 1) {
        // A find by name takes the first active one: which one that is depends on load order.
        errors.push_back(where + t->name + " looks up \"" + n + "\", but " + std::to_string(count->second) +
                         " objects carry that name (rename all but one)");
        ok = false;
      }
    }
    for (const auto& tag : t->needs.tags)
      if (!tags.count(tag)) {
        errors.push_back(where + t->name + " needs an object tagged \"" + tag + "\"");
        ok = false;
      }
    for (const auto& res : t->needs.resources)
      if (!HasResource(res)) {
        errors.push_back(where + t->name + " needs the resource \"" + res + "\"");
        ok = false;
      }
  }
  // The scratch world owns the built objects, so the pointers collected here are good only until
  // this method returns.
  World scratch;
  std::vector<GameObject*> objects;
  for (GameObject* root : BuildScene(scratch, *prepared)) CollectTree(*root, objects);
  // Runs even when needs above were unmet, so one check reports both kinds of problem.
  if (!CheckBuilt(objects, true, where, errors)) ok = false;
  return ok;
}

}  // namespace engine

