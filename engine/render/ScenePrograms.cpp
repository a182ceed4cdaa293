/*
 * Turns the lights and choices of a draw into a compiled GL program and binds it. Use() orders the
 * lights, derives the variant needed, takes a held program that covers it or compiles one, then
 * sends the frame values once per program and frame and the light arrays on each call. Prepare()
 * fills the same store ahead of drawing, and Cover() trims its list of variants. Find, Compile and
 * DropOldest share programs_ and a rising stamp that ranks programs by last use. current_ mirrors
 * the bound GL program, so code here that binds another resets it.
 */
#include "engine/render/ScenePrograms.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FrameValues.h"
#include "engine/render/GlShader.h"
#include "engine/render/LightPacking.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedShaders.h"

namespace engine {

namespace {
// kMirroredBit is left out: it calls for no other shader code, so mirrored and plain draws share
// one program.
constexpr uint32_t kChoiceBits = kSpecularBit | kTexturedBit | kSkinnedBit | kFoldedBit;
}  // namespace

// Runs the same OrderForDraw as Use(), so a variant predicted here has the counts that the draw
// will ask for later.
SceneVariant SceneVariant::For(uint32_t variant, const LightPack& lights, bool gamma) {
  DrawLights draw;
  OrderForDraw(lights, variant, draw);
  SceneVariant v;
  std::memcpy(v.counts, draw.counts, sizeof v.counts);
  v.flags = variant & kChoiceBits;
  v.gamma = gamma;
  return v;
}

// Packs the nine counts as base-17 digits, then the choices, then gamma in bit 0. Keys stay
// distinct while each count is at most 16, and 17^9 is below 2^37, so the shift by 8 cannot
// overflow. One plain spot light with texturing gives 1 << 8, plus 2 << 1, which is 260, or 261
// with gamma.
uint64_t SceneVariant::Key() const {
  uint64_t key = 0;
  for (const auto& kind : counts)
    for (int c : kind) key = key * 17 + static_cast<uint64_t>(c);
  return (key << 8) | ((flags & kChoiceBits) >> 16) << 1 | (gamma ? 1 : 0);
}

int SceneVariant::Lights() const {
  int n = 0;
  for (const auto& kind : counts)
    for (int c : kind) n += c;
  return n;
}

bool SceneVariant::Covers(const SceneVariant& need) const {
  if (gamma != need.gamma || (flags & kSkinnedBit) != (need.flags & kSkinnedBit)) return false;
  if ((flags & need.flags) != need.flags) return false;
  for (int k = 0; k < 3; ++k)
    for (int m = 0; m < 3; ++m) {
      // Plain spot lights hold the last indices, so extra ones shift no other light. A surplus of
      // another kind would move the lights behind it into the wrong loops of the shader.
      bool plainSpots = k == 2 && m == 2;
      if (plainSpots ? counts[k][m] < need.counts[k][m] : counts[k][m] != need.counts[k][m]) return false;
    }
  return true;
}

ScenePrograms::~ScenePrograms() {
  for (auto& p : programs_) gl::DeleteProgram(p->id);
}

// Frame -1 stands for no frame: the program is not counted as used by any drawn frame, so it can
// be dropped like others.
bool ScenePrograms::Init(std::string& error) { return Compile(SceneVariant{}, -1, error) != nullptr; }

void ScenePrograms::SetBoxUV(bool on) {
  // The value is stored in the program object, not in the GL context, so it has to be set after
  // Use() has chosen the program.
  if (current_) glUniform1i(current_->u.boxUV, on ? 1 : 0);
}

// Milliseconds of one draw with `p` (the driver builds the program's code in
// its first draw).
double ScenePrograms::Warm(Program& p, const std::function<void(int)>& draw) {
  auto start = std::chrono::steady_clock::now();
  glUseProgram(p.id);
  draw(p.u.viewProj);
  p.frameSet = -1;  // its frame values are set again at its first real use
  p.frameUsed = -1;  // and it may go to make room
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int ScenePrograms::Prepare(const std::vector<SceneVariant>& variants, long frame,
                           const std::function<void(int)>& draw) {
  int made = 0;
  for (const SceneVariant& v : variants) {
    // Checked against what is held by now, so a variant compiled earlier in this loop can spare a
    // later one.
    if (Holds(v)) continue;
    std::string error;
    Program* p = Compile(v, frame, error);
    if (!p) continue;
    ++made;
    compileMs_ += Warm(*p, draw);
  }
  // Warm() bound programs without recording them, so the next Use() must bind its own again.
  current_ = nullptr;
  return made;
}

std::vector<SceneVariant> ScenePrograms::Cover(const std::vector<std::pair<int, SceneVariant>>& wanted, int most) {
  // Same lights but the plain spot lights, the same vertex stage and curve:
  // one group, most plain spot lights first.
  auto group = [](const SceneVariant& v) {
    SceneVariant g = v;
    g.counts[2][2] = 0;
    g.flags &= kSkinnedBit;
    return g.Key();
  };
  std::vector<std::pair<int, SceneVariant>> sorted = wanted;
  std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    if (group(a.second) != group(b.second)) return group(a.second) < group(b.second);
    return a.second.counts[2][2] > b.second.counts[2][2];
  });
  std::vector<std::pair<int, SceneVariant>> covers;  // how many draws it covers, the variant
  // Each pass starts a cover at the group's highest remaining plain spot count and takes in those
  // at most kSpareLights below it. With counts 6, 3 and 1 wanted by 2, 5 and 1 draws, 6 takes in 3
  // (7 draws), while 1 is 5 below and starts its own cover.
  for (size_t i = 0; i < sorted.size();) {
    SceneVariant c = sorted[i].second;
    int uses = 0;
    size_t j = i;
    for (; j < sorted.size() && group(sorted[j].second) == group(c) &&
           c.counts[2][2] - sorted[j].second.counts[2][2] <= kSpareLights;
         ++j) {
      // Merging the flags keeps the group the same, since the group key looks only at kSkinnedBit,
      // which all members share.
      c.flags |= sorted[j].second.flags;
      uses += sorted[j].first;
    }
    covers.push_back({uses, c});
    i = j;
  }
  std::stable_sort(covers.begin(), covers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (static_cast<int>(covers.size()) > most) covers.resize(static_cast<size_t>(most));
  std::vector<SceneVariant> out;
  for (auto it = covers.rbegin(); it != covers.rend(); ++it) out.push_back(it->second);
  return out;
}

bool ScenePrograms::Holds(const SceneVariant& v) const {
  for (const auto& p : programs_)
    if (p->variant.Covers(v) && p->variant.Lights() - v.Lights() <= kSpareLights) return true;
  return false;
}

// The held variant that covers `need` with the fewest dark lights (then the
// fewest choices it does not need), within kSpareLights.
ScenePrograms::Program* ScenePrograms::Find(const SceneVariant& need, long frame) {
  Program* best = nullptr;
  int bestCost = 0;
  for (auto& p : programs_) {
    if (!p->variant.Covers(need)) continue;
    int spare = p->variant.Lights() - need.Lights();
    if (spare > kSpareLights) continue;
    // At most three choices can be surplus, as the skinned bit must match, so a weight of 8 makes
    // one dark light cost more than all of them. An exact match costs 0 and ends the search.
    int cost = spare * 8 + __builtin_popcount(p->variant.flags & ~need.flags);
    if (!best || cost < bestCost) best = p.get(), bestCost = cost;
    if (cost == 0) break;
  }
  if (best) {
    best->frameUsed = frame;
    best->stamp = ++stamp_;
  }
  return best;
}

// Deletes the variants used longest ago, down to one fewer than kKept, of
// those the frame has not used yet.
void ScenePrograms::DropOldest(long frame) {
  while (static_cast<int>(programs_.size()) >= kKept) {
    auto oldest = programs_.end();
    // A negative frame makes every program a candidate. If the current frame has used them all,
    // none is dropped and the list grows past kKept.
    for (auto it = programs_.begin(); it != programs_.end(); ++it)
      if ((*it)->frameUsed != frame || frame < 0)
        if (oldest == programs_.end() || (*it)->stamp < (*oldest)->stamp) oldest = it;
    if (oldest == programs_.end()) return;
    // Cleared before the erase frees the Program, or current_ would point at freed memory.
    if (current_ == oldest->get()) current_ = nullptr;
    gl::DeleteProgram((*oldest)->id);
    programs_.erase(oldest);
  }
}

ScenePrograms::Program* ScenePrograms::Compile(const SceneVariant& v, long frame, std::string& error) {
  // Makes room before the new program joins the list, so it cannot be picked for removal itself.
  DropOldest(frame);
  const auto& counts = v.counts;
  auto def = [](const char* name, int n) { return "#define " + std::string(name) + " " + std::to_string(n) + "\n"; };
  int dir = counts[0][0] + counts[0][1] + counts[0][2], point = counts[1][0] + counts[1][1] + counts[1][2],
      spot = counts[2][0] + counts[2][1] + counts[2][2];
  // NUM_DIR, NUM_POINT and NUM_SPOT are totals that include the shadowed lights. One soft
  // directional, one hard spot and two plain spots give NUM_DIR 1, NUM_SPOT 3, NUM_SPOT_HARD 1 and
  // NUM_LIGHTS 4. The #version line must come first, since kSceneFragment has none.
  std::string prefix = "#version 330 core\n" + def("NUM_LIGHTS", dir + point + spot) + def("NUM_DIR", dir) +
                       def("NUM_POINT", point) + def("NUM_SPOT", spot) + def("NUM_DIR_SOFT", counts[0][0]) +
                       def("NUM_DIR_HARD", counts[0][1]) + def("NUM_POINT_SOFT", counts[1][0]) +
                       def("NUM_POINT_HARD", counts[1][1]) + def("NUM_SPOT_SOFT", counts[2][0]) +
                       def("NUM_SPOT_HARD", counts[2][1]);
  if (v.flags & kSpecularBit) prefix += "#define SPECULAR 1\n";
  if (v.flags & kTexturedBit) prefix += "#define TEXTURED 1\n";
  if (v.gamma) prefix += "#define GAMMA 1\n";
  if (v.flags & kFoldedBit) prefix += "#define FOLDED 1\n";
  const bool skinned = (v.flags & kSkinnedBit) != 0;
  const std::string vertex =
      shaders::SceneVertexSource(skinned ? shaders::kSkinnedSceneVertexBody : shaders::kSceneVertexBody);
  auto start = std::chrono::steady_clock::now();
  auto p = std::make_unique<Program>();
  p->variant = v;
  p->id = gl::LinkProgram(vertex.c_str(), shaders::kSceneFragment, error, prefix);
  compileMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!p->id) return nullptr;
  ++compiled_;
  auto loc = [&](const char* n) { return glGetUniformLocation(p->id, n); };
  // Filled by position, so this order must follow the members of Uniforms. A uniform the linked
  // program does not use gets -1.
  p->u = {loc("uViewProj"),     loc("uBoxUV"),       loc("uTextures"),      loc("uShadowAtlas"),
          loc("uCameraPos"),    loc("uAmbient"),     loc("uFog"),           loc("uOutput"),
          loc("uLightPos"),     loc("uLightColor"),  loc("uLightDir"),      loc("uLightSpotScale"),
          loc("uShadowMatrix"), loc("uShadowTile"),  loc("uShadowDepth"),   loc("uShadowBias")};
  // The samplers' units never change (two sampler kinds on one unit would make every draw fail).
  glUseProgram(p->id);
  glUniform1i(p->u.textures, 0);
  glUniform1i(p->u.shadowAtlas, 2);
  // The program bound just above is not yet chosen for a draw, so Use() has to bind and record it.
  current_ = nullptr;
  p->frameUsed = frame;
  p->stamp = ++stamp_;
  programs_.push_back(std::move(p));
  return programs_.back().get();
}

