#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameValues.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/Light.h"
#include "engine/render/LightPacking.h"
#include "engine/render/PostPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/ScenePrograms.h"
#include "engine/render/SceneTextures.h"
#include "engine/render/ShadowMaps.h"
#include "engine/render/TextPass.h"

namespace engine {
namespace {
// Milliseconds from `since` to the end of the GL's work, and restarts `since`.
double FinishedMs(std::chrono::steady_clock::time_point& since) {
  glFinish();
  auto now = std::chrono::steady_clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - since).count();
  since = now;
  return ms;
}
}  // namespace

static_assert(Renderer::kMaxLights == LightPack::kMaxLights);

// The passes of a frame, each in its own file: mesh upload (GpuMeshCache),
// textures (SceneTextures), light packing (LightPacking), shadow maps
// (ShadowMaps), batching and instancing (SceneBatcher with ScenePrograms),
// 3D text (TextPass) and antialiasing (PostPass).
struct Renderer::Impl {
  bool ready = false;
  long frame = 0;
  RenderStats stats;
  bool timing = false;
  bool clipped = false;  // the next frame inside `shown` only
  int shown[4] = {};
  LightPack lights;
  FrameValues fv;
  std::unique_ptr<ScenePrograms> programs;
  std::unique_ptr<SceneTextures> textures;
  std::unique_ptr<GpuMeshCache> meshes;
  std::unique_ptr<SceneBatcher> batcher;
  std::unique_ptr<TextPass> text;
  std::unique_ptr<ShadowMaps> shadows;
  std::unique_ptr<PostPass> post;

  std::vector<SceneVariant> toPrepare;  // for this frame, least needed first
  // The frame each light was last run by something drawn: the lights run in
  // the last kLitFrames frames may have a shadow map in this one (a lamp whose
  // light reaches nothing in view, such as one behind the camera past a wall,
  // takes no map; one that drops out of view for a moment keeps its map).
  // Unknown before the first frame of a scene.
  static constexpr long kLitFrames = 30;
  std::unordered_map<const Light*, long> litAt;
  bool litKnown = false;

  uint32_t Eligible() const;
  void NoteLit();

  bool Init(std::string& error);
  void PredictVariants(RenderSystem& system, Vec3 cameraPos, ShadowQuality quality, long frame);
  void DrawScene(RenderSystem& system);
};

// The variants the scene is likely to need, from views all round the camera
// and round every lamp (lamps hang in the rooms one walks through), with the
// shadowed lights the shadow maps would most likely choose there. Gathering
// the views also uploads the meshes they show.
void Renderer::Impl::PredictVariants(RenderSystem& system, Vec3 cameraPos, ShadowQuality quality, long frame) {
  std::vector<Vec3> places{cameraPos};
  for (const Light* l : system.lights().items()) {
    if (!l->isActiveAndEnabled() || l->kind() == LightType::Directional) continue;
    Vec3 p = l->transform().position();
    places.push_back(p);
    places.push_back(p - Vec3{0, 1.0f, 0});  // nearer eye height under a ceiling lamp
  }
  const Vec3 looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.0f, 0.7f, 0.7f}, {0.0f, -0.7f, -0.7f}};
  std::map<uint64_t, std::pair<int, SceneVariant>> seen;  // by key, as Cover takes them
  RenderStats ignored;
  for (Vec3 place : places) {
    for (Vec3 look : looks) {
      // A 90-degree square view, as the camera would see it from here.
      const Mat4 view = Camera::ViewFrom(place, Quat::LookRotation(look.Normalized()));
      const Mat4 proj = Camera::Perspective(90.0f, 1.0f, 0.05f, 100.0f);
      Frustum frustum = Frustum::FromMatrix(proj * view);
      PackLights(system, frustum, place, lights);
      ShadowMaps::Predict(lights, place, quality);
      batcher->Gather(system, frustum, place, lights, *meshes, *textures, frame, ignored);
      // As the frame chooses them: among the lights that reach something in view.
      ShadowMode chosen[LightPack::kMaxLights];
      std::copy(lights.shadow, lights.shadow + lights.count, chosen);
      ShadowMaps::Predict(lights, place, quality, batcher->LightsRun());
      if (!std::equal(lights.shadow, lights.shadow + lights.count, chosen))
        batcher->Gather(system, frustum, place, lights, *meshes, *textures, frame, ignored);
      for (const auto* items : {&batcher->opaque(), &batcher->transparent()})
        for (const DrawItem& it : *items) {
          SceneVariant v = SceneVariant::For(it.variant, lights, fv.gamma);
          auto& entry = seen.try_emplace(v.Key(), 0, v).first->second;
          ++entry.first;
        }
    }
  }
  std::vector<std::pair<int, SceneVariant>> wanted;
  for (auto& [key, entry] : seen) wanted.push_back(entry);
  toPrepare = ScenePrograms::Cover(wanted, ScenePrograms::kKept);
}

