/*
 * Each Update picks the lights that get a map, gives each a slot, and writes the matrices, tiles
 * and biases the scene shader needs into the LightPack, whether or not anything is drawn. It then
 * gathers each light's casters, splits them per view into still and moving sets, and compares a
 * hash of each set with the one stored in the slot. Only views whose hashes differ are drawn, with
 * the still casters going through a second atlas when the GL can copy textures. Slots, atlas
 * texels and hashes describe one another, so whatever invalidates one has to reset the others.
 * TrackMotion has to run before the views are sorted, and BeginDrawing before the first view is
 * drawn.
 */
#include "engine/render/ShadowMaps.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Light.h"
#include "engine/render/LightPacking.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {

// The near plane of every perspective map. Place also builds shadowDepth from it, and clamps
// ranges to at least twice this value so that far - kNear can't reach zero.
constexpr float kNear = 0.05f;
constexpr float kDirectionalDepth = 60.0f;  // metres either side of the map's centre along the light

// The face size also stands for the quality later on: other methods compare faceSize_ with 512
// instead of keeping the enum.
int FaceSize(ShadowQuality q) { return q == ShadowQuality::High ? 512 : 256; }
float DirectionalHalfExtent(ShadowQuality q) { return q == ShadowQuality::High ? 24.0f : 20.0f; }

Mat4 FromRows(const float rows[4][4]) {
  Mat4 m;
  // Rows are written out for reading, but stored column first, which is why the matrices go to GL
  // untransposed.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[c][r] = rows[r][c];
  return m;
}

// Two axes across `forward`.
void Basis(Vec3 forward, Vec3& right, Vec3& up) {
  // A forward close to vertical would make the cross product with the y axis nearly zero, so the x
  // axis takes over. A light pointing straight down, (0, -1, 0), gets right (0, 0, -1) and up (1,
  // 0, 0).
  Vec3 helper = std::fabs(forward.y) < 0.95f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  right = Cross(helper, forward).Normalized();
  up = Cross(forward, right).Normalized();
}

// Looking along `a` from `eye` with a square field of 2 * atan(1 / s), depth 0..1 from kNear to `far`.
Mat4 Perspective(Vec3 eye, Vec3 a, Vec3 r, Vec3 u, float s, float far) {
  // With d the distance along `a`, clip z is d * k1 - k2 and w is d. That gives -1 at kNear and +1
  // at `far`, which the default depth range turns into 0 and 1. `far` has to be larger than kNear.
  float k1 = (far + kNear) / (far - kNear), k2 = 2 * far * kNear / (far - kNear);
  const float rows[4][4] = {{r.x * s, r.y * s, r.z * s, -Dot(r, eye) * s},
                            {u.x * s, u.y * s, u.z * s, -Dot(u, eye) * s},
                            {a.x * k1, a.y * k1, a.z * k1, -Dot(a, eye) * k1 - k2},
                            {a.x, a.y, a.z, -Dot(a, eye)}};
  return FromRows(rows);
}

// Offsets of `half` across and `depth` along the light become 1, and w stays 1. The centre lies in
// the middle of the depth range, so casters on the light's side of it are kept too.
Mat4 Orthographic(Vec3 centre, Vec3 f, Vec3 r, Vec3 u, float half, float depth) {
  const float rows[4][4] = {{r.x / half, r.y / half, r.z / half, -Dot(r, centre) / half},
                            {u.x / half, u.y / half, u.z / half, -Dot(u, centre) / half},
                            {f.x / depth, f.y / depth, f.z / depth, -Dot(f, centre) / depth},
                            {0, 0, 0, 1}};
  return FromRows(rows);
}

// Clip space of a tile to the atlas's (u, v, depth), projectively.
Mat4 ToAtlas(float u0, float v0, float du, float dv) {
  // The offsets sit in the w column, so the matrix can be applied before the perspective divide: x
  // = -w lands on u0 * w and x = +w on (u0 + du) * w.
  const float rows[4][4] = {{0.5f * du, 0, 0, u0 + 0.5f * du},
                            {0, 0.5f * dv, 0, v0 + 0.5f * dv},
                            {0, 0, 0.5f, 0.5f},
                            {0, 0, 0, 1}};
  return FromRows(rows);
}

