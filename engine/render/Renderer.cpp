#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextMesh.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"

namespace engine {

namespace {

constexpr int kTextureSize = 256;
constexpr int kAtlasPixelSize = 48;
constexpr int kAtlasSize = 1024;

// Per-instance data, as laid out in the instance buffer (attributes 3..9).
struct Instance {
  float model[16];
  float color[4];
  float emission[4];
  float params[4];  // texture scale xy, texture layer, specular
};
static_assert(sizeof(Instance) == 28 * sizeof(float));

struct TextVertex {
  float pos[3];
  float uv[2];
  float color[4];
};

GLuint Compile(GLenum type, const char* source, std::string& error, const std::string& prefix = "") {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {prefix.c_str(), source};
  glShaderSource(s, prefix.empty() ? 1 : 2, prefix.empty() ? &source : parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error, const std::string& fragmentPrefix = "") {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error, fragmentPrefix);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

struct GpuMesh {
  std::weak_ptr<const MeshData> source;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  bool boxUV = false;
  long frameUsed = 0;
};

constexpr uint32_t kSpecularBit = 1u << 16;
constexpr uint32_t kTexturedBit = 1u << 17;
constexpr uint32_t kMirroredBit = 1u << 18;  // a negative scale turns its triangles round

bool Mirrors(const Mat4& m) {
  Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Dot(Cross(x, y), z) < 0;
}

struct DrawItem {
  GpuMesh* mesh;
  uint32_t variant;  // bit i: the frame's light i reaches it; kSpecularBit: it shines; kTexturedBit
  float depth;       // distance from the camera to its far side (see Gather)
  Instance instance;
};

struct SceneUniforms {
  GLint viewProj, boxUV, textures, cameraPos, ambient, fog, output, lightPos, lightColor, lightDir, lightSpot;
};
// The scene shader built for one light count, with or without gamma.
struct SceneProgram {
  GLuint id = 0;
  SceneUniforms u{};
  long frameSet = -1;  // the frame whose camera, fog and output values it holds
};
struct TextUniforms {
  GLint viewProj, atlas, cameraPos, fog, output;
};

struct LightPack {
  int count = 0;
  float pos[Renderer::kMaxLights][4];
  float color[Renderer::kMaxLights][4];
  float dir[Renderer::kMaxLights][4];
  float spot[Renderer::kMaxLights];
  float reach[Renderer::kMaxLights][4];  // centre and radius of what it lights (radius < 0: everywhere)
  LightType kind[Renderer::kMaxLights];
};

// Which of the frame's lights reach a box, one bit each.
uint32_t LightsReaching(const LightPack& pack, const Bounds& b) {
  uint32_t mask = 0;
  for (int i = 0; i < pack.count; ++i) {
    const float* r = pack.reach[i];
    if (r[3] >= 0) {
      // Distance from the light to the box.
      float d2 = 0;
      for (int a = 0; a < 3; ++a) {
        float lo = b.center[a] - b.extents[a], hi = b.center[a] + b.extents[a];
        float v = r[a] < lo ? lo - r[a] : (r[a] > hi ? r[a] - hi : 0.0f);
        d2 += v * v;
      }
      if (d2 > r[3] * r[3]) continue;
    }
    mask |= 1u << i;
  }
  return mask;
}

void CopyColor(float* out, Color c, float alpha) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = alpha;
}

}  // namespace

struct Renderer::Impl {
  bool ready = false;
  std::unordered_map<int, SceneProgram> scenePrograms;  // key: light counts by kind, specular, gamma
  SceneProgram* program = nullptr;  // the one in use
  SceneUniforms su{};
  // This frame's values for every scene program.
  struct FrameValues {
    Mat4 viewProj;
    Vec3 cameraPos;
    Color ambient, fog;
    float fogDensity = 0, invGamma = 1, brightness = 1;
    bool gamma = false;
  } fv;
  LightPack lights;
  GLuint textProgram = 0;