uint32_t Renderer::Impl::Eligible() const {
  if (!litKnown) return ~0u;
  uint32_t mask = 0;
  for (int i = 0; i < lights.count; ++i) {
    auto it = litAt.find(lights.source[i]);
    if (it != litAt.end() && frame - it->second <= kLitFrames) mask |= 1u << i;
  }
  return mask;
}

void Renderer::Impl::NoteLit() {
  const uint32_t run = batcher->LightsRun();
  for (int i = 0; i < lights.count; ++i)
    if (run & (1u << i)) litAt[lights.source[i]] = frame;
  if (frame % 300 == 0)
    for (auto it = litAt.begin(); it != litAt.end();) it = frame - it->second > kLitFrames ? litAt.erase(it) : ++it;
  litKnown = true;
}

bool Renderer::Impl::Init(std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + " (update the graphics driver, or use Mesa's llvmpipe)";
    return false;
  }
  programs = std::make_unique<ScenePrograms>();
  if (!programs->Init(error)) return false;
  text = std::make_unique<TextPass>();
  if (!text->Init(error)) return false;
  textures = std::make_unique<SceneTextures>();
  if (!textures->Make(error)) return false;
  meshes = std::make_unique<GpuMeshCache>();
  batcher = std::make_unique<SceneBatcher>();
  shadows = std::make_unique<ShadowMaps>();
  if (!shadows->Init(error)) return false;
  post = std::make_unique<PostPass>();
  if (!post->Init(error)) return false;
  ready = true;
  return true;
}

