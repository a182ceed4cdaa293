// The player's per-frame cost in the playground: the hand, the look and the
// body controller with its ground cast and character move.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/state/VariblesGlobal.h"

namespace {

std::unique_ptr<engine::World> Playground() {
  auto world = std::make_unique<engine::World>(7);
  world->SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world->LoadSceneNow("playground");
  for (int i = 0; i < 30; ++i) world->Step(1.0f / 60.0f);
  return world;
}

// One frame with the player standing still and an empty hand.
void BM_PlayerIdleFrame(benchmark::State& state) {
  auto world = Playground();
  for (auto _ : state) world->Step(1.0f / 60.0f);
}
BENCHMARK(BM_PlayerIdleFrame)->Unit(benchmark::kMicrosecond);

// One frame walking in circles with the stun gun in the hand (the hand's
// per-frame lookups of the counter text).
void BM_PlayerWalkingArmedFrame(benchmark::State& state) {
  auto world = Playground();
  game::VariblesGlobal::SelectObject = "Pistol";
  game::VariblesGlobal::PositionUP = true;
  auto& input = world->GetSystem<engine::InputSystem>();
  input.SetGamepadConnected(true);
  input.SetLeftStick({0.3f, 1.0f});
  for (auto _ : state) world->Step(1.0f / 60.0f);
  game::VariblesGlobal::ResetToStartValues();
}
BENCHMARK(BM_PlayerWalkingArmedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