// Binds the program for a group of objects and gives it the lights they run,
// in OrderForDraw's order, then the dark ones it runs besides.
void ScenePrograms::Use(uint32_t variant, const LightPack& lights, const FrameValues& fv) {
  DrawLights draw;
  OrderForDraw(lights, variant, draw);
  SceneVariant need;
  std::memcpy(need.counts, draw.counts, sizeof need.counts);
  need.flags = variant & kChoiceBits;
  need.gamma = fv.gamma;
  int n = draw.count;
  std::string error;
  Program* p = Find(need, fv.frame);
  if (!p) p = Compile(need, fv.frame, error);
  if (!p) {
    Log::Error("scene shader: " + error);
    SceneVariant unlit;
    unlit.flags = kTexturedBit;
    p = Find(unlit, fv.frame);
    if (!p) p = Compile(unlit, fv.frame, error);
    // The program found for the unlit variant may still have up to kSpareLights plain spot slots.
    // With n at 0 none of the draw's lights is copied, and those slots are sent as zeros.
    n = 0;
    if (!p) return;
  }
  if (p != current_) glUseProgram(p->id);
  current_ = p;
  const Uniforms& su = p->u;
  // Uniform values stay in the program between binds, so these are sent again only when the frame
  // number changes.
  if (p->frameSet != fv.frame) {
    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, fv.viewProj.Data());
    glUniform3f(su.cameraPos, fv.cameraPos.x, fv.cameraPos.y, fv.cameraPos.z);
    glUniform3f(su.ambient, fv.ambient.r, fv.ambient.g, fv.ambient.b);
    glUniform4f(su.fog, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
    glUniform3f(su.output, fv.invGamma, fv.exposure, fv.unlitScale);
    p->frameSet = fv.frame;
  }
  // Taken from the program rather than the draw: its spare slots must be overwritten, or they
  // would keep the lights of an earlier draw.
  const int slots = p->variant.Lights();
  if (slots == 0) return;
  // The dark lights after the draw's own: no colour, so they add nothing.
  constexpr int kMax = LightPack::kMaxLights;
  float pos[kMax][4] = {}, color[kMax][4] = {}, dir[kMax][4] = {}, spot[kMax] = {};
  float matrix[kMax][16], tile[kMax][4], depth[kMax][4], bias[kMax][4];
  int shadowed = 0;
  for (int k = 0; k < n; ++k) {
    int i = draw.index[k];
    std::memcpy(pos[k], lights.pos[i], sizeof pos[k]);
    std::memcpy(color[k], lights.color[i], sizeof color[k]);
    std::memcpy(dir[k], lights.dir[i], sizeof dir[k]);
    spot[k] = lights.spot[i];
    if (lights.shadow[i] == ShadowMode::None) continue;
    // Ends as one past the last shadowed light. With a plain directional light at 0 and a soft
    // spot at 1 it is 2, so entry 0 of the shadow arrays is sent unset, and the shader reads those
    // arrays only for lights in its soft and hard loops.
    shadowed = k + 1;
    std::memcpy(matrix[k], lights.shadowMatrix[i], sizeof matrix[k]);
    std::memcpy(tile[k], lights.shadowTile[i], sizeof tile[k]);
    std::memcpy(depth[k], lights.shadowDepth[i], sizeof depth[k]);
    std::memcpy(bias[k], lights.shadowBias[i], sizeof bias[k]);
  }
  glUniform4fv(su.lightPos, slots, &pos[0][0]);
  glUniform4fv(su.lightColor, slots, &color[0][0]);
  if (su.lightDir >= 0) glUniform4fv(su.lightDir, slots, &dir[0][0]);
  if (su.lightSpot >= 0) glUniform1fv(su.lightSpot, slots, spot);
  if (shadowed == 0) return;
  if (su.shadowMatrix >= 0) glUniformMatrix4fv(su.shadowMatrix, shadowed, GL_FALSE, &matrix[0][0]);
  if (su.shadowTile >= 0) glUniform4fv(su.shadowTile, shadowed, &tile[0][0]);
  if (su.shadowDepth >= 0) glUniform4fv(su.shadowDepth, shadowed, &depth[0][0]);
  if (su.shadowBias >= 0) glUniform4fv(su.shadowBias, shadowed, &bias[0][0]);
}

}  // namespace engine
