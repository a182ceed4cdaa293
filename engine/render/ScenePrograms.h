#pragma once
// The scene shader's variants, one per set of lights a draw runs (counts by
// kind), texturing, shine and output curve, each compiled on first use. Use()
// binds the variant for a group of objects with the frame's values and the
// lights that reach them (with their shadow maps, texture unit 2). Internal to engine/render; needs a current GL context.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

struct FrameValues;
struct LightPack;

// Variant bits besides the light mask (bit i: the frame's light i reaches it).
constexpr uint32_t kSpecularBit = 1u << 16;
constexpr uint32_t kTexturedBit = 1u << 17;
constexpr uint32_t kMirroredBit = 1u << 18;  // a negative scale turns its triangles round
constexpr uint32_t kSkinnedBit = 1u << 19;   // the skinned vertex stage (SkinnedShaders.h)
constexpr uint32_t kFoldedBit = 1u << 20;    // some light it runs fades, or others glow on it (ObjectLights)

class ScenePrograms {
 public:
  ScenePrograms() = default;
  ~ScenePrograms();
  ScenePrograms(const ScenePrograms&) = delete;
  ScenePrograms& operator=(const ScenePrograms&) = delete;

  // Compiles the plain variant: false with the driver's message when the GL cannot.
  bool Init(std::string& error);
  // Binds the variant for `variant` (falls back to the unlit one if it does not compile).
  void Use(uint32_t variant, const LightPack& lights, const FrameValues& frame);
  // The bound variant's box-projection switch.
  void SetBoxUV(bool on);
  // The bound variant's GL program (0 before the first Use).
  unsigned program() const { return current_ ? current_->id : 0; }
  // Forget the bound program (after others were used).
  void Unbind() { current_ = nullptr; }

 private:
  struct Uniforms {
    int viewProj, boxUV, textures, shadowAtlas, cameraPos, ambient, fog, output, lightPos, lightColor, lightDir,
        lightSpot, shadowMatrix, shadowTile, shadowDepth, shadowBias;
  };
  struct Program {
    unsigned id = 0;
    Uniforms u{};
    long frameSet = -1;  // the frame whose camera, fog and output values it holds
  };
  // counts[kind][shadow]: kind directional, point, spot; shadow soft, hard, none.
  Program* Get(const int (&counts)[3][3], uint32_t flags, bool gamma, std::string& error);

  std::unordered_map<uint64_t, Program> programs_;  // key: light counts, texturing, specular, gamma
  Program* current_ = nullptr;
};

}  // namespace engine
