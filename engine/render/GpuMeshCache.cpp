/*
 * Uploads each mesh once and hands back the cached copy on later frames. Entries are keyed by the
 * address of the mesh data and hold only a weak reference, so the cache never keeps a mesh alive.
 * Upload stamps the frame of use, and ReleaseUnused frees entries by that stamp or when the data
 * has died.
 */
#include "engine/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/SkinnedDraw.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, m] : meshes_) Free(m);
}

void GpuMeshCache::Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
}

GpuMesh* GpuMeshCache::Upload(const std::shared_ptr<const MeshData>& data, long frame) {
  auto it = meshes_.find(data.get());
  if (it != meshes_.end()) {
    // Same address but a different (dead and replaced) mesh: upload again.
    if (it->second.source.lock() == data) {
      it->second.frameUsed = frame;
      return &it->second;
    }
    Free(it->second);
    meshes_.erase(it);
  }
  // Nothing is cached for a rejected mesh, so it is checked again on every call.
  if (data->empty() || !data->IsValid()) return nullptr;
  GpuMesh m;
  m.source = data;
  m.boxUV = data->boxProjectedUVs;
  m.indexCount = static_cast<int>(data->indices.size());
  m.frameUsed = frame;
  std::vector<float> verts;
  verts.reserve(data->positions.size() * 8);
  for (size_t i = 0; i < data->positions.size(); ++i) {
    const Vec3& p = data->positions[i];
    const Vec3& n = data->normals[i];
    // Vertices without a texture coordinate get (0, 0).
    Vec2 uv = i < data->uvs.size() ? data->uvs[i] : Vec2{};
    verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  // Eight floats make 32 bytes per vertex, with the normal at byte 12 and the uv at 24.
  GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The vertex array records this binding, so it must be made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * sizeof(uint32_t)),
               data->indices.data(), GL_STATIC_DRAW);
  for (GLuint a : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 13u, 14u, 15u}) {
    glEnableVertexAttribArray(a);
    // Divisor 1 advances these attributes once per instance instead of once per vertex; their
    // buffer and pointers are not set here.
    glVertexAttribDivisor(a, 1);
  }
  m.skinVbo = UploadSkinAttributes(*data);
  glBindVertexArray(0);
  ++uploads_;
  auto [pos, inserted] = meshes_.emplace(data.get(), m);
  // Map elements keep their address when others are added, so the pointer holds until this entry
  // is erased.
  return &pos->second;
}

void GpuMeshCache::ReleaseUnused(long frame) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh last used in frame 100 survives frame 700 and is freed at 701.
    if (it->second.source.expired() || frame - it->second.frameUsed > 600) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
