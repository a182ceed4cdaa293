#include "engine/render/SceneBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/LightPacking.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePrograms.h"
#include "engine/render/SceneTextures.h"

namespace engine {

namespace {

bool Mirrors(const Mat4& m) {
  Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Dot(Cross(x, y), z) < 0;
}

}  // namespace

SceneBatcher::SceneBatcher() { glGenBuffers(1, &instanceBuffer_); }
SceneBatcher::~SceneBatcher() { glDeleteBuffers(1, &instanceBuffer_); }

namespace {

// A solid box square to the axes, of the size walls are: one that may cut a large box into pieces.
bool MayCut(const MeshRenderer& r, const Bounds& b) {
  if (!r.castShadows || r.skin() || r.material.transparent()) return false;
  return std::max(b.extents.x, std::max(b.extents.y, b.extents.z)) >= 0.25f && r.localToWorld().SquareToAxes();
}

}  // namespace

void SceneBatcher::Gather(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, const LightPack& lights,
                          GpuMeshCache& meshes, SceneTextures& textures, long frame, RenderStats& stats) {
  opaque_.clear();
  transparent_.clear();
  // A box standing square to the axes is its own bounds: its faces are the bounds' faces.
  static const MeshData* box = PrimitiveMesh("box").get();
  skins_.clear();
  visibility_.StartFrame(frame);
  pieces_.StartFrame(frame);
  // Every renderer first, so the light visibility knows this frame's blocking
  // boxes and the large boxes the walls that cut them.
  shown_.clear();
  for (const MeshRenderer* r : system.renderers().items()) {
    if (!r->isActiveAndEnabled()) continue;
    const MeshData* data = r->sharedMesh().get();
    if (!data) continue;
    const Bounds& b = r->worldBounds();
    visibility_.Note(*r, data == box, b);
    if (data == box && MayCut(*r, b)) pieces_.Note(b);
    shown_.push_back({r, data, &b});
  }
  visibility_.FinishFrame();
  for (const Shown& s : shown_) {
    const MeshRenderer* r = s.renderer;
    const Bounds& b = *s.bounds;
    if (!frustum.Intersects(b)) {
      ++stats.culled;
      continue;
    }
    const bool squareBox = s.data == box && r->localToWorld().SquareToAxes();
    const std::vector<BoxPieces::Piece>* pieces =
        squareBox && !r->material.transparent() ? &pieces_.Of(*r, *s.data, b) : nullptr;
    if (!pieces || pieces->empty()) {
      GpuMesh* mesh = meshes.Upload(r->MeshAt((b.center - cameraPos).Length()), frame);
      if (mesh) Add(*r, *mesh, b, squareBox, -1, lights, cameraPos, textures);
      continue;
    }
    for (size_t k = 0; k < pieces->size(); ++k) {
      const BoxPieces::Piece& p = (*pieces)[k];
      if (!frustum.Intersects(p.bounds)) continue;
      if (GpuMesh* mesh = meshes.Upload(p.mesh, frame))
        Add(*r, *mesh, p.bounds, true, static_cast<int>(k), lights, cameraPos, textures);
    }
  }
  SortOpaque();
  SortTransparent();
}

// One item to draw: `r`, or its piece `piece` (>= 0) of world bounds `b`.
void SceneBatcher::Add(const MeshRenderer& r, GpuMesh& mesh, const Bounds& b, bool squareBox, int piece,
                       const LightPack& lights, Vec3 cameraPos, SceneTextures& textures) {
  DrawItem item;
  item.mesh = &mesh;
  // Ordering by the far side puts big things (floors, walls) after the small
  // things in front of them, so the pixels they hide are never lit.
  item.depth = (b.center - cameraPos).Length() + b.extents.Length();
  std::memcpy(item.instance.model, r.localToWorld().Data(), sizeof item.instance.model);
  const Material& mat = r.material;
  CopyColor(item.instance.color, mat.color, mat.color.a);
  CopyColor(item.instance.emission, r.emission(), 0.0f);
  int layer = textures.Layer(mat.texture);
  item.instance.params[0] = mat.textureScale.x;
  item.instance.params[1] = mat.textureScale.y;
  item.instance.params[2] = static_cast<float>(layer);
  ObjectLights chosen;
  uint32_t reaching = LightsReaching(lights, b);
  if (squareBox) reaching = LightsOnFacesSeen(lights, b, cameraPos, reaching);
  reaching = visibility_.Reaching(lights, r, b, squareBox, cameraPos, reaching, piece);
  ChooseObjectLights(lights, b, cameraPos, reaching, chosen, piece >= 0);
  std::memcpy(item.instance.lightScale, chosen.scale, sizeof item.instance.lightScale);
  CopyColor(item.instance.glow, {chosen.glow[0], chosen.glow[1], chosen.glow[2], 1.0f}, 0.0f);
  std::memcpy(item.instance.glowDirection, chosen.glowDirection, sizeof item.instance.glowDirection);
  bool folded = chosen.glow[0] + chosen.glow[1] + chosen.glow[2] > 0;
  int run = std::min(__builtin_popcount(chosen.mask), kMaxLightsPerObject);
  for (int k = 0; k < run; ++k) folded = folded || chosen.scale[k] < 1.0f;
  item.variant = chosen.mask | (folded ? kFoldedBit : 0u) | (mat.specular > 0 ? kSpecularBit : 0u) |
                 (layer > 0 ? kTexturedBit : 0u) | (Mirrors(r.localToWorld()) ? kMirroredBit : 0u);
  item.instance.params[3] = std::max(mat.specular, 0.0f);
  if (r.skin() && mesh.skinVbo) item.variant |= AddSkin(*r.skin(), textures, item);
  (mat.transparent() ? transparent_ : opaque_).push_back(item);
}

uint32_t SceneBatcher::LightsRun() const {
  uint32_t run = 0;
  for (const auto* items : {&opaque_, &transparent_})
    for (const DrawItem& it : *items) run |= it.variant & ((1u << LightPack::kMaxLights) - 1u);
  return run;
}

// A skinned item draws its pose's materials (per vertex) with the pose's
// bones; returns the variant bits that needs.
uint32_t SceneBatcher::AddSkin(const SkinPose& pose, SceneTextures& textures, DrawItem& item) {
  item.skin = static_cast<int>(skins_.size());
  SkinDraw& d = skins_.emplace_back();
  PackSkin(pose, textures, d);
  return kSkinnedBit | (d.textured ? kTexturedBit : 0u) | (d.shiny ? kSpecularBit : 0u);
}

// Groups opaque items by mesh and by the lights that reach them (one instanced
// draw each), near to far inside a group and groups by their nearest item, so
// hidden pixels fail the depth test before they are lit.
void SceneBatcher::SortOpaque() {
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.variant != b.variant) return a.variant < b.variant;
    return a.depth < b.depth;
  });
  struct Group { size_t start, end; float nearest; };
  std::vector<Group> groups;
  for (size_t i = 0; i < opaque_.size(); ++i) {
    if (groups.empty() || opaque_[i].mesh != opaque_[i - 1].mesh || opaque_[i].variant != opaque_[i - 1].variant)
      groups.push_back({i, i + 1, opaque_[i].depth});
    else
      groups.back().end = i + 1;
  }
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  sorted_.clear();
  for (const Group& g : groups) sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<long>(g.start),
                                              opaque_.begin() + static_cast<long>(g.end));
  opaque_.swap(sorted_);
}