void Renderer::Impl::DrawScene(RenderSystem& system) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  shadows->Bind(2);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures->texture());
  if (!toPrepare.empty()) {
    batcher->Prepare(*programs, toPrepare, frame);
    toPrepare.clear();
  }
  programs->Unbind();
  batcher->DrawOpaque(*programs, lights, fv, stats);
  text->Draw(system, stats);
  programs->Unbind();
  batcher->DrawTransparent(*programs, lights, fv, stats);
  glUseProgram(0);
  programs->Unbind();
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
  const bool clipped = d.clipped;
  d.clipped = false;
  if (!d.ready) return;
  ++d.frame;
  width = std::max(width, 1);
  height = std::max(height, 1);
  const bool hidden = clipped && (d.shown[2] == 0 || d.shown[3] == 0);
  const bool partly = clipped && !hidden && (d.shown[0] > 0 || d.shown[1] > 0 || d.shown[2] < width || d.shown[3] < height);
  const Color bg = camera.backgroundColor;
  if (hidden || partly) {  // what stays hidden is the background; the drawing below may go elsewhere
    glViewport(0, 0, width, height);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (hidden) return;
  }
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  RenderSystem* system = world.FindSystem<RenderSystem>();
  const GraphicsOptions::Picture picture = GraphicsOptions::Current().Effective();
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  Mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  Frustum frustum = Frustum::FromMatrix(viewProj);
  Vec3 cameraPos = camera.transform().position();
  auto since = std::chrono::steady_clock::now();
  if (d.timing) FinishedMs(since);
  if (system) {
    d.fv = MakeFrameValues(d.frame, viewProj, cameraPos, RenderSettings::Find(world));
    // Once a scene is loaded. A change of the picture settings during play
    // (the automatic quality stepping down) makes its variants as they come,
    // not all at once in one long frame.
    if (system->TakeSceneChange()) {
      d.litKnown = false;
      d.litAt.clear();
      d.PredictVariants(*system, cameraPos, picture.shadows, d.frame);
    }
    PackLights(*system, frustum, cameraPos, d.lights);
    d.stats.lights = d.lights.count;
    d.shadows->Update(*system, d.lights, cameraPos, picture.shadows, *d.meshes, d.frame, d.stats, d.Eligible());
  }
  if (d.timing) d.stats.shadowMs = FinishedMs(since);

  // Below full resolution the scene goes into a smaller target, scaled up after.
  int sceneW = width, sceneH = height;
  if (picture.resolution < 0.999f) {
    sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * picture.resolution)));
    sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * picture.resolution)));
  }
  const bool scaled = (sceneW != width || sceneH != height) && d.post->Begin(AntialiasingMethod::Fxaa, sceneW, sceneH);
  if (!scaled) sceneW = width, sceneH = height;
  d.stats.antialiased = !scaled && picture.antialiasing && d.post->Begin(AntialiasingMethod::Fxaa, width, height);
  d.stats.resolution = scaled ? picture.resolution : 1.0f;
  glViewport(0, 0, sceneW, sceneH);
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float sx = static_cast<float>(sceneW) / static_cast<float>(width);
  const float sy = static_cast<float>(sceneH) / static_cast<float>(height);
  if (partly) {  // after the clear of the whole: the antialiasing pass reads no stale pixels at the edge
    glEnable(GL_SCISSOR_TEST);
    int x0 = static_cast<int>(std::floor(static_cast<float>(d.shown[0]) * sx));
    int y0 = static_cast<int>(std::floor(static_cast<float>(d.shown[1]) * sy));
    int x1 = static_cast<int>(std::ceil(static_cast<float>(d.shown[0] + d.shown[2]) * sx));
    int y1 = static_cast<int>(std::ceil(static_cast<float>(d.shown[1] + d.shown[3]) * sy));
    glScissor(x0, y0, x1 - x0, y1 - y0);
  }
  if (system) {
    d.text->SetFrame(d.fv);
    d.batcher->Gather(*system, frustum, cameraPos, d.lights, *d.meshes, *d.textures, d.frame, d.stats);
    d.NoteLit();
    d.DrawScene(*system);
  }
  if (d.timing) d.stats.sceneMs = FinishedMs(since);
  if (partly) glScissor(d.shown[0], d.shown[1], d.shown[2], d.shown[3]);
  if (d.stats.antialiased || scaled) d.post->Finish(static_cast<unsigned>(target), width, height);
  if (d.timing) d.stats.postMs = FinishedMs(since);
  if (partly) glDisable(GL_SCISSOR_TEST);
  if (d.frame % 300 == 0) d.meshes->ReleaseUnused(d.frame);
  d.stats.scenePrograms = d.programs->held();
  d.stats.programsCompiled = d.programs->compiled();
  d.stats.programCompileMs = d.programs->compileMs();
  d.stats.meshesUploaded = d.meshes->uploads();
}

void Renderer::SetPassTiming(bool on) { impl_->timing = on; }

void Renderer::Finish() { glFinish(); }

void Renderer::SetShownArea(int x, int y, int width, int height) {
  impl_->clipped = true;
  impl_->shown[0] = x;
  impl_->shown[1] = y;
  impl_->shown[2] = std::max(width, 0);
  impl_->shown[3] = std::max(height, 0);
}

Picture Renderer::ReadPixels(int width, int height) const { return gl::ReadFramebufferPixels(width, height); }

}  // namespace engine
