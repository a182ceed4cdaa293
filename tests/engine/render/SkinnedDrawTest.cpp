// The GPU's skinning against the CPU reference: the skinned vertex stage,
// fed the uploaded mesh and a pose's uniforms, must put every vertex where
// SkinPositions does; and the scene and shadow passes must draw the pose.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "OffscreenFixture.h"
#include "SceneBuilder.h"
#include "engine/anim/SculptedBody.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Animator.h"
#include "engine/core/ProcessState.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/SceneTextures.h"
#include "engine/render/SkinnedDraw.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedShaders.h"

using namespace engine;

namespace {

// The offscreen target is built with this size, and Difference walks exactly these rows and
// columns, so both must go on using the same two constants.
constexpr int kW = 200, kH = 260;

// The vertex stage test makes raw GL calls and needs a current context, so it runs on this fixture
// too, though it never renders to target_.
class SkinnedDrawTest : public OffscreenTest<kW, kH> {
 protected:
};

// The skinned vertex stage linked to capture its world positions.
unsigned CaptureProgram(std::string& error) {
  // A failed compile appends its log to `error` and still returns the shader. The failure then
  // shows at the link, which cannot succeed with an uncompiled shader.
  auto compile = [&error](GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      error += log;
    }
    return s;
  };
  GLuint p = glCreateProgram();
  const std::string source = shaders::SceneVertexSource(shaders::kSkinnedSceneVertexBody);
  glAttachShader(p, compile(GL_VERTEX_SHADER, source.c_str()));
  // This stage only completes the program: GpuSkinned discards rasterization, so its colour goes
  // nowhere.
  glAttachShader(p, compile(GL_FRAGMENT_SHADER, "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"));
  const char* captured[] = {"vWorldPos"};
  // The choice of captured outputs takes effect at the next link, so this has to come before
  // glLinkProgram.
  glTransformFeedbackVaryings(p, 1, captured, GL_INTERLEAVED_ATTRIBS);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  // Zero stands for failure. GpuSkinned reports it with the compile log and returns no positions.
  return ok ? p : 0;
}

// Runs the mesh's vertices through the skinned vertex stage placed by `model`.
std::vector<Vec3> GpuSkinned(const std::shared_ptr<const MeshData>& mesh, const SkinPose& pose, const Mat4& model) {
  std::string error;
  GLuint program = CaptureProgram(error);
  EXPECT_NE(program, 0u) << error;
  if (!program) return {};
  SceneTextures textures;
  EXPECT_TRUE(textures.Make(error)) << error;
  GpuMeshCache meshes;
  GpuMesh* m = meshes.Upload(mesh, 1);
  EXPECT_NE(m, nullptr);
  if (!m) return {};
  // A mesh without its skin buffer would give the vertex stage no bones or weights of its own, and
  // the comparison would be meaningless.
  EXPECT_NE(m->skinVbo, 0u);
  // One instance carries the placement: the model matrix and a white colour.
  Instance instance{};
  std::memcpy(instance.model, model.Data(), sizeof instance.model);
  std::fill(instance.color, instance.color + 4, 1.0f);
  GLuint instances = 0, captured = 0;
  glGenBuffers(1, &instances);
  glBindVertexArray(m->vao);
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, and
  // stores it in the bound vertex array. Both binds must therefore come before the loops below.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  glBufferData(GL_ARRAY_BUFFER, sizeof instance, &instance, GL_STATIC_DRAW);
  // A matrix attribute takes four consecutive locations, one per column. Column 2, for example, is
  // location 5 and starts 2 * 4 * 4 = 32 bytes into `model`.
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, model) + col * 4 * sizeof(float)));
  // Locations 7 to 9 all read the same four ones, which keeps every instance attribute inside the
  // small buffer.
  for (GLuint a = 7; a <= 9; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
  glUseProgram(program);
  // glUniform calls act on the program in use, hence glUseProgram first. The capture takes
  // vWorldPos, so the view can be the identity.
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, Mat4::Identity().Data());
  SkinDraw draw;
  // PackSkin fills `draw` from the pose and the textures, and ApplySkin then hands it to the
  // program. Both must be done before the draw call.
  PackSkin(pose, textures, draw);
  ApplySkin(program, draw);
  size_t n = mesh->positions.size();
  glGenBuffers(1, &captured);
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, captured);
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vec3)), nullptr, GL_STATIC_READ);
  // Binding point 0 receives the single interleaved stream, one tightly packed Vec3 per vertex,
  // which is what the buffer was sized for.
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, captured);
  glEnable(GL_RASTERIZER_DISCARD);
  // Unindexed points record each vertex once and in buffer order, so result v belongs to
  // mesh->positions[v]. Indexed triangles would record a shared vertex once per corner. The mode
  // given here must match the primitive drawn.
  glBeginTransformFeedback(GL_POINTS);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(n));
  glEndTransformFeedback();
  glDisable(GL_RASTERIZER_DISCARD);
  std::vector<Vec3> out(n);
  // This read waits until the GPU has finished writing the captured positions, so no separate
  // fence is needed.
  glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(Vec3)), out.data());
  glBindVertexArray(0);
  glDeleteBuffers(1, &instances);
  glDeleteBuffers(1, &captured);
  glDeleteProgram(program);
  return out;
}

