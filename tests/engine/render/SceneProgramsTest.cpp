// The scene shader's variants: which compiled one may draw what, how few are
// held, and that a scene's variants are made before its first picture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/FrameValues.h"
#include "engine/render/GlWindow.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/LightPacking.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ScenePrograms.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/SceneBuilder.h"

using namespace engine;
using namespace rendertest;

namespace {

// counts[kind][shadow] written as "dir soft, hard, none / point ... / spot ...".
SceneVariant Variant(std::initializer_list<int> counts, uint32_t flags = 0, bool gamma = false) {
  SceneVariant v;
  int i = 0;
  for (int c : counts) {
    v.counts[i / 3][i % 3] = c;
    ++i;
  }
  v.flags = flags;
  v.gamma = gamma;
  return v;
}

struct CoverCase {
  const char* name;
  SceneVariant held, need;
  bool covers;
};

class VariantCovers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(VariantCovers, OnlyWhereThePictureIsTheSame) {
  const CoverCase& c = GetParam();
  EXPECT_EQ(c.held.Covers(c.need), c.covers);
}

const SceneVariant kNeed = Variant({1, 0, 0, 0, 1, 0, 0, 0, 3}, kTexturedBit);

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantCovers,
    ::testing::Values(
        CoverCase{"Itself", kNeed, kNeed, true},
        CoverCase{"MorePlainSpotLights", Variant({1, 0, 0, 0, 1, 0, 0, 0, 5}, kTexturedBit), kNeed, true},
        CoverCase{"FewerPlainSpotLights", Variant({1, 0, 0, 0, 1, 0, 0, 0, 2}, kTexturedBit), kNeed, false},
        CoverCase{"AnotherShadowedLight", Variant({1, 0, 0, 0, 2, 0, 0, 0, 3}, kTexturedBit), kNeed, false},
        CoverCase{"HardForSoft", Variant({0, 1, 0, 0, 1, 0, 0, 0, 3}, kTexturedBit), kNeed, false},
        CoverCase{"MorePlainDirectional", Variant({1, 0, 1, 0, 1, 0, 0, 0, 3}, kTexturedBit), kNeed, false},
        CoverCase{"ShineAndFadingBesides",
                  Variant({1, 0, 0, 0, 1, 0, 0, 0, 3}, kTexturedBit | kSpecularBit | kFoldedBit), kNeed, true},
        CoverCase{"WithoutTheTexture", Variant({1, 0, 0, 0, 1, 0, 0, 0, 3}), kNeed, false},
        CoverCase{"SkinnedStage", Variant({1, 0, 0, 0, 1, 0, 0, 0, 3}, kTexturedBit | kSkinnedBit), kNeed, false},
        CoverCase{"OtherCurve", Variant({1, 0, 0, 0, 1, 0, 0, 0, 3}, kTexturedBit, true), kNeed, false}),
    [](const ::testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

TEST(SceneProgramsCover, JoinsNearCountsOfTheSameLightsAndKeepsTheMostWanted) {
  constexpr int kSpare = ScenePrograms::kSpareLights;
  auto plainSpots = [](int n, uint32_t flags = 0) { return Variant({1, 0, 0, 0, 0, 0, 0, 0, n}, flags); };
  const SceneVariant most = plainSpots(kSpare + 2);
  const SceneVariant oneFewerShiny = plainSpots(kSpare + 1, kSpecularBit);
  const SceneVariant textured = plainSpots(2, kTexturedBit);
  const SceneVariant tooFew = plainSpots(1);  // kSpare + 1 fewer: a variant of its own
  const SceneVariant shadowedPoint = Variant({1, 0, 0, 1, 0, 0, 0, 0, 4});
  const SceneVariant skinned = plainSpots(4, kSkinnedBit);
  std::vector<SceneVariant> out = ScenePrograms::Cover(
      {{2, most}, {1, oneFewerShiny}, {1, textured}, {9, tooFew}, {5, shadowedPoint}, {1, skinned}}, 10);
  ASSERT_EQ(out.size(), 4u);
  // Least wanted first: the skinned one (1), the joined three (4), the shadowed point (5), the one light (9).
  EXPECT_EQ(out[0], skinned);
  EXPECT_EQ(out[1], plainSpots(kSpare + 2, kSpecularBit | kTexturedBit));
  EXPECT_EQ(out[2], shadowedPoint);
  EXPECT_EQ(out[3], tooFew);
  for (const SceneVariant& v : {most, oneFewerShiny, textured}) EXPECT_TRUE(out[1].Covers(v));

  std::vector<SceneVariant> two = ScenePrograms::Cover({{2, most}, {9, tooFew}, {5, shadowedPoint}, {1, skinned}}, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], shadowedPoint);
  EXPECT_EQ(two[1], tooFew);
}

using SceneProgramsTest = OffscreenTest<96, 72>;

// A pack of plain spot lights (what Use needs to order a draw's lights).
LightPack PlainLights(int n) {
  LightPack pack{};
  pack.count = n;
  for (int i = 0; i < n; ++i) {
    pack.kind[i] = LightType::Spot;
    pack.shadow[i] = ShadowMode::None;
    pack.reach[i][3] = 5;
    pack.dir[i][3] = -1;
    pack.spot[i] = 1;
  }
  return pack;
}

TEST_F(SceneProgramsTest, HoldsAFewOnlyAndNeverOneTheFrameUses) {
  target_->window().MakeCurrent();
  ScenePrograms programs;
  std::string error;
  ASSERT_TRUE(programs.Init(error)) << error;
  const LightPack pack = PlainLights(16);
  FrameValues fv;
  // None covers another: light counts too far apart, one choice each, either
  // vertex stage and either curve (48 in all).
  constexpr int kApart = ScenePrograms::kSpareLights + 1;
  static_assert(3 * kApart <= LightPack::kMaxLights && ScenePrograms::kKept + 8 <= 48);
  const uint32_t choices[3] = {kSpecularBit, kTexturedBit, kFoldedBit};
  auto use = [&](int k) {
    int lights = kApart * (k % 4);
    fv.gamma = (k / 24) % 2 == 1;
    programs.Use(((1u << lights) - 1u) | choices[k / 4 % 3] | ((k / 12) % 2 ? kSkinnedBit : 0u), pack, fv);
  };
  const int many = ScenePrograms::kKept + 7;
  fv.frame = 1;
  for (int k = 0; k < many; ++k) use(k);
  EXPECT_GE(programs.held(), many) << "a frame's variants all stay for its draws";
  int compiled = programs.compiled();
  fv.frame = 2;
  use(many);
  EXPECT_EQ(programs.compiled(), compiled + 1);
  EXPECT_LE(programs.held(), ScenePrograms::kKept) << "the next frame lets the ones unused longest go";
  // The latest ones are still there; the first, let go, is compiled again.
  use(many - 1);
  EXPECT_EQ(programs.compiled(), compiled + 1);
  use(0);
  EXPECT_EQ(programs.compiled(), compiled + 2);
  EXPECT_NE(programs.program(), 0u);
}

TEST_F(SceneProgramsTest, ADrawTakesAHeldVariantWithAFewDarkLightsMore) {
  target_->window().MakeCurrent();
  ScenePrograms programs;
  std::string error;
  ASSERT_TRUE(programs.Init(error)) << error;
  const LightPack pack = PlainLights(16);
  FrameValues fv;
  fv.frame = 1;
  constexpr int kSpare = ScenePrograms::kSpareLights;
  auto lights = [](int n) { return (1u << n) - 1u; };
  programs.Use(lights(kSpare + 2) | kTexturedBit, pack, fv);
  int compiled = programs.compiled();
  programs.Use(lights(2), pack, fv);  // runs kSpare dark
  EXPECT_EQ(programs.compiled(), compiled);
  programs.Use(lights(1), pack, fv);  // too many dark lights: a variant of its own
  EXPECT_EQ(programs.compiled(), compiled + 1);
}

// One room with three lamps over a grey floor, seen from above, and far off
// (out of sight) a textured, shiny floor under five lamps: in light counts
// and choices the far floor's variant covers the near one's, so both are
// drawn by one program running two lamps dark, with no texture and no shine.
void BuildTwoRooms(World& w, bool farRoom) {
  AddCamera(w, "Main Camera", {0, 6, -0.5f}, {0, 0, 0}, 0);
  AddMesh(w, "Floor", "plane", {0, 0, 0}, {0.6f, 1, 0.6f}, {0.6f, 0.6f, 0.6f, 1});
  const Color warm{1.0f, 0.8f, 0.6f, 1}, cold{0.5f, 0.7f, 1.0f, 1}, green{0.4f, 1.0f, 0.4f, 1};
  AddLight(w, "LampA", LightType::Point, {-1.5f, 2, 0}, {-1.5f, 2, 0}, warm, 1.2f, 6);
  AddLight(w, "LampB", LightType::Point, {1.5f, 2, 1}, {1.5f, 2, 1}, cold, 1.2f, 6);
  AddLight(w, "LampC", LightType::Point, {0, 2, -1.5f}, {0, 2, -1.5f}, green, 1.0f, 6);
  if (!farRoom) return;
  MeshRenderer* far = AddMesh(w, "FarFloor", "plane", {60, 0, 0}, {0.6f, 1, 0.6f}, {0.8f, 0.8f, 0.8f, 1});
  far->material.texture = ProceduralTextureNames().front();
  far->material.specular = 0.8f;
  for (int i = 0; i < 5; ++i)
    AddLight(w, "FarLamp" + std::to_string(i), LightType::Point, {58.0f + float(i), 2, 0}, {58.0f + float(i), 2, 0},
             warm, 1.0f, 6);
}

TEST_F(SceneProgramsTest, APictureDrawnWithACoveringVariantIsTheSame) {
  auto draw = [](bool farRoom, int& compiled) {
    std::string error;
    auto target = OffscreenRenderer::Create(96, 72, error);
    EXPECT_NE(target, nullptr) << error;
    if (!target) return Picture{};
    World w(1);
    BuildTwoRooms(w, farRoom);
    Picture shot = target->Render(w);
    if (farRoom) {  // the one variant draws the far room too
      GameObject* camera = w.Find("Main Camera");
      camera->transform().SetPosition({60, 6, -0.5f});
      camera->transform().LookAt({60, 0, 0});
      target->Draw(w);
    }
    compiled = target->renderer().stats().programsCompiled;
    return shot;
  };
  int alone = 0, withFarRoom = 0;
  Picture exact = draw(false, alone);
  Picture covered = draw(true, withFarRoom);
  ASSERT_FALSE(exact.rgba.empty());
  ASSERT_EQ(exact.rgba.size(), covered.rgba.size());
  EXPECT_EQ(withFarRoom, alone) << "the far room's variant also draws the near floor";
  EXPECT_EQ(MeanDifference(exact, covered), 0.0);
  EXPECT_TRUE(exact.rgba == covered.rgba);
}

TEST_F(SceneProgramsTest, TheScenesVariantsAreMadeBeforeItsFirstPictureNotWhileLookingRound) {
  World w(1);
  BuildTwoRooms(w, true);
  GraphicsOptions::Current().shadows = ShadowQuality::High;
  w.Find("LampA")->GetComponent<Light>()->SetShadowMode(ShadowMode::Soft);
  target_->Draw(w);
  const int first = target_->renderer().stats().programsCompiled;
  GameObject* camera = w.Find("Main Camera");
  // Round both rooms, looking every way.
  for (Vec3 at : {Vec3{0, 1.6f, 0}, Vec3{-1.5f, 1.6f, 0}, Vec3{60, 1.6f, 0}, Vec3{58, 1.6f, 1}})
    for (Vec3 look : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, -1, -1}}) {
      camera->transform().SetPosition(at);
      camera->transform().LookAt(at + look);
      target_->Draw(w);
    }
  EXPECT_EQ(target_->renderer().stats().programsCompiled, first);
}

TEST_F(SceneProgramsTest, AnotherPictureSettingDuringPlayMakesItsVariantsAsTheyComeNotAllAtOnce) {
  std::string error;
  auto target = OffscreenRenderer::Create(96, 72, error);
  ASSERT_NE(target, nullptr) << error;
  World w(1);
  BuildTwoRooms(w, true);
  for (const char* lamp : {"LampA", "FarLamp0"}) w.Find(lamp)->GetComponent<Light>()->SetShadowMode(ShadowMode::Soft);
  GraphicsOptions::Current().shadows = ShadowQuality::Off;
  target->Draw(w);
  const int first = target->renderer().stats().programsCompiled;
  GraphicsOptions::Current().shadows = ShadowQuality::High;
  target->Draw(w);  // the near floor only, now with a shadowed lamp (the far one waits until it is seen)
  EXPECT_EQ(target->renderer().stats().programsCompiled, first + 1);
}

}  // namespace
