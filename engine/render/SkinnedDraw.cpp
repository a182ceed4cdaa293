/*
 * Carries skinned meshes over to OpenGL. A pose is packed into fixed-size arrays, which can then
 * be set as uniforms on a scene program, while the mesh's bone indices, weights and material
 * indices go into a vertex buffer of their own. The shadow program takes its bones straight from
 * the pose and needs no materials. Bone and material counts are held to the limits in SkinPose
 * throughout, because the shaders declare arrays of just those lengths.
 */
#include "engine/render/SkinnedDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/SceneTextures.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedShaders.h"

namespace engine {

void PackSkin(const SkinPose& pose, SceneTextures& textures, SkinDraw& out) {
  out.bones = std::min(static_cast<int>(pose.bones.size()), SkinPose::kMaxBones);
  for (int b = 0; b < out.bones; ++b) std::memcpy(out.bone[b], pose.bones[static_cast<size_t>(b)].Data(), sizeof out.bone[b]);
  // Bones a vertex names but the pose lacks stay at rest.
  if (out.bones == 0) {
    // An empty pose still sends one matrix, the identity, so vertices weighted wholly to bone 0
    // stay where the mesh has them.
    out.bones = 1;
    std::memcpy(out.bone[0], Mat4::Identity().Data(), sizeof out.bone[0]);
  }
  // Between 1 and kMaxMaterials: a pose without materials gets one default Material, and one with
  // 20 sends its first 16.
  out.materials = std::max(1, std::min(static_cast<int>(pose.materials.size()), SkinPose::kMaxMaterials));
  out.textured = out.shiny = false;
  for (int m = 0; m < out.materials; ++m) {
    Material mat = m < static_cast<int>(pose.materials.size()) ? pose.materials[static_cast<size_t>(m)] : Material{};
    const Color& c = mat.color;
    const Color& e = mat.emission;
    int layer = textures.Layer(mat.texture);
    float color[4] = {c.r, c.g, c.b, c.a}, emission[4] = {e.r, e.g, e.b, 0.0f};
    float params[4] = {mat.textureScale.x, mat.textureScale.y, static_cast<float>(layer), std::max(mat.specular, 0.0f)};
    std::memcpy(out.color[m], color, sizeof color);
    std::memcpy(out.emission[m], emission, sizeof emission);
    std::memcpy(out.params[m], params, sizeof params);
    // Only layers above 0 count as textured; one such material sets the flag for the whole draw.
    out.textured = out.textured || layer > 0;
    out.shiny = out.shiny || mat.specular > 0.0f;
  }
}

// glUniform calls act on the program in use, so `program` must be current already. A name the
// program lacks gives location -1, which GL ignores.
void ApplySkin(unsigned program, const SkinDraw& d) {
  auto loc = [program](const char* name) { return glGetUniformLocation(program, name); };
  glUniformMatrix4fv(loc("uBones"), d.bones, GL_FALSE, &d.bone[0][0]);
  glUniform4fv(loc("uSkinColor"), d.materials, &d.color[0][0]);
  glUniform4fv(loc("uSkinEmission"), d.materials, &d.emission[0][0]);
  glUniform4fv(loc("uSkinParams"), d.materials, &d.params[0][0]);
}

unsigned UploadSkinAttributes(const MeshData& mesh) {
  if (mesh.skin.empty()) return 0;
  // Per vertex: four bone bytes, four weights, the material index.
  struct Packed {
    // With 4-byte floats this is 24 bytes per vertex: bones at offset 0, weights at 4, material at
    // 20.
    uint8_t bones[4];
    float weights[4];
    float material;
  };
  std::vector<Packed> data(mesh.skin.size());
  for (size_t v = 0; v < data.size(); ++v) {
    const SkinVertex& s = mesh.skin[v];
    for (int k = 0; k < 4; ++k) {
      // A bone past the shader's table is moved by bone 0 instead of reading garbage.
      data[v].bones[k] = s.bones[static_cast<size_t>(k)] < SkinPose::kMaxBones ? s.bones[static_cast<size_t>(k)] : 0;
      data[v].weights[k] = s.weights[static_cast<size_t>(k)];
    }
    // An index past the table takes its last entry: 20 becomes 15.
    data[v].material = static_cast<float>(std::min<int>(s.material, SkinPose::kMaxMaterials - 1));
  }
  GLuint vbo = 0;
  glGenBuffers(1, &vbo);
  // The attribute pointers below record this buffer in the vertex array bound at the time, so the
  // mesh's own must be bound before the call. The caller owns the returned buffer.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Packed)), data.data(), GL_STATIC_DRAW);
  GLsizei stride = sizeof(Packed);
  glEnableVertexAttribArray(10);
  // The integer variant is needed because the shader reads aBones as uvec4; glVertexAttribPointer
  // would turn the bytes into floats.
  glVertexAttribIPointer(10, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(Packed, bones)));
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Packed, weights)));
  glEnableVertexAttribArray(12);
  glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Packed, material)));
  return vbo;
}

SkinnedShadowProgram::~SkinnedShadowProgram() { gl::DeleteProgram(program_); }

bool SkinnedShadowProgram::Init(std::string& error) {
  program_ = gl::LinkProgram(shaders::kSkinnedShadowVertex, shaders::kShadowFragment, error);
  if (!program_) return false;
  viewProj_ = glGetUniformLocation(program_, "uViewProj");
  bones_ = glGetUniformLocation(program_, "uBones");
  return true;
}

// Leaves the program bound for the caller's draw. Bones past kMaxBones are dropped, and an empty
// pose sends a single identity.
void SkinnedShadowProgram::Use(const float* viewProj, const SkinPose& pose) const {
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj);
  auto count = static_cast<GLsizei>(std::min(pose.bones.size(), static_cast<size_t>(SkinPose::kMaxBones)));
  if (count > 0)
    glUniformMatrix4fv(bones_, count, GL_FALSE, pose.bones[0].Data());
  else
    glUniformMatrix4fv(bones_, 1, GL_FALSE, Mat4::Identity().Data());
}

}  // namespace engine