// The world gets its content loader before Instantiate asks for a resource by name. An Animator is
// added only when the resource brings none, so callers can set animation flags at once. The result
// is null if nothing was instantiated, which the tests assert on.
GameObject* Figure(World& w, const char* resource, Vec3 at, float yaw) {
  w.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = w.Instantiate(resource);
  if (!o) return nullptr;
  o->transform().SetPosition(at);
  o->transform().SetRotation(Quat::Euler(0, yaw, 0));
  if (!o->GetComponent<Animator>()) o->AddComponent<Animator>();
  return o;
}

// The figure stands off the origin and turned, so a model matrix that is ignored or applied
// wrongly shows up as a distance. Forty steps of 1/60 s carry the attack two thirds of a second
// in, well away from the rest pose.
TEST_F(SkinnedDrawTest, TheVertexStageMovesEveryVertexWhereTheCpuReferenceDoes) {
  World w(3);
  GameObject* o = Figure(w, "Characters/Ridora", {0.5f, 0.0f, -1.0f}, 30.0f);
  ASSERT_NE(o, nullptr);
  o->GetComponent<Animator>()->SetBool("attack", true);
  for (int i = 0; i < 40; ++i) w.Step(1.0f / 60);
  auto* body = o->GetComponent<SculptedBody>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->pose(), nullptr);
  ASSERT_FALSE(body->renderers().empty());
  for (MeshRenderer* r : body->renderers()) {
    SCOPED_TRACE(r->gameObject().name());
    auto mesh = r->sharedMesh();
    std::vector<Vec3> cpu = SkinPositions(*mesh, body->pose()->bones);
    std::vector<Vec3> gpu = GpuSkinned(mesh, *body->pose(), r->localToWorld());
    // GpuSkinned returns an empty list when its setup fails. Stopping here keeps the loop below
    // from indexing into it.
    ASSERT_EQ(gpu.size(), cpu.size());
    float worst = 0, moved = 0;
    for (size_t v = 0; v < cpu.size(); ++v) {
      // SkinPositions answers in the mesh's own space while the GPU captured world positions, so
      // the reference is placed by the same matrix before the two are compared.
      Vec3 expected = r->localToWorld().MultiplyPoint(cpu[v]);
      worst = std::max(worst, Distance(gpu[v], expected));
      moved = std::max(moved, Distance(cpu[v], mesh->positions[v]));
    }
    EXPECT_LT(worst, 1e-4f);
    // If the bones were still at rest, both sides would agree even with skinning left out. Only
    // the first renderer has to show real movement, since other parts may hardly move in this
    // pose.
    if (r == body->renderers().front()) {
      EXPECT_GT(moved, 0.2f) << "the attack moved nothing: the test shows nothing";
    }
  }
}