// The six faces of a point light's cube: axis, right, up (the scene shader picks them the same way).
struct Face {
  Vec3 axis, right, up;
};
// The index decides the tile: Place puts faces 0 to 2 in the lower row and 3 to 5 in the row
// above, so reordering this table moves the faces in the atlas.
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The result depends on the order of the calls, so the same values have to be mixed in the same
// order every frame to give the same key.
void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void Mix(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  Mix(h, static_cast<uint64_t>(bits));
}
void Mix(uint64_t& h, Vec3 v) {
  Mix(h, v.x);
  Mix(h, v.y);
  Mix(h, v.z);
}

// True as soon as box and sphere touch; the box need not be inside. Each axis adds the squared gap
// from the centre to the box, and none when the centre lies within that axis. A box from 4 to 6 on
// x, level with a centre at 0, gives 16 and so touches a radius of 4.
bool BoxInSphere(const Bounds& b, Vec3 c, float radius) {
  float d2 = 0;
  for (int a = 0; a < 3; ++a) {
    float lo = b.center[a] - b.extents[a], hi = b.center[a] + b.extents[a];
    float v = c[a] < lo ? lo - c[a] : (c[a] > hi ? c[a] - hi : 0.0f);
    d2 += v * v;
  }
  return d2 <= radius * radius;
}

}  // namespace

ShadowMaps::ShadowMaps() = default;

ShadowMaps::~ShadowMaps() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (stillAtlas_) glDeleteTextures(1, &stillAtlas_);
  if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  gl::DeleteProgram(program_);
}

// faceSize_ stays 0 here, so the real atlas is made by the first Update that wants shadows. It
// reuses this texture name, and with it the filter, wrap and compare settings made below.
bool ShadowMaps::Init(std::string& error) {
  program_ = gl::LinkProgram(shaders::kShadowVertex, shaders::kShadowFragment, error);
  if (!program_) return false;
  viewProjLoc_ = gl::UniformLocation(program_, "uViewProj");
  if (!skinned_.Init(error)) return false;
  glGenBuffers(1, &instanceBuffer_);
  glGenFramebuffers(1, &fbo_);
  // Until a light has a map the atlas is a 1 x 1 "nothing blocks" texture, so the sampler is always complete.
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  float far = 1.0f;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the result of reference <= stored depth instead of the depth itself. Against
  // the single texel of 1.0 every reference up to 1 passes, which means lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return true;
}

namespace {

// 16 bits a texel: enough over a light's range (millimetres at a few metres),
// and half the memory of the two atlases at 24 or 32.
void AllocateDepth(unsigned texture, int width, int height) {
  // Replaces the storage and leaves the texture bound; MakeAtlas relies on that binding when it
  // sets the still atlas's filters.
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
}

// Leaves `fbo` bound, so the caller has to restore its own framebuffer. There is no colour
// attachment, hence no draw or read buffer, and the clear to 1.0 makes the fresh atlas block
// nothing.
bool AttachDepth(unsigned fbo, unsigned texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  return ok;
}

}  // namespace

// One region a light the quality gives maps to, side by side: no texel is kept for a slot never used.
bool ShadowMaps::MakeAtlas(int faceSize) {
  faceSize_ = faceSize;
  slotCount_ = faceSize >= FaceSize(ShadowQuality::High) ? kHighMaps : kLowMaps;
  // High quality gives 3 * 512 * 3 = 4608 by 1024 texels, low quality 3 * 256 * 2 = 1536 by 512.
  atlasWidth_ = 3 * faceSize * slotCount_;
  atlasHeight_ = 2 * faceSize;
  AllocateDepth(atlas_, atlasWidth_, atlasHeight_);
  bool ok = AttachDepth(fbo_, atlas_);
  cacheStill_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
  if (cacheStill_) {
    if (!stillAtlas_) glGenTextures(1, &stillAtlas_);
    if (!stillFbo_) glGenFramebuffers(1, &stillFbo_);
    AllocateDepth(stillAtlas_, atlasWidth_, atlasHeight_);
    // Only level 0 exists, while the default minifying filter expects mipmaps. Without this the
    // texture would be incomplete and glCopyImageSubData would refuse it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A still atlas that can't be drawn into only turns the cache off; shadows go on with every
    // changed view drawn whole.
    cacheStill_ = AttachDepth(stillFbo_, stillAtlas_);
  }
  // The new storage holds no maps, so the slots must forget their lights and hashes or stale views
  // would pass as up to date.
  for (Slot& s : slots_) s = {};
  return ok;
}

