#pragma once
// The scene shader's variants, one per set of lights a draw runs (counts by
// kind and shadow), texturing, shine and output curve. Use() binds a variant
// for a group of objects with the frame's values and the lights that reach
// them (with their shadow maps, texture unit 2).
//
// On a software rasteriser every variant is costly to hold and to make: the
// driver keeps about 1 to 3.5 MB of machine code and compiler state for each,
// and compiling one takes a few hundred milliseconds. So:
//  - a draw takes a compiled variant that covers it when there is one (the
//    same shadowed lights, a few more plain lights that run dark, texturing,
//    shine or fading it does not need, all of which give the same picture)
//    before a new one is compiled;
//  - at most kKept variants are held: beyond that the one unused longest goes
//    (never one the frame being drawn uses);
//  - Prepare() compiles the variants a scene is expected to need while it
//    loads and makes the driver build their code then, at the scene pass's
//    state, instead of in the middle of play; Cover() first folds the
//    expected variants into fewer that cover them.
// Internal to engine/render; needs a current GL context.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct FrameValues;
struct LightPack;

// Variant bits besides the light mask (bit i: the frame's light i reaches it).
constexpr uint32_t kSpecularBit = 1u << 16;
constexpr uint32_t kTexturedBit = 1u << 17;
constexpr uint32_t kMirroredBit = 1u << 18;  // a negative scale turns its triangles round
constexpr uint32_t kSkinnedBit = 1u << 19;   // the skinned vertex stage (SkinnedShaders.h)
constexpr uint32_t kFoldedBit = 1u << 20;    // some light it runs fades, or others glow on it (ObjectLights)

// What one scene program is compiled for.
struct SceneVariant {
  // counts[kind][shadow] as DrawLights: kind directional, point, spot; shadow soft, hard, none.
  int counts[3][3] = {};
  uint32_t flags = 0;  // of kSpecularBit, kTexturedBit, kSkinnedBit, kFoldedBit
  bool gamma = false;  // the output curve has an extra gamma

  // The variant a draw of `variant` bits needs with these lights.
  static SceneVariant For(uint32_t variant, const LightPack& lights, bool gamma);
  uint64_t Key() const;
  int Lights() const;
  // Whether a program of this variant draws `need` with the same result: the
  // same lights by kind and shadow except the plain spot lights (run last,
  // so the extra ones can run dark), and every choice `need` makes besides.
  bool Covers(const SceneVariant& need) const;
  bool operator==(const SceneVariant& o) const { return Key() == o.Key(); }
};

class ScenePrograms {
 public:
  static constexpr int kKept = 40;         // variants held at most (besides those the frame uses)
  static constexpr int kSpareLights = 4;   // dark lights a draw may run to use a compiled variant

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

  // Compiles each of `variants` that no held variant covers, in turn, and
  // makes one draw with it at once so the driver builds its code now, for the
  // GL state and vertex layout bound: `draw(viewProjLocation)` draws a mesh's
  // instances with the program bound (the view matrix is the caller's: one
  // that puts them out of sight). Later variants are held longer. Returns
  // how many were compiled.
  int Prepare(const std::vector<SceneVariant>& variants, long frame, const std::function<void(int)>& draw);

  // Fewer variants that cover `wanted` (each with how many draws want it):
  // those with the same lights but a few plain spot lights fewer join the one
  // with most, and take the choices of all. At most `most`, those that cover
  // most draws, returned least wanted first (as Prepare holds the last longest).
  static std::vector<SceneVariant> Cover(const std::vector<std::pair<int, SceneVariant>>& wanted, int most);

  // Held variants, variants compiled so far (the first one included) and the
  // milliseconds that took, for the statistics.
  int held() const { return static_cast<int>(programs_.size()); }
  int compiled() const { return compiled_; }
  double compileMs() const { return compileMs_; }
  // Whether a held variant covers `v` (without using it).
  bool Holds(const SceneVariant& v) const;

 private:
  struct Uniforms {
    int viewProj, boxUV, textures, shadowAtlas, cameraPos, ambient, fog, output, lightPos, lightColor, lightDir,
        lightSpot, shadowMatrix, shadowTile, shadowDepth, shadowBias;
  };
  struct Program {
    SceneVariant variant;
    unsigned id = 0;
    Uniforms u{};
    long frameSet = -1;  // the frame whose camera, fog and output values it holds
    long frameUsed = -1;  // the last frame it drew in
    uint64_t stamp = 0;   // when it was last used, counting every use
  };

  Program* Find(const SceneVariant& need, long frame);
  Program* Compile(const SceneVariant& v, long frame, std::string& error);
  void DropOldest(long frame);
  double Warm(Program& p, const std::function<void(int)>& draw);

  std::vector<std::unique_ptr<Program>> programs_;
  Program* current_ = nullptr;
  uint64_t stamp_ = 0;
  int compiled_ = 0;
  double compileMs_ = 0;
};

}  // namespace engine
