/*
 * Plays the badend scene to its death panel in both endings and checks the order and timing of the
 * phases. BadEndNumber picks the ending and must be set before the scene loads: with 0 the part
 * under CameraGranny stays, with 1 the part under CameraGrandpa, and the other removes itself by
 * the first frame. The dogs follow the shared flag BadEndDog1, which Grandpa's drive raises when
 * its phase 8 begins.
 */
#include <gtest/gtest.h>

#include "engine/audio/Footsteps.h"
#include "engine/core/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/chapter1dog2.h"
#include "game/opponents/chapter1grandpa1.h"
#include "game/opponents/chapter1granny1.h"
#include "game/opponents/chapter1granny1granny.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;
using game::VariblesGlobal;

// Steps until the death panel shows; the time it took, or -1 within `limit`.
float SecondsToDeathPanel(harness::Harness& h, float limit) {
  // The result counts from this call, so the tests compare the world clock separately when they
  // need the time since the scene began.
  const float start = h.world().time().time;
  while (h.world().time().time - start < limit) {
    h.Step();
    if (h.Find("mPanelDead")) return h.world().time().time - start;
  }
  return -1.0f;
}

TEST(BadEnd, RidorasEndingKeepsOnlyHerPartAndEndsInHerKickAndTheDeathPanel) {
  VariblesGlobal::BadEndNumber = 0;
  // Starting from 1 makes the 0 checked below proof of a reset.
  VariblesGlobal::BadEndDog1 = 1;  // left over from an earlier run
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("badend"));
  h.Step();
  EXPECT_EQ(h.Find("CameraGrandpa"), nullptr) << "Grandpa's drive removed itself";
  EXPECT_EQ(h.Find("GrandpaFigure"), nullptr);
  ASSERT_NE(h.Find("CameraGranny"), nullptr);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 0) << "Grandpa's drive reset the dogs before leaving";

  const Vec3 cameraStart = h.Find("CameraGranny")->transform().position();
  const Vec3 dogStart = h.Find("BadEndDog2")->transform().position();
  h.StepSeconds(5.0f);
  EXPECT_GT(h.Find("CameraGranny")->transform().position().x, cameraStart.x + 9.0f) << "the camera drifts along +x";
  // The drag is heard as steps that follow the ~10 m travelled (0.8 m a step), not as a loop.
  const auto* steps = h.Get<engine::Footsteps>("CameraGranny");
  ASSERT_NE(steps, nullptr);
  // 10 m at 0.8 m a step is about 12 steps; the range of 9 to 16 leaves room for the start and for
  // uneven speed.
  EXPECT_GE(steps->stepsPlayed(), 9);
  EXPECT_LE(steps->stepsPlayed(), 16);
  h.StepSeconds(13.0f);  // past the silencing of the drag (17 s in)
  // Taken about 18 s in, one second after the silencing, and compared again once the panel shows.
  const int silenced = steps->stepsPlayed();

  const float t = SecondsToDeathPanel(h, 20.0f);
  ASSERT_GT(t, 0.0f) << "the death panel shows";
  // Each phase ends in the frame its time runs out, so up to a frame late.
  const float frame = h.frameTime();
  EXPECT_GE(h.world().time().time, 22.34f) << "at the start of the last phase";
  // The overruns of the phases add up, so the upper limit allows 13 frames. At 60 frames a second
  // that is about 0.22 s.
  EXPECT_LE(h.world().time().time, 22.34f + 13 * frame) << t;
  EXPECT_EQ(h.Find("mPanelDead")->transform().parent(), &h.Find("Canvas")->transform());
  EXPECT_EQ(steps->stepsPlayed(), silenced) << "no steps once the drag is silenced, though the camera still moves";
  EXPECT_TRUE(h.Find("GrannyFigure")->GetComponent<engine::Animator>()->GetBool("attack"));
  EXPECT_EQ(h.Get<game::chapter1granny1>("CameraGranny")->StateLook, 12);
  EXPECT_LT(engine::Distance(h.Find("BadEndDog2")->transform().position(), dogStart), 0.05f)
      << "the dogs never move in Ridora's ending";
  h.StepSeconds(1.1f);
  // The panel shows during phase 12, which runs on for about a second before phase 13.
  EXPECT_EQ(h.Get<game::chapter1granny1>("CameraGranny")->StateLook, 13);
}

TEST(BadEnd, GrandpasEndingReleasesTheDogsWhoseLeaderEndsIt) {
  VariblesGlobal::BadEndNumber = 1;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("badend"));
  h.Step();
  EXPECT_EQ(h.Find("CameraGranny"), nullptr);
  EXPECT_EQ(h.Find("GrannyFigure"), nullptr);
  auto* drive = h.Get<game::chapter1grandpa1>("CameraGrandpa");
  ASSERT_NE(drive, nullptr);

  // Just short of the 15 s mark; the 0.4 s stepped below carries the scene past it to about 15.2
  // s, so the two checks enclose the release of the dogs.
  h.StepSeconds(14.8f);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 0) << "the dogs wait for phase 8";
  EXPECT_EQ(h.Get<game::chapter1dog2>("BadEndDog2")->Action, 0);
  h.StepSeconds(0.4f);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 1);
  EXPECT_EQ(h.Get<game::chapter1dog2>("BadEndDog2")->Action, 2) << "running to GrandPa1";

  const float t = SecondsToDeathPanel(h, 10.0f);
  ASSERT_GT(t, 0.0f);
  // Phase 8 begins after 15 s; then 5 s to the lunge and 0.7 s to the end.
  const float frame = h.frameTime();
  // 15 s + 5 s + 0.7 s make 20.7 s, and the limit below allows up to 11 frames of accumulated
  // overrun.
  EXPECT_GE(h.world().time().time, 20.7f) << t;
  EXPECT_LE(h.world().time().time, 20.7f + 11 * frame);
  auto* lead = h.Get<game::chapter1dog2>("BadEndDog2");
  // Action has gone from 0 (waiting) through 2 (running) to 4, the lunge, which has its own speed
  // of 11.
  EXPECT_EQ(lead->Action, 4);
  EXPECT_FLOAT_EQ(lead->navMeshAgent->speed, 11.0f);
  EXPECT_TRUE(h.Find("BadEndDog2")->GetComponent<engine::Animator>()->GetBool("isAttacking"));
}

// The time left over from a long frame must not skip a phase, since whatever a phase sets going
// would then be lost.
TEST(BadEnd, ALongFrameAdvancesOnlyOnePhase) {
  VariblesGlobal::BadEndNumber = 0;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("badend"));
  h.Step();
  auto* drive = h.Get<game::chapter1granny1>("CameraGranny");
  ASSERT_NE(drive, nullptr);
  h.SetFrameTime(0.3f);  // longer than the 0.04 s phase 8
  int last = drive->StateLook;
  // 120 steps of 0.3 s are 36 s of game time, well over the roughly 23 s the ending takes; the
  // count only keeps a stuck drive from looping for ever.
  for (int i = 0; i < 120 && drive->StateLook < 13; ++i) {
    h.Step();
    EXPECT_LE(drive->StateLook - last, 1);
    last = drive->StateLook;
  }
  EXPECT_EQ(drive->StateLook, 13);
}

}  // namespace
