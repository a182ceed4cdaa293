// Checks every scene and prefab under the content folder: structure, component
// types, field values, references and what each scene's scripts look up; and
// the translators' text files (every language has exactly its keys).
// Exit 0 when clean, 1 with one line per fault otherwise.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "game/text/TextCatalog.h"

int main(int argc, char** argv) {
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::puts("usage: ridora-content-check [--content DIR]");
      return 0;
    } else {
      std::fprintf(stderr, "ridora-content-check: unknown argument \"%s\" (usage: ridora-content-check [--content DIR])\n",
                   a.c_str());
      return 2;
    }
  }
  engine::ContentLoader loader(engine::FindContentDir(dir));
  std::vector<std::string> errors;
  auto scenes = loader.SceneNames();
  auto resources = loader.ResourcePaths();
  if (scenes.empty()) errors.push_back(loader.contentDir() + ": no scenes found (expected scenes/*.json)");
  for (const auto& r : resources) loader.CheckResource(r, errors);
  for (const auto& s : scenes) loader.CheckScene(s, errors);
  game::text::CheckTextFiles(loader.contentDir() + "/text", errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("ridora-content-check: %zu scenes, %zu resources, %zu faults\n", scenes.size(), resources.size(),
              errors.size());
  return errors.empty() ? 0 : 1;
}
