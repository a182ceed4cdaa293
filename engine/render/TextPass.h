#pragma once
// The 3D text labels (TextMesh): laid out with the glyph atlas, drawn as one
// batch of alpha-blended quads in the scene, fogged like it. Internal to
// engine/render; needs a current GL context.

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace text {
class GlyphAtlas;
}
class RenderSystem;
struct FrameValues;
struct RenderStats;

class TextPass {
 public:
  TextPass();
  ~TextPass();
  TextPass(const TextPass&) = delete;
  TextPass& operator=(const TextPass&) = delete;

  bool Init(std::string& error);
  void SetFrame(const FrameValues& fv);
  void Draw(RenderSystem& system, RenderStats& stats);

 private:
  struct Vertex {
    float pos[3];
    float uv[2];
    float color[4];
  };
  void UploadAtlas();

  unsigned program_ = 0;
  int viewProj_ = -1, atlasLoc_ = -1, cameraPos_ = -1, fog_ = -1, output_ = -1;
  unsigned vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  std::unique_ptr<text::GlyphAtlas> atlas_;
  unsigned atlasUploaded_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
