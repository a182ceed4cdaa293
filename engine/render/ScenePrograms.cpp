#include "engine/render/ScenePrograms.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FrameValues.h"
#include "engine/render/GlShader.h"
#include "engine/render/LightPacking.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedShaders.h"

namespace engine {

ScenePrograms::~ScenePrograms() {
  for (auto& [key, p] : programs_) gl::DeleteProgram(p.id);
}

bool ScenePrograms::Init(std::string& error) {
  const int none[3][3] = {};
  return Get(none, 0, false, error) != nullptr;
}

void ScenePrograms::SetBoxUV(bool on) {
  if (current_) glUniform1i(current_->u.boxUV, on ? 1 : 0);
}

ScenePrograms::Program* ScenePrograms::Get(const int (&counts)[3][3], uint32_t flags, bool gamma,
                                          std::string& error) {
  bool specular = (flags & kSpecularBit) != 0, textured = (flags & kTexturedBit) != 0;
  uint64_t key = 0;
  for (const auto& kind : counts)
    for (int c : kind) key = key * 17 + static_cast<uint64_t>(c);
  key = key * 8 + (textured ? 4 : 0) + (specular ? 2 : 0) + (gamma ? 1 : 0);
  bool skinned = (flags & kSkinnedBit) != 0;
  key = key * 2 + (skinned ? 1 : 0);
  bool folded = (flags & kFoldedBit) != 0;
  key = key * 2 + (folded ? 1 : 0);
  auto it = programs_.find(key);
  if (it != programs_.end()) return &it->second;
  auto def = [](const char* name, int v) { return "#define " + std::string(name) + " " + std::to_string(v) + "\n"; };
  int dir = counts[0][0] + counts[0][1] + counts[0][2], point = counts[1][0] + counts[1][1] + counts[1][2],
      spot = counts[2][0] + counts[2][1] + counts[2][2];
  std::string prefix = "#version 330 core\n" + def("NUM_LIGHTS", dir + point + spot) + def("NUM_DIR", dir) +
                       def("NUM_POINT", point) + def("NUM_SPOT", spot) + def("NUM_DIR_SOFT", counts[0][0]) +
                       def("NUM_DIR_HARD", counts[0][1]) + def("NUM_POINT_SOFT", counts[1][0]) +
                       def("NUM_POINT_HARD", counts[1][1]) + def("NUM_SPOT_SOFT", counts[2][0]) +
                       def("NUM_SPOT_HARD", counts[2][1]);
  if (specular) prefix += "#define SPECULAR 1\n";
  if (textured) prefix += "#define TEXTURED 1\n";
  if (gamma) prefix += "#define GAMMA 1\n";
  if (folded) prefix += "#define FOLDED 1\n";
  Program p;
  const std::string vertex =
      shaders::SceneVertexSource(skinned ? shaders::kSkinnedSceneVertexBody : shaders::kSceneVertexBody);
  p.id = gl::LinkProgram(vertex.c_str(), shaders::kSceneFragment, error, prefix);
  if (!p.id) return nullptr;
  auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.u = {loc("uViewProj"),     loc("uBoxUV"),       loc("uTextures"),      loc("uShadowAtlas"),
         loc("uCameraPos"),    loc("uAmbient"),     loc("uFog"),           loc("uOutput"),
         loc("uLightPos"),     loc("uLightColor"),  loc("uLightDir"),      loc("uLightSpotScale"),
         loc("uShadowMatrix"), loc("uShadowTile"),  loc("uShadowDepth"),   loc("uShadowBias")};
  return &programs_.emplace(key, p).first->second;
}

// Binds the program for a group of objects and gives it the lights they run,
// in OrderForDraw's order.
void ScenePrograms::Use(uint32_t variant, const LightPack& lights, const FrameValues& fv) {
  DrawLights draw;
  OrderForDraw(lights, variant, draw);
  const int* order = draw.index;
  int n = draw.count;
  const auto& counts = draw.counts;
  std::string error;
  Program* p = Get(counts, variant, fv.gamma, error);
  if (!p) {
    Log::Error("scene shader: " + error);
    const int none[3][3] = {};
    p = Get(none, kTexturedBit, false, error);
    n = 0;
    if (!p) return;
  }
  if (p != current_) glUseProgram(p->id);
  current_ = p;
  const Uniforms& su = p->u;
  if (p->frameSet != fv.frame) {
    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, fv.viewProj.Data());
    glUniform1i(su.textures, 0);
    glUniform1i(su.shadowAtlas, 2);
    glUniform3f(su.cameraPos, fv.cameraPos.x, fv.cameraPos.y, fv.cameraPos.z);
    glUniform3f(su.ambient, fv.ambient.r, fv.ambient.g, fv.ambient.b);
    glUniform4f(su.fog, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
    glUniform3f(su.output, fv.invGamma, fv.exposure, fv.unlitScale);
    p->frameSet = fv.frame;
  }
  if (n == 0) return;
  constexpr int kMax = LightPack::kMaxLights;
  float pos[kMax][4], color[kMax][4], dir[kMax][4], spot[kMax];
  float matrix[kMax][16], tile[kMax][4], depth[kMax][4], bias[kMax][4];
  int shadowed = 0;
  for (int k = 0; k < n; ++k) {
    int i = order[k];
    std::memcpy(pos[k], lights.pos[i], sizeof pos[k]);
    std::memcpy(color[k], lights.color[i], sizeof color[k]);
    std::memcpy(dir[k], lights.dir[i], sizeof dir[k]);
    spot[k] = lights.spot[i];
    if (lights.shadow[i] == ShadowMode::None) continue;
    shadowed = k + 1;
    std::memcpy(matrix[k], lights.shadowMatrix[i], sizeof matrix[k]);
    std::memcpy(tile[k], lights.shadowTile[i], sizeof tile[k]);
    std::memcpy(depth[k], lights.shadowDepth[i], sizeof depth[k]);
    std::memcpy(bias[k], lights.shadowBias[i], sizeof bias[k]);
  }
  glUniform4fv(su.lightPos, n, &pos[0][0]);
  glUniform4fv(su.lightColor, n, &color[0][0]);
  if (su.lightDir >= 0) glUniform4fv(su.lightDir, n, &dir[0][0]);
  if (su.lightSpot >= 0) glUniform1fv(su.lightSpot, n, spot);
  if (shadowed == 0) return;
  if (su.shadowMatrix >= 0) glUniformMatrix4fv(su.shadowMatrix, shadowed, GL_FALSE, &matrix[0][0]);
  if (su.shadowTile >= 0) glUniform4fv(su.shadowTile, shadowed, &tile[0][0]);
  if (su.shadowDepth >= 0) glUniform4fv(su.shadowDepth, shadowed, &depth[0][0]);
  if (su.shadowBias >= 0) glUniform4fv(su.shadowBias, shadowed, &bias[0][0]);
}

}  // namespace engine