  TextUniforms tu{};
  GLuint textureArray = 0;
  std::unordered_map<std::string, int> layers;  // texture name -> layer (0: plain white)
  std::unordered_set<std::string> warnedTextures;
  std::unordered_map<const MeshData*, GpuMesh> meshes;
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  GLuint textVao = 0, textVbo = 0, atlasTexture = 0;
  std::unique_ptr<text::GlyphAtlas> atlas;
  unsigned atlasUploaded = 0;
  long frame = 0;
  RenderStats stats;
  std::vector<DrawItem> opaque, transparent, sorted;
  std::vector<Instance> upload;
  std::vector<TextVertex> textVertices;

  ~Impl();
  bool Init(std::string& error);
  SceneProgram* GetSceneProgram(int dir, int point, int spot, uint32_t flags, bool gamma, std::string& error);
  void UseSceneProgram(uint32_t variant);
  bool MakeTextures(std::string& error);
  GpuMesh* Upload(const std::shared_ptr<const MeshData>& data);
  void ReleaseUnusedMeshes();
  int Layer(const std::string& name);
  void PackLights(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, LightPack& pack);
  void Gather(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos);
  void SortOpaque();
  void UploadInstances(const std::vector<DrawItem>& items);
  void DrawItems(const std::vector<DrawItem>& items);
  void DrawTexts(RenderSystem& system);
  void SetFrameValues(const Mat4& viewProj, Vec3 cameraPos, const RenderSettings* settings);
};

Renderer::Impl::~Impl() {
  if (!ready) return;
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteBuffers(1, &textVbo);
  glDeleteVertexArrays(1, &textVao);
  glDeleteTextures(1, &textureArray);
  glDeleteTextures(1, &atlasTexture);
  for (auto& [key, p] : scenePrograms) glDeleteProgram(p.id);
  glDeleteProgram(textProgram);
}

bool Renderer::Impl::Init(std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + " (update the graphics driver, or use Mesa's llvmpipe)";
    return false;
  }
  if (!GetSceneProgram(0, 0, 0, 0, false, error)) return false;
  textProgram = Link(shaders::kTextVertex, shaders::kTextFragment, error);
  if (!textProgram) return false;

