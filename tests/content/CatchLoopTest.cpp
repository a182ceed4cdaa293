// Chapter 1 is not a catch loop. Ridora starts, and is put back after every
// catch, at the far end of the yard (some 30 m of walking from "SpawnPoint");
// her patrol points lie outside the spawn bedroom, whose door she does not
// brush open walking down the corridor. So:
// - a player who stands still where the level starts is never found, with
//   the bedroom door shut or left open. Bound: no death at all in 600 s. Her
//   patrol points lie outside the room and no line of sight runs into it from
//   her rounds (SpawnRoomSightTest), so the only way to find him there is a
//   fault; measured 0 on seeds 1-10 in Classic with the door either way. The
//   old loop gave 40-72 deaths with the door shut (her remembered target was
//   the place of the catch, 6.5 m from where she started), and 7-10 with it
//   open while the living room's doorway stood across from the bedroom's (she
//   saw into the room through both from beside the living-room table);
// - after a catch elsewhere the player is put back far from her, and standing
//   still there is not caught again;
// - nor after a catch just outside the spawn room with its door left open:
//   she starts her round again instead of walking back to where she caught
//   the player, from where she saw them waiting in the room (a catch every
//   25 s). The same at the frame times of a slow window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Door.h"
#include "game/walkthrough/WalkthroughRun.h"
#include "tests/harness/Harness.h"

namespace {

using game::VariblesGlobal;

struct IdleCase {
  const char* mode;
  int seed;
};

class IdlePlayer : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdlePlayer, StandingStillAtTheSpawnPointFor600SecondsIsNotFound) {
  const IdleCase c = GetParam();
  game::WalkthroughRunResult r =
      game::RunHeadless({"--scene", "game", "--mode", c.mode, "--seed", std::to_string(c.seed), "--seconds", "600"});
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.scene, "game") << "a catch in Hard ends the run";
  EXPECT_EQ(r.deaths, 0) << "caught " << r.deaths << " times standing still in 600 s";
  EXPECT_GE(r.simSeconds, 599.0);
}

TEST_P(IdlePlayer, StandingStillAtTheSpawnPointWithTheDoorOpenFor600SecondsIsNotFound) {
  const IdleCase c = GetParam();
  harness::Harness h(static_cast<uint64_t>(c.seed));
  VariblesGlobal::GameMode = std::string(c.mode) == "hard" ? 2 : std::string(c.mode) == "easy" ? 3 : 1;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* door = h.Find("DoorBedroom");
  ASSERT_NE(door, nullptr);
  h.StepSeconds(15.0f);  // the opening is over
  door->GetComponent<game::Door>()->OpenClose();
  ASSERT_TRUE(door->GetComponent<game::Door>()->Open);
  while (h.world().time().time < 615.0f && h.world().activeSceneName() == "game") h.Step();
  EXPECT_EQ(h.world().activeSceneName(), "game") << "a catch in Hard ends the run";
  EXPECT_EQ(VariblesGlobal::Death, 0) << "caught " << VariblesGlobal::Death << " times standing still in 600 s";
}

INSTANTIATE_TEST_SUITE_P(Modes, IdlePlayer,
                         ::testing::Values(IdleCase{"classic", 1}, IdleCase{"classic", 2}, IdleCase{"easy", 3},
                                           IdleCase{"hard", 4}),
                         [](const ::testing::TestParamInfo<IdleCase>& p) {
                           return std::string(p.param.mode) + "_seed" + std::to_string(p.param.seed);
                         });

void PutPlayer(harness::Harness& h, engine::Vec3 at) {
  engine::GameObject* player = h.Find("FPSController");
  auto* cc = player->GetComponent<engine::CharacterController>();
  cc->SetEnabled(false);
  player->transform().SetPosition(at);
  cc->SetEnabled(true);
}

float Flat(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  d.y = 0;
  return d.Length();
}

TEST(CatchLoop, AfterACatchInTheLivingRoomThePlayerIsPutBackFarFromHerAndLeftAlone) {
  harness::Harness h(5);
  VariblesGlobal::GameMode = 1;
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(15.0f);  // the opening is over
  engine::GameObject* table = h.Find("table45");
  engine::GameObject* ridora = h.Find("GrandMA");
  engine::GameObject* spawn = h.Find("SpawnPoint");
  ASSERT_TRUE(table && ridora && spawn);
  // in her way: beside the table she heads for first
  PutPlayer(h, table->transform().position() + engine::Vec3{-1.2f, 0.98f, 0.0f});
  float caughtAt = -1;
  for (int frame = 0; frame < 60 * 120 && caughtAt < 0; ++frame) {
    h.Step();
    if (VariblesGlobal::Death == 1) caughtAt = h.world().time().time;
  }
  ASSERT_GE(caughtAt, 0) << "she did not come to the living room in 2 minutes";
  // the frame of the respawn
  EXPECT_LT(Flat(h.Find("FPSController")->transform().position(), spawn->transform().position()), 0.3f);
  EXPECT_GT(Flat(ridora->transform().position(), spawn->transform().position()), 25.0f)
      << "no head start: she is put back near the spawn point";
  // the player stands still where he was put back for the rest of ten minutes
  h.StepSeconds(600.0f - caughtAt);
  EXPECT_EQ(VariblesGlobal::Death, 1) << "caught again at the spawn point";
}

struct FrameCase {
  const char* name;
  float first;   // frame times, alternating
  float second;
};

class CatchAtTheOpenSpawnRoom : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CatchAtTheOpenSpawnRoom, ThePlayerWaitingAtTheSpawnPointIsNotCaughtAgain) {
  const FrameCase c = GetParam();
  harness::Harness h(5);
  VariblesGlobal::GameMode = 1;
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(15.0f);  // the opening is over
  h.Tap("DoorBedroom");
  h.StepSeconds(2.0f);
  ASSERT_EQ(VariblesGlobal::Death, 0);
  const engine::Vec3 outside{-86.95f, 0.98f, -90.3f};  // in the corridor, outside the open door
  PutPlayer(h, outside);
  // a noise there calls her: she walks to it and finds him (her rounds no longer look into the
  // corridor's west end from the living room)
  game::HumanMa::PositionGo = outside;
  int frame = 0;
  auto step = [&] {
    h.SetFrameTime(frame++ % 2 ? c.second : c.first);
    h.Step();
  };
  while (VariblesGlobal::Death == 0 && h.world().time().time < 90.0f) step();
  ASSERT_EQ(VariblesGlobal::Death, 1) << "she did not come down the corridor";
  const float caughtAt = h.world().time().time;
  while (h.world().time().time < caughtAt + 60.0f) step();
  EXPECT_EQ(VariblesGlobal::Death, 1) << "caught again waiting at the spawn point behind the open door";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CatchAtTheOpenSpawnRoom,
                         ::testing::Values(FrameCase{"at60fps", 1.0f / 60, 1.0f / 60},
                                           FrameCase{"at20fps", 0.05f, 0.05f},
                                           FrameCase{"unevenFrames", 0.03f, 0.09f}),
                         [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

}  // namespace
