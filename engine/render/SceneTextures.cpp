/*
 * Builds one texture array from the procedural textures and maps material names to its layers.
 * Make() has to run first, as it creates the array and fills the name table that Layer() looks up.
 */
#include "engine/render/SceneTextures.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

SceneTextures::~SceneTextures() {
  if (array_) glDeleteTextures(1, &array_);
}

bool SceneTextures::Make(std::string& error) {
  const auto& names = ProceduralTextureNames();
  // One layer more than there are names, for the white layer 0, so names[i] lands in layer i + 1.
  auto layerCount = static_cast<GLsizei>(names.size() + 1);
  glGenTextures(1, &array_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, kSize, kSize, layerCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4, 255);
  // White leaves a surface's own colour unchanged when the shader multiplies the two.
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, kSize, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  layers_[""] = 0;
  layers_["none"] = 0;
  layers_["white"] = 0;
  // Made one layer at a time into the same buffer: once uploaded, the GL's copy is the only one kept.
  for (size_t i = 0; i < names.size(); ++i) {
    if (!GenerateProceduralTexture(names[i], kSize, pixels)) {
      error = "texture " + names[i] + " could not be made";
      return false;
    }
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i + 1), kSize, kSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    layers_[names[i]] = static_cast<int>(i + 1);
  }
  // Runs after the last upload, because the smaller levels are computed from the layers' full-size
  // pixels.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

int SceneTextures::Layer(const std::string& name) {
  auto it = layers_.find(name);
  if (it != layers_.end()) return it->second;
  // insert() reports true only for a name not yet in the set, which keeps a draw repeated each
  // frame from filling the log.
  if (warned_.insert(name).second)
    Log::Warn("unknown texture \"" + name + "\": drawn in plain colour (known: wood, planks, plaster, wallpaper, "
              "tiles, grass, noise, brick, concrete, metal, dirt, fabric, checker)");
  return 0;
}

}  // namespace engine