void ShadowMaps::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glActiveTexture(GL_TEXTURE0);
}

// Directional lights first, then by light given near the camera.
float ShadowMaps::Importance(const LightPack& pack, int i, Vec3 cameraPos) {
  if (pack.kind[i] == LightType::Directional) return 1e9f;
  const Light* l = pack.source[i];
  float range = std::max(l->range, 0.01f);
  // The first quarter of the range costs nothing. With intensity 2 and range 8, a light 6 metres
  // away scores 16 / (1 + 4) = 3.2, and within 2 metres it scores the full 16.
  float away = std::max(Distance(l->transform().position(), cameraPos) - 0.25f * range, 0.0f);
  return l->intensity * range / (1.0f + away);
}

// Uses no slot state, so it can run without an instance. The eligibility test shifts a 32-bit one
// by the light's index, so the pack may hold at most 32 lights.
void ShadowMaps::Predict(LightPack& pack, Vec3 cameraPos, ShadowQuality quality, uint32_t eligible) {
  std::vector<std::pair<float, int>> ranked;
  for (int i = 0; i < pack.count; ++i) {
    pack.shadow[i] = ShadowMode::None;
    const Light* l = pack.source[i];
    if (quality != ShadowQuality::Off && l && l->shadowMode() != ShadowMode::None && (eligible & (1u << i)))
      ranked.push_back({-Importance(pack, i, cameraPos), i});
  }
  // Scores were stored negated, so ascending order puts the most important light first, and equal
  // scores fall back to the lower pack index.
  std::stable_sort(ranked.begin(), ranked.end());
  size_t budget = quality == ShadowQuality::High ? kHighMaps : kLowMaps;
  for (size_t k = 0; k < std::min(budget, ranked.size()); ++k) {
    int i = ranked[k].second;
    pack.shadow[i] = quality == ShadowQuality::High ? pack.source[i]->shadowMode() : ShadowMode::Hard;
  }
}

