#pragma once
// Draws a world with OpenGL 3.3 core: the active camera's view of every mesh
// renderer, lit per pixel by up to kMaxLights lights (up to four of them with
// shadow maps), in linear light with a filmic tone curve, the ambient light,
// fog, exposure and brightness of the scene's RenderSettings, then the 3D text
// labels, then antialiasing. Objects outside the view are skipped and objects
// that share a mesh are drawn together in one instanced call, so a house of
// thousands of boxes costs a handful of draw calls. The player's picture
// settings (GraphicsOptions) are read every frame.
//
// The window (or an offscreen target) owns the Renderer and its GL context;
// headless runs never make one, and the components keep only data.

#include <memory>
#include <string>

#include "engine/render/Picture.h"

namespace engine {

class Camera;
class World;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;   // mesh renderers drawn
  int culled = 0;      // mesh renderers outside the view
  long triangles = 0;
  int lights = 0;      // lights used this frame
  long objectLights = 0;  // lights the drawn objects run, summed over them
  int textGlyphs = 0;
  int shadowedLights = 0;   // lights with a shadow map this frame
  int shadowMapsDrawn = 0;  // of those, maps drawn again this frame
  int shadowDrawCalls = 0;
  long shadowTriangles = 0;
  bool antialiased = false;
  float resolution = 1.0f;  // of the framebuffer's pixels the scene was drawn at
  // Scene shader variants held after the frame, and compiled so far with the
  // milliseconds that took (linking; the driver builds the code at a first draw).
  int scenePrograms = 0;
  int programsCompiled = 0;
  double programCompileMs = 0;
  long meshesUploaded = 0;  // so far
  // With pass timing on: milliseconds of each pass, waited for to its end.
  double shadowMs = 0, sceneMs = 0, postMs = 0;
};

class Renderer {
 public:
  static constexpr int kMaxLights = 16;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles shaders and makes the textures. Needs a current GL 3.3 context;
  // false with a message in `error` when the context cannot do it.
  bool Initialize(std::string& error);
  bool initialized() const;

  // Draws the world as its active camera sees it into the bound framebuffer
  // (`width` x `height` pixels). Without an active camera the frame is black.
  void Render(const World& world, int width, int height);
  void Render(const World& world, const Camera& camera, int width, int height);

  // Draws the next frame only inside this rectangle of the framebuffer (the
  // rest is hidden under the interface); the whole framebuffer when not set.
  // An empty rectangle: the scene is hidden, only the clear is done.
  void SetShownArea(int x, int y, int width, int height);

  // Waits for the end of every pass (glFinish) and times it into the stats;
  // this costs the overlap of the game's work with the GL's: for measuring.
  void SetPassTiming(bool on);
  // Waits until the GL has done everything asked of it so far.
  static void Finish();

  // The bound framebuffer's pixels (row 0 at the top), e.g. for a screenshot.
  Picture ReadPixels(int width, int height) const;

  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