  auto loc = [&](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  tu = {loc(textProgram, "uViewProj"), loc(textProgram, "uAtlas"), loc(textProgram, "uCameraPos"),
        loc(textProgram, "uFog"), loc(textProgram, "uOutput")};
  if (!MakeTextures(error)) return false;
  glGenBuffers(1, &instanceBuffer);

  glGenVertexArrays(1, &textVao);
  glGenBuffers(1, &textVbo);
  glBindVertexArray(textVao);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<void*>(offsetof(TextVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<void*>(offsetof(TextVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, color)));
  glBindVertexArray(0);
  ready = true;
  return true;
}

SceneProgram* Renderer::Impl::GetSceneProgram(int dir, int point, int spot, uint32_t flags, bool gamma,
                                              std::string& error) {
  bool specular = (flags & kSpecularBit) != 0, textured = (flags & kTexturedBit) != 0;
  int key = ((dir * 17 + point) * 17 + spot) * 8 + (textured ? 4 : 0) + (specular ? 2 : 0) + (gamma ? 1 : 0);
  auto it = scenePrograms.find(key);
  if (it == scenePrograms.end()) {
    auto def = [](const char* name, int v) { return "#define " + std::string(name) + " " + std::to_string(v) + "\n"; };
    std::string prefix = "#version 330 core\n" + def("NUM_LIGHTS", dir + point + spot) + def("NUM_DIR", dir) +
                         def("NUM_POINT", point) + def("NUM_SPOT", spot);
    if (specular) prefix += "#define SPECULAR 1\n";
    if (textured) prefix += "#define TEXTURED 1\n";
    if (gamma) prefix += "#define GAMMA 1\n";
    SceneProgram p;
    p.id = Link(shaders::kSceneVertex, shaders::kSceneFragment, error, prefix);
    if (!p.id) return nullptr;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.u = {loc("uViewProj"), loc("uBoxUV"),      loc("uTextures"),   loc("uCameraPos"),
           loc("uAmbient"),  loc("uFog"),        loc("uOutput"),     loc("uLightPos"),
           loc("uLightColor"), loc("uLightDir"), loc("uLightSpotScale")};
    it = scenePrograms.emplace(key, p).first;
  }
  return &it->second;
}

// Binds the program for a group of objects and gives it the lights that reach
// them: directional ones first, then point lights, then spot lights.
void Renderer::Impl::UseSceneProgram(uint32_t variant) {
  int order[kMaxLights];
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
  SceneProgram* p = GetSceneProgram(counts[0], counts[1], counts[2], variant, fv.gamma, error);
  if (!p) {
    Log::Error("scene shader: " + error);
    p = GetSceneProgram(0, 0, 0, kTexturedBit, false, error);
    n = 0;
    if (!p) return;
  }
  if (p != program) glUseProgram(p->id);
  program = p;
  su = p->u;
  if (p->frameSet != frame) {
    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, fv.viewProj.Data());
    glUniform1i(su.textures, 0);
    glUniform3f(su.cameraPos, fv.cameraPos.x, fv.cameraPos.y, fv.cameraPos.z);
    glUniform3f(su.ambient, fv.ambient.r, fv.ambient.g, fv.ambient.b);
    glUniform4f(su.fog, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
    glUniform2f(su.output, fv.invGamma, fv.brightness);
    p->frameSet = frame;
  }
  if (n == 0) return;
  float pos[kMaxLights][4], color[kMaxLights][4], dir[kMaxLights][4], spot[kMaxLights];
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

bool Renderer::Impl::MakeTextures(std::string& error) {
  const auto& names = ProceduralTextureNames();
  auto layerCount = static_cast<GLsizei>(names.size() + 1);
  glGenTextures(1, &textureArray);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kTextureSize, kTextureSize, layerCount, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  std::vector<uint8_t> pixels(static_cast<size_t>(kTextureSize) * kTextureSize * 4, 255);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, kTextureSize, kTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
  layers[""] = 0;
  layers["none"] = 0;
  layers["white"] = 0;
  // The pixels never change, so every renderer of the process shares one copy.
  static std::unordered_map<std::string, std::vector<uint8_t>> generated;
  for (size_t i = 0; i < names.size(); ++i) {
    auto& cached = generated[names[i]];
    if (cached.empty() && !GenerateProceduralTexture(names[i], kTextureSize, cached)) {
      error = "texture " + names[i] + " could not be made";
      return false;
    }
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i + 1), kTextureSize, kTextureSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, cached.data());
    layers[names[i]] = static_cast<int>(i + 1);
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

int Renderer::Impl::Layer(const std::string& name) {
  auto it = layers.find(name);
  if (it != layers.end()) return it->second;
  if (warnedTextures.insert(name).second)
    Log::Warn("unknown texture \"" + name + "\": drawn in plain colour (known: wood, planks, plaster, wallpaper, "
              "tiles, grass, noise, brick, concrete, metal, dirt, fabric, checker)");
  return 0;
}

GpuMesh* Renderer::Impl::Upload(const std::shared_ptr<const MeshData>& data) {
  auto it = meshes.find(data.get());
  if (it != meshes.end()) {
    // Same address but a different (dead and replaced) mesh: upload again.
    if (it->second.source.lock() == data) {
      it->second.frameUsed = frame;
      return &it->second;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes.erase(it);
  }
  if (data->empty() || !data->IsValid()) return nullptr;
  GpuMesh m;
  m.source = data;
  m.boxUV = data->boxProjectedUVs;
  m.indexCount = static_cast<GLsizei>(data->indices.size());
  m.frameUsed = frame;
  std::vector<float> verts;
  verts.reserve(data->positions.size() * 8);
  for (size_t i = 0; i < data->positions.size(); ++i) {
    const Vec3& p = data->positions[i];
    const Vec3& n = data->normals[i];
    Vec2 uv = i < data->uvs.size() ? data->uvs[i] : Vec2{};
    verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * sizeof(uint32_t)),
               data->indices.data(), GL_STATIC_DRAW);
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  auto [pos, inserted] = meshes.emplace(data.get(), m);
  return &pos->second;
}

void Renderer::Impl::ReleaseUnusedMeshes() {
  // Meshes whose data is gone, or unused for a while, give their buffers back.
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired() || frame - it->second.frameUsed > 600) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::Impl::PackLights(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, LightPack& pack) {
  struct Candidate { const Light* light; float score; };
  std::vector<Candidate> candidates;
  for (const Light* l : system.lights().items()) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    if (l->kind() == LightType::Directional) {
      candidates.push_back({l, -1.0f});
      continue;
    }
    Vec3 p = l->transform().position();
    float range = std::max(l->range, 0.0f);
    if (range <= 0 || !frustum.IntersectsSphere(p, range)) continue;
    candidates.push_back({l, std::max(Distance(p, cameraPos) - range, 0.0f)});
  }
  // Directional lights first, then the lights that reach closest to the camera.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  pack.count = std::min(static_cast<int>(candidates.size()), kMaxLights);
  for (int i = 0; i < pack.count; ++i) {
    const Light& l = *candidates[static_cast<size_t>(i)].light;
    Vec3 p = l.transform().position();
    Vec3 f = l.transform().forward();
    LightType kind = l.kind();
    float range = std::max(l.range, 1e-3f);
    // One branch-free formula for all kinds (see the scene shader): a directional
    // light is a constant direction with no falloff, a point light a spot
    // light whose cone factor is always 1.
    bool directional = kind == LightType::Directional;
    pack.kind[i] = kind;
    Vec3 at = directional ? -f : p;
    pack.pos[i][0] = at.x;
    pack.pos[i][1] = at.y;
    pack.pos[i][2] = at.z;
    pack.pos[i][3] = directional ? 0.0f : 1.0f;
    pack.reach[i][0] = p.x;
    pack.reach[i][1] = p.y;
    pack.reach[i][2] = p.z;
    pack.reach[i][3] = directional ? -1.0f : range;
    Color c = l.color * l.intensity;
    CopyColor(pack.color[i], c, directional ? 0.0f : 1.0f / (range * range));
    if (kind == LightType::Spot) {
      float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
      float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
      pack.dir[i][0] = f.x;
      pack.dir[i][1] = f.y;
      pack.dir[i][2] = f.z;
      pack.dir[i][3] = cosOuter;
      pack.spot[i] = 1.0f / std::max(cosInner - cosOuter, 1e-4f);
    } else {
      pack.dir[i][0] = pack.dir[i][1] = pack.dir[i][2] = 0.0f;
      pack.dir[i][3] = -1.0f;
      pack.spot[i] = 1.0f;
    }
  }
}

void Renderer::Impl::Gather(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos) {
  opaque.clear();
  transparent.clear();
  for (const MeshRenderer* r : system.renderers().items()) {
    if (!r->isActiveAndEnabled()) continue;
    auto data = r->sharedMesh();
    if (!data) continue;
    const Bounds& b = r->worldBounds();
    if (!frustum.Intersects(b)) {
      ++stats.culled;
      continue;
    }
    GpuMesh* mesh = Upload(data);
    if (!mesh) continue;
    DrawItem item;
    item.mesh = mesh;
    // Ordering by the far side puts big things (floors, walls) after the small
    // things in front of them, so the pixels they hide are never lit.
    item.depth = (b.center - cameraPos).Length() + b.extents.Length();
    std::memcpy(item.instance.model, r->localToWorld().Data(), sizeof item.instance.model);
    const Material& mat = r->material;
    CopyColor(item.instance.color, mat.color, mat.color.a);
    CopyColor(item.instance.emission, mat.emission, 0.0f);
    int layer = Layer(mat.texture);
    item.instance.params[0] = mat.textureScale.x;
    item.instance.params[1] = mat.textureScale.y;
    item.instance.params[2] = static_cast<float>(layer);
    item.variant = LightsReaching(lights, b) | (mat.specular > 0 ? kSpecularBit : 0u) |
                   (layer > 0 ? kTexturedBit : 0u) | (Mirrors(r->localToWorld()) ? kMirroredBit : 0u);
    item.instance.params[3] = std::max(mat.specular, 0.0f);
    (mat.transparent() ? transparent : opaque).push_back(item);
  }
}

void Renderer::Impl::UploadInstances(const std::vector<DrawItem>& items) {
  upload.clear();
  for (const DrawItem& it : items) upload.push_back(it.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = upload.size() * sizeof(Instance);
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload.data());
}

// Groups opaque items by mesh and by the lights that reach them (one instanced
// draw each), near to far inside a group and groups by their nearest item, so
// hidden pixels fail the depth test before they are lit.
void Renderer::Impl::SortOpaque() {
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.variant != b.variant) return a.variant < b.variant;
    return a.depth < b.depth;
  });
  struct Group { size_t start, end; float nearest; };
  std::vector<Group> groups;
  for (size_t i = 0; i < opaque.size(); ++i) {
    if (groups.empty() || opaque[i].mesh != opaque[i - 1].mesh || opaque[i].variant != opaque[i - 1].variant)
      groups.push_back({i, i + 1, opaque[i].depth});
    else
      groups.back().end = i + 1;
  }
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  sorted.clear();
  for (const Group& g : groups) sorted.insert(sorted.end(), opaque.begin() + static_cast<long>(g.start),
                                              opaque.begin() + static_cast<long>(g.end));
  opaque.swap(sorted);
}