// A light that had a map keeps it against a slightly brighter newcomer, so maps do not flicker between lights.
void ShadowMaps::ChooseLights(const LightPack& pack, Vec3 cameraPos, uint32_t eligible, int chosen[kBudget]) {
  struct Candidate { int index; float score; };
  std::vector<Candidate> candidates;
  for (int i = 0; i < pack.count; ++i) {
    const Light* l = pack.source[i];
    if (!l || l->shadowMode() == ShadowMode::None || !(eligible & (1u << i))) continue;
    float score = Importance(pack, i, cameraPos);
    // A light holding a slot with a score of 10 counts as 13, so a newcomer needs more than that
    // to displace it.
    for (const Slot& s : slots_)
      if (s.light == l) score *= 1.3f;
    candidates.push_back({i, score});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  // Each shadowed light costs every pixel it reaches one more lookup (a cube
  // face choice for a point light), which a software rasteriser feels at once.
  if (candidates.size() > static_cast<size_t>(slotCount_)) candidates.resize(static_cast<size_t>(slotCount_));
  // Keep each surviving light in its slot, then give the free slots to the newcomers.
  bool taken[kBudget] = {};
  for (int s = 0; s < kBudget; ++s) chosen[s] = -1;
  // The slot's hashes describe the texels in its own region, so a light that moved to another slot
  // would have to be drawn again for nothing.
  for (const Candidate& c : candidates)
    for (int s = 0; s < slotCount_; ++s)
      if (slots_[s].light == pack.source[c.index]) {
        chosen[s] = c.index;
        taken[s] = true;
      }
  // There are no more candidates than slots after the cut above, so each newcomer finds a free
  // one. Slots left over stay at -1.
  for (const Candidate& c : candidates) {
    bool placed = false;
    for (int s = 0; s < slotCount_; ++s) placed = placed || chosen[s] == c.index;
    for (int s = 0; s < slotCount_ && !placed; ++s)
      if (!taken[s]) {
        chosen[s] = c.index;
        taken[s] = true;
        placed = true;
      }
  }
}

Vec3 ShadowMaps::DirectionalCentre(Vec3 cameraPos) const {
  // Snapped to half the map's reach, so the map moves (and is drawn again) only every few metres of walking.
  float step = DirectionalHalfExtent(faceSize_ >= 512 ? ShadowQuality::High : ShadowQuality::Low) * 0.5f;
  // At high quality the step is 12 metres: a camera at x = 17 gives 12, and at 18 it gives 24.
  // Place, Casters and LightKey all use this centre, so matrix, culling and key change together.
  auto snap = [step](float v) { return std::round(v / step) * step; };
  return {snap(cameraPos.x), snap(cameraPos.y), snap(cameraPos.z)};
}

// The light's views into its region of the atlas, and the pack's values for the scene shader.
void ShadowMaps::Place(int slot, int i, LightPack& pack, Vec3 cameraPos, std::vector<View>& views) {
  // Runs each frame for each chosen light, even when its map is reused, because the pack's values
  // have to be filled again.
  const Light& l = *pack.source[i];
  int rx = slot * 3 * faceSize_, ry = 0;
  float w = static_cast<float>(atlasWidth_), h = static_cast<float>(atlasHeight_);
  float F = static_cast<float>(faceSize_);
  Vec3 p = l.transform().position(), f = l.transform().forward().Normalized();
  // Low quality draws every shadow hard (one filtered tap) for slow machines.
  pack.shadow[i] = faceSize_ >= FaceSize(ShadowQuality::High) ? l.shadowMode() : ShadowMode::Hard;
  float* bias = pack.shadowBias[i];
  bias[2] = 0.75f / w;  // soft edge: the two taps three quarters of a texel either side
  bias[3] = 0;
  views.clear();
  if (pack.kind[i] == LightType::Point) {
    float range = std::max(l.range, kNear * 2);
    // A scale of 1 is a 90 degree field, so the six views meet at their edges. Face 4 goes to
    // column 1, row 1 of the region.
    for (int face = 0; face < 6; ++face) {
      const Face& fc = kFaces[face];
      views.push_back({Perspective(p, fc.axis, fc.right, fc.up, 1.0f, range), rx + (face % 3) * faceSize_,
                       ry + (face / 3) * faceSize_, faceSize_});
    }
    float* tile = pack.shadowTile[i];
    tile[0] = static_cast<float>(rx) / w;
    tile[1] = static_cast<float>(ry) / h;
    tile[2] = F / w;
    tile[3] = F / h;
    float* depth = pack.shadowDepth[i];
    // For a distance d along the face's axis, depth[0] - depth[1] / d equals the depth that
    // Perspective produces, so no matrix is needed. With range 10 the values are about 1.00503 and
    // 0.05025, giving 0 at 0.05 and 1 at 10. Any change to Perspective's depth has to be made here
    // too.
    depth[0] = 0.5f * (range + kNear) / (range - kNear) + 0.5f;
    depth[1] = range * kNear / (range - kNear);
    depth[2] = 1.5f / F;  // keeps the filter inside its face
    depth[3] = 0;
    bias[0] = 0.01f;
    bias[1] = 3.0f / F;  // a texel and a half at one metre, growing with the distance
    // A point light leaves shadowMatrix untouched; its tile and depth values take the matrix's
    // place.
    return;
  }
  Vec3 r, u;
  Basis(f, r, u);
  Mat4 clip;
  if (pack.kind[i] == LightType::Spot) {
    // spotAngle is the full cone in degrees. The clamp keeps the half angle between 0.5 and 85
    // degrees, where the tangent is neither zero nor huge; 90 degrees gives s = 1.
    float half = std::clamp(l.spotAngle, 1.0f, 170.0f) * 0.5f * kDeg2Rad;
    float s = 1.0f / std::tan(half);
    clip = Perspective(p, f, r, u, s, std::max(l.range, kNear * 2));
    bias[0] = 0.01f;
    // A texel and a half at one metre again, now for a tile 2 * F wide whose view spans 2 / s
    // there.
    bias[1] = 3.0f / (2 * F * s);
  } else {
    float half = DirectionalHalfExtent(faceSize_ >= 512 ? ShadowQuality::High : ShadowQuality::Low);
    clip = Orthographic(DirectionalCentre(cameraPos), f, r, u, half, kDirectionalDepth);
    // Texels have the same size at every distance here, so the bias is constant: at high quality
    // 1.5 * 48 / 1024, about 0.07 metres.
    bias[0] = 1.5f * 2 * half / (2 * F);
    bias[1] = 0;
  }
  // Spot and directional lights use one square of two faces by two at the left of the region,
  // which is three faces wide.
  views.push_back({clip, rx, ry, 2 * faceSize_});
  Mat4 atlas = ToAtlas(static_cast<float>(rx) / w, static_cast<float>(ry) / h, 2 * F / w, 2 * F / h) * clip;
  std::memcpy(pack.shadowMatrix[i], atlas.Data(), sizeof pack.shadowMatrix[i]);
}

void ShadowMaps::Casters(RenderSystem& system, const LightPack& pack, int i, Vec3 cameraPos,
                         std::vector<const MeshRenderer*>& out) const {
  out.clear();
  const Light& l = *pack.source[i];
  bool directional = pack.kind[i] == LightType::Directional;
  Vec3 p = l.transform().position();
  Vec3 centre = directional ? DirectionalCentre(cameraPos) : p;
  float reach = directional ? DirectionalHalfExtent(faceSize_ >= 512 ? ShadowQuality::High : ShadowQuality::Low) *
                                  1.7321f
                            : std::max(l.range, 0.0f);
  Vec3 f = l.transform().forward().Normalized(), r, u;
  Basis(f, r, u);
  for (const MeshRenderer* mr : system.renderers().items()) {
    if (!mr->castShadows || !mr->isActiveAndEnabled() || mr->material.transparent() || !mr->sharedMesh()) continue;
    const Bounds& b = mr->worldBounds();
    if (directional) {
      // Across the light: inside the square; along it: anywhere in the depth range.
      Vec3 d = b.center - centre;
      // The box counts as its bounding sphere, so it may be kept without reaching the map but
      // isn't dropped while it does.
      float radius = b.extents.Length();
      float half = reach / 1.7321f;
      if (std::fabs(Dot(d, r)) - radius > half || std::fabs(Dot(d, u)) - radius > half ||
          std::fabs(Dot(d, f)) - radius > kDirectionalDepth)
        continue;
    } else if (!BoxInSphere(b, centre, reach)) {
      continue;
    }
    // The list keeps the order of the renderer registry, and SortView's hashes depend on that
    // order.
    out.push_back(mr);
  }
}

// Covers what decides the light's views, but not its intensity or shadow mode, so a flickering
// lamp doesn't cause redraws. Casters are hashed separately in SortView.
uint64_t ShadowMaps::LightKey(const LightPack& pack, int i, Vec3 cameraPos) const {
  const Light& l = *pack.source[i];
  uint64_t h = 1469598103934665603ull;
  Mix(h, static_cast<uint64_t>(faceSize_));
  Mix(h, static_cast<uint64_t>(pack.kind[i]));
  Mix(h, l.transform().position());
  Mix(h, l.transform().forward());
  Mix(h, l.range);
  Mix(h, l.spotAngle);
  if (pack.kind[i] == LightType::Directional) Mix(h, DirectionalCentre(cameraPos));
  return h;
}

void ShadowMaps::TrackMotion(RenderSystem& system, long frame) {
  for (const MeshRenderer* mr : system.renderers().items()) {
    if (!mr->castShadows || !mr->isActiveAndEnabled()) continue;
    uint64_t h = 1469598103934665603ull;
    // Where it is, not how often it was set: physics writes resting bodies back every step.
    const float* m = mr->localToWorld().Data();
    for (int k = 0; k < 16; ++k) Mix(h, m[k]);
    Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mr->sharedMesh().get())));
    // A new pose counts as movement even when the matrix stays the same.
    if (mr->skin()) Mix(h, static_cast<uint64_t>(mr->skin()->version));
    Motion& t = motion_[mr];
    // An entry just created has seen == 0. Dating its last move 30 frames before frame 0 makes a
    // new caster still at once, so a freshly loaded scene goes straight into the cache.
    if (t.seen == 0) {
      t.lastMoved = -kStillFrames;
    } else if (t.hash != h) {
      // A caster that last changed at frame 100 counts as moving up to frame 129 and as still from
      // 130.
      t.lastMoved = frame;
    }
    t.hash = h;
    t.seen = frame;
  }
  // Drops entries not seen for more than 300 frames, so the map doesn't keep growing. The keys
  // serve only for lookup and are never dereferenced, so they may outlive their renderers.
  if (frame % 300 == 0)
    for (auto it = motion_.begin(); it != motion_.end();) it = it->second.seen < frame - 300 ? motion_.erase(it) : ++it;
}

