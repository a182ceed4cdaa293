/*
 * Keeps what is drawn for one object: which mesh, where it stands and the space it fills.
 * sharedMesh picks the mesh, and Refresh caches the matrix and world bounds made from it, which
 * localToWorld and worldBounds bring up to date before answering. The renderer enters the
 * RenderSystem's list when it becomes active and leaves it when it becomes inactive or is removed.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, [](Fields<MeshRenderer>& f) {
  f.Add("mesh", &MeshRenderer::mesh);
  f.Add("material", &MeshRenderer::material);
  f.Add("navigationStatic", &MeshRenderer::navigationStatic);
  f.Add("castShadows", &MeshRenderer::castShadows);
});

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  Bounds out;
  out.center = m.MultiplyPoint(local.center);
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    // Absolute values add up the furthest each local axis can reach, so the result encloses the
    // turned box. Extents (1, 1, 1) turned 45 degrees about y give 0.707 + 0.707 = 1.414 along x
    // and z.
    for (int col = 0; col < 3; ++col) e += std::fabs(m.m[col][row]) * local.extents[col];
    out.extents[row] = e;
  }
  return out;
}

Color MeshRenderer::emission() const {
  const Color& e = material.emission;
  return {e.r + highlight.r, e.g + highlight.g, e.b + highlight.b, e.a};
}

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> data) {
  custom_ = std::move(data);
  // The cache compares raw mesh addresses, and a new mesh may land where a freed one was. A null
  // mesh brings back the named one.
  cacheValid_ = false;
}

// The cache stays valid, as the bounds come from sharedMesh and not from the far mesh.
void MeshRenderer::SetFarMesh(std::shared_ptr<const MeshData> far, float distance) {
  far_ = std::move(far);
  farDistance_ = distance;
}

std::shared_ptr<const MeshData> MeshRenderer::MeshAt(float cameraDistance) const {
  return far_ && cameraDistance > farDistance_ ? far_ : sharedMesh();
}

void MeshRenderer::SetSkin(std::shared_ptr<const SkinPose> pose) {
  skin_ = std::move(pose);
  // Two poses can carry the same version number, so comparing versions wouldn't notice the
  // exchange.
  cacheValid_ = false;
}

std::shared_ptr<const MeshData> MeshRenderer::sharedMesh() const {
  if (custom_) return custom_;
  // Looks the name up when it changes, or when nothing has been found or reported yet. After a
  // warning, further unknown names stay silent until a known one clears the flag.
  if (namedFor_ != mesh || (!named_ && !warned_)) {
    namedFor_ = mesh;
    named_ = PrimitiveMesh(mesh);
    if (!named_ && !warned_) {
      Log::Warn("MeshRenderer on \"" + name() + "\": unknown mesh \"" + mesh +
                "\" (use box, sphere, cylinder, capsule, plane or quad); nothing is drawn");
      warned_ = true;
    }
    if (named_) warned_ = false;
  }
  return named_;
}

void MeshRenderer::Refresh() const {
  unsigned v = transform().version();
  auto data = sharedMesh();
  unsigned skinVersion = skin_ ? skin_->version : 0;
  // Measuring the bounds walks every vertex, hence the early return. A pose whose bounds change
  // must also change its version, or the old bounds stay.
  if (cacheValid_ && v == cachedVersion_ && data.get() == cachedMesh_ && skinVersion == cachedSkinVersion_) return;
  matrix_ = transform().localToWorldMatrix();
  if (skin_ && data)
    bounds_ = TransformBounds(skin_->bounds, matrix_);
  else
    bounds_ = data ? TransformBounds(data->ComputeBounds(), matrix_) : Bounds{matrix_.MultiplyPoint({}), {}};
  cachedSkinVersion_ = skinVersion;
  cachedVersion_ = v;
  cachedMesh_ = data.get();
  cacheValid_ = true;
}

const Mat4& MeshRenderer::localToWorld() const {
  Refresh();
  return matrix_;
}

const Bounds& MeshRenderer::worldBounds() const {
  Refresh();
  return bounds_;
}

bool MeshRenderer::ContributesToNavigation() const { return navigationStatic && isActiveAndEnabled(); }

void MeshRenderer::AppendTriangles(TriangleSoup& soup) const {
  auto data = sharedMesh();
  if (!data) return;
  // Takes the stored positions of the near mesh; neither the pose nor the far mesh plays a part.
  soup.AddTriangles(localToWorld(), data->positions, data->indices);
}

void MeshRenderer::OnBecameActive() { world().GetSystem<RenderSystem>().renderers().Add(this); }
void MeshRenderer::OnBecameInactive() { world().GetSystem<RenderSystem>().renderers().Remove(this); }
void MeshRenderer::OnRemoved() {
  // Looked up with FindSystem and checked, so removal also works when the world has no
  // RenderSystem.
  if (auto* s = world().FindSystem<RenderSystem>()) s->renderers().Remove(this);
}

}  // namespace engine