// Draws items whose instances were uploaded last.
void Renderer::Impl::DrawItems(const std::vector<DrawItem>& items) {
  if (items.empty()) return;
  // Runs of the same mesh become one instanced draw.
  size_t start = 0;
  while (start < items.size()) {
    size_t end = start + 1;
    while (end < items.size() && items[end].mesh == items[start].mesh && items[end].variant == items[start].variant)
      ++end;
    GpuMesh& m = *items[start].mesh;
    UseSceneProgram(items[start].variant);
    // The engine's triangles are clockwise seen from the front, counter-clockwise when mirrored.
    glFrontFace(items[start].variant & kMirroredBit ? GL_CCW : GL_CW);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    auto base = static_cast<uintptr_t>(start * sizeof(Instance));
    GLsizei stride = sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col)
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, params)));
    glUniform1i(su.boxUV, m.boxUV ? 1 : 0);
    auto count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;

    stats.instances += count;
    stats.triangles += static_cast<long>(m.indexCount / 3) * count;
    start = end;
  }
  glBindVertexArray(0);
}

void Renderer::Impl::SetFrameValues(const Mat4& viewProj, Vec3 cam, const RenderSettings* s) {
  RenderSettings defaults;
  const RenderSettings& rs = s ? *s : defaults;
  fv.viewProj = viewProj;
  fv.cameraPos = cam;
  fv.ambient = rs.ambientColor;
  fv.fog = rs.fogColor;
  fv.fogDensity = std::max(rs.fogDensity, 0.0f);
  fv.invGamma = 1.0f / std::max(rs.gamma, 0.05f);
  fv.brightness = std::max(rs.brightness, 0.0f);
  fv.gamma = std::fabs(fv.invGamma - 1.0f) > 1e-4f;
  glUseProgram(textProgram);
  glUniformMatrix4fv(tu.viewProj, 1, GL_FALSE, viewProj.Data());
  glUniform1i(tu.atlas, 1);
  glUniform3f(tu.cameraPos, cam.x, cam.y, cam.z);
  glUniform4f(tu.fog, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
  glUniform2f(tu.output, fv.invGamma, fv.brightness);
  glUseProgram(0);
  program = nullptr;
}

void Renderer::Impl::DrawTexts(RenderSystem& system) {
  textVertices.clear();
  for (const TextMesh* t : system.texts().items()) {
    if (!t->isActiveAndEnabled() || t->text.empty() || t->size <= 0) continue;
    if (!atlas) {
      atlas = std::make_unique<text::GlyphAtlas>(kAtlasPixelSize, kAtlasSize);
      if (!atlas->loaded()) Log::Warn("3D text cannot be drawn: " + atlas->error());
    }
    if (!atlas->loaded()) return;
    TextAnchor anchor = t->anchorKind();
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    text::TextLayoutOptions options;
    options.align = static_cast<text::HorizontalAlign>(column);
    text::TextLayout layout = text::LayoutText(*atlas, text::DecodeUtf8(t->text), options);
    float scale = t->size / std::max(atlas->lineHeight(), 1.0f);
    float ax = layout.width * 0.5f * static_cast<float>(column);
    float ay = layout.height * 0.5f * static_cast<float>(row);
    Mat4 m = t->transform().localToWorldMatrix();
    float rgba[4];
    CopyColor(rgba, t->color, t->color.a);
    for (const text::PlacedGlyph& g : layout.glyphs) {
      auto corner = [&](float x, float y, float u, float v) {
        Vec3 p = m.MultiplyPoint({(x - ax) * scale, (ay - y) * scale, 0});
        textVertices.push_back({{p.x, p.y, p.z}, {u, v}, {rgba[0], rgba[1], rgba[2], rgba[3]}});
      };
      corner(g.x0, g.y0, g.u0, g.v0);
      corner(g.x1, g.y0, g.u1, g.v0);
      corner(g.x1, g.y1, g.u1, g.v1);
      corner(g.x0, g.y0, g.u0, g.v0);
      corner(g.x1, g.y1, g.u1, g.v1);
      corner(g.x0, g.y1, g.u0, g.v1);
    }
    stats.textGlyphs += static_cast<int>(layout.glyphs.size());
  }
  if (textVertices.empty()) return;
  glActiveTexture(GL_TEXTURE1);
  if (!atlasTexture) {
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->size(), atlas->size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasUploaded = 0;
  }
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  if (atlasUploaded != atlas->version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas->size(), atlas->size(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas->pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlasUploaded = atlas->version();
  }
  glUseProgram(textProgram);
  glBindVertexArray(textVao);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices.size() * sizeof(TextVertex)),
               textVertices.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices.size()));
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Initialize(std::string& error) {
  if (impl_->ready) return true;
  return impl_->Init(error);
}