// See-through: far to near so what is behind shows through.
void SceneBatcher::SortTransparent() {
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void SceneBatcher::UploadInstances(const std::vector<DrawItem>& items) {
  upload_.clear();
  for (const DrawItem& it : items) upload_.push_back(it.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = upload_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

void SceneBatcher::DrawOpaque(ScenePrograms& programs, const LightPack& lights, const FrameValues& fv,
                              RenderStats& stats) {
  UploadInstances(opaque_);
  DrawItems(opaque_, programs, lights, fv, stats);
}

void SceneBatcher::DrawTransparent(ScenePrograms& programs, const LightPack& lights, const FrameValues& fv,
                                   RenderStats& stats) {
  if (transparent_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  UploadInstances(transparent_);
  DrawItems(transparent_, programs, lights, fv, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Binds a mesh with the uploaded instances from `start` on.
void SceneBatcher::BindInstances(const GpuMesh& m, size_t start) {
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  auto base = static_cast<uintptr_t>(start * sizeof(Instance));
  GLsizei stride = sizeof(Instance);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, emission)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, params)));
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, lightScale)));
  glVertexAttribPointer(14, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, glow)));
  glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, glowDirection)));
}

int SceneBatcher::Prepare(ScenePrograms& programs, const std::vector<SceneVariant>& variants, long frame) {
  auto plain = std::find_if(opaque_.begin(), opaque_.end(), [](const DrawItem& it) { return it.skin < 0; });
  if (variants.empty() || plain == opaque_.end()) return 0;
  UploadInstances(opaque_);
  const GpuMesh& m = *plain->mesh;
  BindInstances(m, static_cast<size_t>(plain - opaque_.begin()));
  // One instance seen through a matrix of zeros: every corner at the same point, no pixel drawn.
  const float zero[16] = {};
  int made = programs.Prepare(variants, frame, [&](int viewProj) {
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, zero);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, 1);
  });
  glBindVertexArray(0);
  return made;
}

// Draws items whose instances were uploaded last.
void SceneBatcher::DrawItems(const std::vector<DrawItem>& items, ScenePrograms& programs, const LightPack& lights,
                             const FrameValues& fv, RenderStats& stats) {
  if (items.empty()) return;
  // Runs of the same mesh become one instanced draw.
  size_t start = 0;
  while (start < items.size()) {
    size_t end = start + 1;
    while (end < items.size() && items[end].mesh == items[start].mesh && items[end].variant == items[start].variant &&
           items[end].skin < 0 && items[start].skin < 0)
      ++end;
    GpuMesh& m = *items[start].mesh;
    programs.Use(items[start].variant, lights, fv);
    if (items[start].skin >= 0) ApplySkin(programs.program(), skins_[static_cast<size_t>(items[start].skin)]);
    // The engine's triangles are clockwise seen from the front, counter-clockwise when mirrored.
    glFrontFace(items[start].variant & kMirroredBit ? GL_CCW : GL_CW);
    BindInstances(m, start);
    programs.SetBoxUV(m.boxUV);
    auto count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;

    stats.instances += count;
    stats.objectLights += static_cast<long>(__builtin_popcount(items[start].variant & 0xffffu)) * count;
    stats.triangles += static_cast<long>(m.indexCount / 3) * count;
    start = end;
  }
  glBindVertexArray(0);
}

}  // namespace engine