// Rows and columns where two pictures differ, and how many pixels.
struct Changed {
  // The range starts inverted so that the first differing row sets both ends. With no difference,
  // count is 0 and height() is -1 - 260 + 1 = -260, so check that something changed before relying
  // on a small height.
  int top = kH, bottom = -1, count = 0;
  int height() const { return bottom - top + 1; }
};
Changed Difference(const Picture& a, const Picture& b) {
  Changed c;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color p = a.At(x, y), q = b.At(x, y);
      // The three channel differences are summed and alpha is ignored. Differences of 0.01, 0.01
      // and 0.005 add up to 0.025 and count as equal, which leaves room for rounding noise.
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 0.03f) continue;
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
      ++c.count;
    }
  return c;
}

// Pictures are written only when the environment variable names a folder; "figure_standing"
// becomes skinned_figure_standing.png there. The write's outcome does not affect the test.
void Dump(const Picture& p, const std::string& name) {
  if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
    std::string error;
    p.WritePng(std::string(dump) + "/skinned_" + name + ".png", error);
  }
}

// A floor, a low sun from +x (casting hard shadows towards -x when asked), and Ridora at the origin.
GameObject* SunnyStage(World& w, Vec3 eye, Vec3 lookAt, bool shadows) {
  rendertest::AddCamera(w, "Main Camera", eye, lookAt, 0);
  rendertest::AddMesh(w, "Floor", "plane", {0, 0, 0}, {1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
  Light* sun = rendertest::AddLight(w, "Sun", LightType::Directional, {4, 3.4f, 0}, {0, 0, 0}, {1, 1, 1, 1}, 1.0f, 0);
  sun->shadows = shadows ? "hard" : "none";
  return Figure(w, "Characters/Ridora", {0, 0, 0}, 0.0f);
}

// All three show the same view. `empty` is the baseline from which the other two are told apart.
struct Shots {
  Picture standing, fallen, empty;
};

// Standing, then fallen in "die", then gone: the picture (of her or of her
// shadow) changes between the first two only if the pass draws the bones' pose.
Shots StandingFallenEmpty(World& w, GameObject* o, OffscreenRenderer& target, const std::string& what) {
  Shots s;
  for (int i = 0; i < 3; ++i) w.Step(1.0f / 60);
  s.standing = target.Render(w);
  o->GetComponent<Animator>()->SetBool("die", true);
  for (int i = 0; i < 40; ++i) w.Step(1.0f / 60);
  s.fallen = target.Render(w);
  // Deactivating the figure leaves camera, floor and sun as they were, so whatever differs from
  // this last picture comes from her or her shadow.
  o->SetActive(false);
  w.Step(1.0f / 60);
  s.empty = target.Render(w);
  Dump(s.standing, what + "_standing");
  Dump(s.fallen, what + "_fallen");
  return s;
}

// Shadows are off, so only the figure's own pixels differ from the empty stage. Standing, she must
// span more than 260 / 3 = 86 rows; fallen, less than 60% of her standing height, for example
// under 90 rows against 150.
TEST_F(SkinnedDrawTest, TheScenePassDrawsTheBonesPose) {
  World w(3);
  GameObject* o = SunnyStage(w, {-3.8f, 1.0f, 0}, {0, 0.9f, 0}, false);
  ASSERT_NE(o, nullptr);
  Shots s = StandingFallenEmpty(w, o, *target_, "figure");
  Changed standing = Difference(s.standing, s.empty), fallen = Difference(s.fallen, s.empty);
  ASSERT_GT(standing.height(), kH / 3) << "she is not in the picture";
  // Without this check a figure that vanished would pass the height comparison below, as its
  // height would be negative.
  ASSERT_GT(fallen.count, 0) << "fallen, she is not in the picture";
  EXPECT_LT(fallen.height(), standing.height() * 0.6f);
}

// Seen from the sun's side, the figure is much brighter with the sun on:
// the skinned vertex stage hands the scene's lights their share of it.
TEST_F(SkinnedDrawTest, TheScenePassLightsTheFigure) {
  World w(3);
  GameObject* o = SunnyStage(w, {3.8f, 1.0f, 0}, {0, 0.9f, 0}, false);
  ASSERT_NE(o, nullptr);
  for (int i = 0; i < 3; ++i) w.Step(1.0f / 60);
  Picture lit = target_->Render(w);
  // The world is not stepped between the two renders, so the pose is the same and only the light
  // differs.
  w.Find("Sun")->GetComponent<Light>()->SetEnabled(false);
  Picture dark = target_->Render(w);
  Color a = lit.Average(kW / 2 - 6, kH / 2 - 6, 12, 12), b = dark.Average(kW / 2 - 6, kH / 2 - 6, 12, 12);
  // The added 0.1 demands a real gain even when the dark picture is black. A dark sum of 0.3 needs
  // a lit sum above 0.55.
  EXPECT_GT(a.r + a.g + a.b, 1.5f * (b.r + b.g + b.b) + 0.1f);
}

TEST_F(SkinnedDrawTest, TheShadowPassDrawsTheBonesPose) {
  // Only the floor where her shadow falls is in view: standing, her shadow
  // reaches far across it; fallen, hardly at all.
  World w(3);
  // The eye is 0.01 off the point straight above its target, which keeps the view direction from
  // being exactly vertical, where a look-at has no definite sideways axis.
  GameObject* o = SunnyStage(w, {-2.4f, 2.5f, 0.01f}, {-2.4f, 0, 0}, true);
  ASSERT_NE(o, nullptr);
  Shots s = StandingFallenEmpty(w, o, *target_, "shadow");
  Changed standing = Difference(s.standing, s.empty), fallen = Difference(s.fallen, s.empty);
  // The limit is 200 * 260 / 50 = 1040 pixels, 2% of the picture. The fallen shadow has no lower
  // limit, as it may lie wholly out of view.
  ASSERT_GT(standing.count, kW * kH / 50) << "no shadow of her standing";
  EXPECT_LT(fallen.count, standing.count / 3);
}

// The world holds just a camera and the figure, so the triangle counts come from the figure alone.
// It is moved along the camera's line of sight to 2 units beyond farDistance, then stepped and
// rendered again.
TEST_F(SkinnedDrawTest, AFarFigureIsDrawnWithItsCoarseMesh) {
  World w(3);
  rendertest::AddCamera(w, "Main Camera", {0, 1.2f, 0}, {0, 1.0f, 10.0f}, 0);
  GameObject* o = Figure(w, "Characters/Grandpa", {0, 0, 2.5f}, 180.0f);
  ASSERT_NE(o, nullptr);
  auto* body = o->GetComponent<SculptedBody>();
  ASSERT_NE(body, nullptr);
  w.Step(1.0f / 60);
  ASSERT_NE(body->figure(), nullptr);
  target_->Render(w);
  // The count is copied now because the second render replaces the statistics.
  long nearTriangles = target_->renderer().stats().triangles;
  o->transform().SetPosition({0, 0, body->farDistance + 2.0f});
  w.Step(1.0f / 60);
  target_->Render(w);
  long farTriangles = target_->renderer().stats().triangles;
  EXPECT_GE(nearTriangles, static_cast<long>(body->figure()->surface.triangleCount()));
  EXPECT_LE(farTriangles, static_cast<long>(body->figure()->farSurface.triangleCount()));
  EXPECT_GT(farTriangles, 0) << "the far figure is still drawn";
}

}  // namespace