bool Renderer::initialized() const { return impl_->ready; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render(const World& world, int width, int height) {
  if (const Camera* camera = Camera::Active(world)) {
    Render(world, *camera, width, height);
    return;
  }
  impl_->stats = {};
  glViewport(0, 0, std::max(width, 1), std::max(height, 1));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(const World& world, const Camera& camera, int width, int height) {
  Impl& d = *impl_;
  d.stats = {};
  if (!d.ready) return;
  ++d.frame;
  width = std::max(width, 1);
  height = std::max(height, 1);
  glViewport(0, 0, width, height);
  Color bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  RenderSystem* system = world.FindSystem<RenderSystem>();
  if (!system) return;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  Mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  Frustum frustum = Frustum::FromMatrix(viewProj);
  Vec3 cameraPos = camera.transform().position();

  d.PackLights(*system, frustum, cameraPos, d.lights);
  d.stats.lights = d.lights.count;
  d.SetFrameValues(viewProj, cameraPos, RenderSettings::Find(world));

  d.Gather(*system, frustum, cameraPos);
  d.SortOpaque();
  // See-through: far to near so what is behind shows through.
  std::sort(d.transparent.begin(), d.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, d.textureArray);
  d.UploadInstances(d.opaque);
  d.DrawItems(d.opaque);

  d.DrawTexts(*system);

  if (!d.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    d.UploadInstances(d.transparent);
    d.DrawItems(d.transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glUseProgram(0);
  d.program = nullptr;
  if (d.frame % 300 == 0) d.ReleaseUnusedMeshes();
}

Picture Renderer::ReadPixels(int width, int height) const {
  Picture img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL's rows start at the bottom; pictures start at the top.
  size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(rowBytes);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &img.rgba[static_cast<size_t>(y) * rowBytes];
    uint8_t* b = &img.rgba[static_cast<size_t>(height - 1 - y) * rowBytes];
    std::memcpy(tmp.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, tmp.data(), rowBytes);
  }
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // screenshots are opaque
  return img;
}

}  // namespace engine
