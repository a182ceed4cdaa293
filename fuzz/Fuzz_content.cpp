// Scene text through the content loader: parsing, prefab resolution against the
// real content folder, and building what parses into a world.
#include <cstdint>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DataDir();
  static engine::ContentLoader loader(RIDORA_SOURCE_CONTENT_DIR);
  std::string error;
  auto scene = loader.PrepareSceneText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!scene) {
    fuzz::Check(!error.empty(), "a refused scene says why");
    return 0;
  }
  engine::World world;
  loader.BuildScene(world, *scene);
  return 0;
}
