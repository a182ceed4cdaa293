#pragma once
// Mesh upload: each MeshData drawn gets a vertex array (position, normal, uv
// per vertex; attributes 3..9 are the per-instance data, see SceneBatcher)
// made on first use and given back when the mesh is gone or unused for a while.
// Internal to engine/render; needs a current GL context.

#include <memory>
#include <unordered_map>

#include "engine/render/MeshData.h"

namespace engine {

struct GpuMesh {
  std::weak_ptr<const MeshData> source;
  unsigned vao = 0, vbo = 0, ebo = 0;
  unsigned skinVbo = 0;  // bones, weights and material per vertex (SkinnedDraw.h); 0 when not skinned
  int indexCount = 0;
  bool boxUV = false;
  long frameUsed = 0;
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The uploaded copy of `data` (uploaded now if needed), or null for an empty
  // or invalid mesh. `frame` marks it used.
  GpuMesh* Upload(const std::shared_ptr<const MeshData>& data, long frame);
  // Frees meshes whose data is gone, or unused for 600 frames.
  void ReleaseUnused(long frame);
  long uploads() const { return uploads_; }  // so far

 private:
  static void Free(GpuMesh& m);
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  long uploads_ = 0;
};

}  // namespace engine
