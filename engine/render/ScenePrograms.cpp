#include "engine/render/ScenePrograms.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FrameValues.h"
#include "engine/render/GlShader.h"
#include "engine/render/LightPacking.h"
#include "engine/render/Shaders.h"

namespace engine {

ScenePrograms::~ScenePrograms() {
  for (auto& [key, p] : programs_) gl::DeleteProgram(p.id);
}

bool ScenePrograms::Init(std::string& error) { return Get(0, 0, 0, 0, false, error) != nullptr; }

void ScenePrograms::SetBoxUV(bool on) {
  if (current_) glUniform1i(current_->u.boxUV, on ? 1 : 0);
}

ScenePrograms::Program* ScenePrograms::Get(int dir, int point, int spot, uint32_t flags, bool gamma,
                                          std::string& error) {
  bool specular = (flags & kSpecularBit) != 0, textured = (flags & kTexturedBit) != 0;
  int key = ((dir * 17 + point) * 17 + spot) * 8 + (textured ? 4 : 0) + (specular ? 2 : 0) + (gamma ? 1 : 0);
  auto it = programs_.find(key);
  if (it == programs_.end()) {
    auto def = [](const char* name, int v) { return "#define " + std::string(name) + " " + std::to_string(v) + "\n"; };
    std::string prefix = "#version 330 core\n" + def("NUM_LIGHTS", dir + point + spot) + def("NUM_DIR", dir) +
                         def("NUM_POINT", point) + def("NUM_SPOT", spot);
    if (specular) prefix += "#define SPECULAR 1\n";
    if (textured) prefix += "#define TEXTURED 1\n";
    if (gamma) prefix += "#define GAMMA 1\n";
    Program p;
    p.id = gl::LinkProgram(shaders::kSceneVertex, shaders::kSceneFragment, error, prefix);
    if (!p.id) return nullptr;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.u = {loc("uViewProj"), loc("uBoxUV"),      loc("uTextures"),   loc("uCameraPos"),
           loc("uAmbient"),  loc("uFog"),        loc("uOutput"),     loc("uLightPos"),
           loc("uLightColor"), loc("uLightDir"), loc("uLightSpotScale")};
    it = programs_.emplace(key, p).first;
  }
  return &it->second;
}

// Binds the program for a group of objects and gives it the lights that reach
// them: directional ones first, then point lights, then spot lights.
void ScenePrograms::Use(uint32_t variant, const LightPack& lights, const FrameValues& fv) {
  int order[LightPack::kMaxLights];
  int counts[3] = {0, 0, 0};
  int n = 0;
  const LightType kinds[3] = {LightType::Directional, LightType::Point, LightType::Spot};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < lights.count; ++i)
      if ((variant & (1u << i)) && lights.kind[i] == kinds[k]) {
        order[n++] = i;
        ++counts[k];
      }
  std::string error;
  Program* p = Get(counts[0], counts[1], counts[2], variant, fv.gamma, error);
  if (!p) {
    Log::Error("scene shader: " + error);
    p = Get(0, 0, 0, kTexturedBit, false, error);
    n = 0;
    if (!p) return;
  }
  if (p != current_) glUseProgram(p->id);
  current_ = p;
  const Uniforms& su = p->u;
  if (p->frameSet != fv.frame) {
    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, fv.viewProj.Data());
    glUniform1i(su.textures, 0);
    glUniform3f(su.cameraPos, fv.cameraPos.x, fv.cameraPos.y, fv.cameraPos.z);
    glUniform3f(su.ambient, fv.ambient.r, fv.ambient.g, fv.ambient.b);
    glUniform4f(su.fog, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
    glUniform2f(su.output, fv.invGamma, fv.brightness);
    p->frameSet = fv.frame;
  }
  if (n == 0) return;
  constexpr int kMax = LightPack::kMaxLights;
  float pos[kMax][4], color[kMax][4], dir[kMax][4], spot[kMax];
  for (int k = 0; k < n; ++k) {
    int i = order[k];
    std::memcpy(pos[k], lights.pos[i], sizeof pos[k]);
    std::memcpy(color[k], lights.color[i], sizeof color[k]);
    std::memcpy(dir[k], lights.dir[i], sizeof dir[k]);
    spot[k] = lights.spot[i];
  }
  glUniform4fv(su.lightPos, n, &pos[0][0]);
  glUniform4fv(su.lightColor, n, &color[0][0]);
  if (su.lightDir >= 0) glUniform4fv(su.lightDir, n, &dir[0][0]);
  if (su.lightSpot >= 0) glUniform1fv(su.lightSpot, n, spot);
}

}  // namespace engine