void ShadowMaps::Update(RenderSystem& system, LightPack& pack, Vec3 cameraPos, ShadowQuality quality,
                        GpuMeshCache& meshes, long frame, RenderStats& stats, uint32_t eligible) {
  // Every early return below then leaves the pack without shadows; Place turns them on again for
  // the chosen lights only.
  for (int i = 0; i < pack.count; ++i) pack.shadow[i] = ShadowMode::None;
  if (quality == ShadowQuality::Off || broken_) {
    // Nothing is tracked while shadows are off, so every map has to be drawn afresh when they
    // return.
    for (Slot& s : slots_) s = {};
    return;
  }
  GLint previous = 0;
  // MakeAtlas and DrawView bind their own framebuffers, so the caller's is restored on each path
  // that may have used them.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  int wantedFace = FaceSize(quality);
  if (wantedFace != faceSize_) {
    bool made = MakeAtlas(wantedFace);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!made) {
      Log::Warn("shadows are off: this GL cannot draw into a depth texture");
      // Nothing resets this, so a failed atlas isn't tried again every frame.
      broken_ = true;
      return;
    }
  }
  int chosen[kBudget];
  ChooseLights(pack, cameraPos, eligible, chosen);
  bool any = false;
  for (int c : chosen) any = any || c >= 0;
  if (!any) {
    for (Slot& s : slots_) s = {};
    return;
  }
  TrackMotion(system, frame);
  std::vector<View> views;
  bool bound = false;
  for (int s = 0; s < kBudget; ++s) {
    Slot& slot = slots_[s];
    if (chosen[s] < 0) {
      slot = {};
      continue;
    }
    int i = chosen[s];
    // The region still holds the previous light's map. Zeroed hashes make every view differ and be
    // drawn.
    if (slot.light != pack.source[i]) slot = Slot{pack.source[i]};
    Place(s, i, pack, cameraPos, views);
    ++stats.shadowedLights;
    Casters(system, pack, i, cameraPos, casters_);
    uint64_t key = LightKey(pack, i, cameraPos);
    bool drewAny = false;
    for (size_t v = 0; v < views.size(); ++v) {
      if (!SortView(views[v], key + v, frame)) continue;
      uint64_t still = staticKey_, moving = movingKey_;
      // A caster that comes to rest passes from the moving set to the still one, so both keys
      // change: the cache is drawn with it and the map is rebuilt. One that merely pauses keeps
      // its hash, and nothing is drawn until it changes sets.
      bool stillChanged = slot.still[v] != still, movingChanged = slot.moving[v] != moving;
      if (!stillChanged && !movingChanged) continue;
      if (!bound) {
        BeginDrawing();
        bound = true;
      }
      if (cacheStill_) {
        // Still casters into the cache; the map is the cache plus what moves.
        if (stillChanged) DrawView(views[v], stillFbo_, still_, meshes, frame, stats);
        // Needed even when only the moving set changed, since the copy is what erases the movers
        // from their old places. It also replaces the clear, hence the false in the next call.
        CopyView(views[v]);
        DrawView(views[v], fbo_, moving_, meshes, frame, stats, false);
      } else {
        // Without a cache both sets are drawn together into the map. Altering still_ does no harm,
        // as SortView rebuilds it for the next view.
        still_.insert(still_.end(), moving_.begin(), moving_.end());
        DrawView(views[v], fbo_, still_, meshes, frame, stats);
      }
      slot.still[v] = still;
      slot.moving[v] = moving;
      drewAny = true;
    }
    if (drewAny) ++stats.shadowMapsDrawn;
  }
  // GL state is touched only if some view was drawn. Depth testing and depth writes stay on and
  // blending stays off, so later passes have to set what they need.
  if (bound) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(0);
    glBindVertexArray(0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Splits the light's casters inside one view into still and moving ones, with
// a key for each set; false when the view is empty and was empty before.
bool ShadowMaps::SortView(const View& view, uint64_t viewKey, long frame) {
  Frustum frustum = Frustum::FromMatrix(view.viewProj);
  still_.clear();
  moving_.clear();
  // Both keys start from the light's key, so a moved light makes both sets stale even if no caster
  // changed.
  staticKey_ = viewKey;
  movingKey_ = viewKey * 31 + 7;
  for (const MeshRenderer* mr : casters_) {
    if (!frustum.Intersects(mr->worldBounds())) continue;
    auto it = motion_.find(mr);
    bool moving = it != motion_.end() && frame - it->second.lastMoved < kStillFrames;
    uint64_t h = it != motion_.end() ? it->second.hash : 0;
    if (moving) {
      moving_.push_back(mr);
      Mix(movingKey_, h);
    } else {
      still_.push_back(mr);
      Mix(staticKey_, h);
    }
  }
  Mix(staticKey_, static_cast<uint64_t>(still_.size()));
  Mix(movingKey_, static_cast<uint64_t>(moving_.size()));
  return true;
}

// DrawView sets its matrix on the current program and so depends on this call. Culling is off so
// that surfaces cast from either side, and the polygon offset pushes stored depths away from the
// light to keep surfaces from shadowing themselves.
void ShadowMaps::BeginDrawing() {
  glUseProgram(program_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

void ShadowMaps::CopyView(const View& v) {
  // Both atlases share size, format and layout, so a tile has the same coordinates in each.
  glCopyImageSubData(stillAtlas_, GL_TEXTURE_2D, 0, v.x, v.y, 0, atlas_, GL_TEXTURE_2D, 0, v.x, v.y, 0, v.size,
                     v.size, 1);
}

void ShadowMaps::DrawView(const View& v, unsigned fbo, const std::vector<const MeshRenderer*>& casters,
                          GpuMeshCache& meshes, long frame, RenderStats& stats, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(v.x, v.y, v.size, v.size);
  glScissor(v.x, v.y, v.size, v.size);
  // The viewport doesn't limit a clear; the scissor does, which protects neighbouring tiles.
  // Clearing comes before the return for an empty list, so a view whose casters have all left is
  // wiped.
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  auto& items = items_;
  items.clear();
  for (const MeshRenderer* mr : casters)
    if (GpuMesh* m = meshes.Upload(mr->shadowMesh(), frame)) items.emplace_back(m, mr);
  if (items.empty()) return;
  // Brings equal meshes together so each run becomes one instanced draw. The order of drawing
  // doesn't affect the final depths.
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  upload_.resize(items.size());
  for (size_t k = 0; k < items.size(); ++k)
    std::memcpy(upload_[k].model, items[k].second->localToWorld().Data(), sizeof upload_[k].model);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = upload_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // Giving the buffer new storage for each view lets the GPU go on reading the previous view's
  // matrices without a stall. Capacity at least doubles when exceeded, so it settles quickly.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
  glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, v.viewProj.Data());
  size_t start = 0;
  while (start < items.size()) {
    size_t end = start + 1;
    GpuMesh& m = *items[start].first;
    // A skinned mesh draws alone, with its own pose.
    const SkinPose* pose = m.skinVbo ? items[start].second->skin() : nullptr;
    while (!pose && end < items.size() && items[end].first == items[start].first) ++end;
    if (pose) skinned_.Use(v.viewProj.Data(), *pose);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The run's first instance is reached by offsetting the attribute pointers, so the draw itself
    // can start at instance 0.
    auto base = static_cast<uintptr_t>(start * sizeof(Instance));
    GLsizei stride = sizeof(Instance);
    // The four columns of the model matrix go to attributes 3 to 6. The pointers are recorded in
    // m.vao and outlast this call, so other users of that vertex array have to set their own.
    for (GLuint col = 0; col < 4; ++col)
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
    for (GLuint a : {7u, 8u, 9u, 13u, 14u, 15u})
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
    auto count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    // skinned_ uses a program of its own, and the next run may be an unskinned one that needs this
    // program and its uViewProj.
    if (pose) glUseProgram(program_);
    ++stats.shadowDrawCalls;
    stats.shadowTriangles += static_cast<long>(m.indexCount / 3) * count;
    start = end;
  }
}

}  // namespace engine
