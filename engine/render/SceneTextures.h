#pragma once
// The materials' procedural textures as one sRGB texture array (sampled as linear colour): layer 0 is plain
// white, then one layer per name of ProceduralTextureNames(). Internal to
// engine/render; needs a current GL context.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SceneTextures {
 public:
  static constexpr int kSize = 256;

  SceneTextures() = default;
  ~SceneTextures();
  SceneTextures(const SceneTextures&) = delete;
  SceneTextures& operator=(const SceneTextures&) = delete;

  bool Make(std::string& error);
  // The layer of a texture name; 0 (plain) for an unknown name, with a warning once.
  int Layer(const std::string& name);
  unsigned texture() const { return array_; }

 private:
  unsigned array_ = 0;
  std::unordered_map<std::string, int> layers_;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
