#pragma once
// Antialiasing after the scene: the scene is drawn into a target of its own,
// then put on the real framebuffer through a fast approximate antialiasing
// filter (FXAA: edges found from the luma of the neighbours, blended along
// them), or drawn with several samples a pixel and resolved (MSAA). Off, the
// scene goes straight to the framebuffer and this costs nothing. Internal to
// engine/render; needs a current GL context.

#include <string>

namespace engine {

enum class AntialiasingMethod { None, Fxaa, Msaa };

class PostPass {
 public:
  PostPass() = default;
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  bool Init(std::string& error);
  // Binds the scene target (made or resized as needed) for a `width` x
  // `height` frame; false (and nothing bound) for None or when the GL cannot
  // make it, and the scene then goes straight to the framebuffer.
  bool Begin(AntialiasingMethod method, int width, int height);
  // Puts the scene target on framebuffer `target`, whose size is
  // `outWidth` x `outHeight`: through the antialiasing filter when that is
  // the target's size, else scaled up with bilinear filtering (which softens
  // the edges as well; the filter is not run then).
  void Finish(unsigned target, int outWidth, int outHeight);

 private:
  void Release();

  AntialiasingMethod method_ = AntialiasingMethod::None;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;  // color_: a texture (FXAA) or a renderbuffer (MSAA)
  unsigned program_ = 0, vao_ = 0;
  int texelLoc_ = -1, sourceLoc_ = -1;
  unsigned scaleProgram_ = 0;
  int scaleTexelLoc_ = -1, scaleSourceLoc_ = -1;
  bool failed_ = false;
};

}  // namespace engine
