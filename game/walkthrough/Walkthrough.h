#pragma once
// The walkthrough bot: plays a route (WalkthroughRoute.h) with the inputs a
// player has. It walks by pushing the movement stick along a path over the
// navigation mesh, turns the view by dragging the look area (the locked
// pointer's motion), taps the world at the crosshair (E with the pointer
// locked) and presses interface buttons with a touch on them. It never moves
// the player or writes game state itself; it reads state only to check.
//
// It runs as a world system, ahead of the input system in every frame, so
// what it feeds takes effect in the same frame. It survives scene changes.
//
// Walkthrough.cpp holds the route and the frame, WalkthroughWalking.cpp the
// walking, WalkthroughTapping.cpp looking and tapping.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "game/walkthrough/BotSenses.h"
#include "game/walkthrough/WalkthroughRoute.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

namespace game {

class Walkthrough : public engine::System {
 public:
  enum class Status { Idle, Running, Completed, Failed };

  explicit Walkthrough(engine::World& world);
  int order() const override { return -2000; }  // before the input system reads what was fed
  void EarlyUpdate() override;
  void SceneUnloading() override;

  // Starts the route from its first step. With `quitWhenDone` the world is
  // asked to quit when the route completes (exit 0) or fails (exit 1);
  // without, the player has the controls back and the game goes on.
  void Begin(WalkthroughRoute route, bool quitWhenDone);

  Status status() const { return status_; }
  // "completed", "running step 3 of 9 ...", or why and where it failed.
  std::string Describe() const;
  int currentStep() const { return index_; }
  const std::string& failure() const { return failure_; }

  // How it went with the opponents: times the bot kept out of their way, hid
  // in a wardrobe, and took the route up again after a catch.
  struct Encounters {
    int evasions = 0;
    int hidings = 0;
    int respawns = 0;
  };
  const Encounters& encounters() const { return encounters_; }

  // How the bot plays, fixed for a run.
  float turnDegreesPerSecond = 360.0f;
  float aimToleranceDegrees = 1.0f;

 private:
  enum class Phase { Start, Move, Aim, PressDown, PressUp, Settle };

  void RunStep(const WalkthroughStep& step, float dt);
  void StepGo(const WalkthroughStep& step, float dt);
  void StepTap(const WalkthroughStep& step, float dt);
  void StepPress(const WalkthroughStep& step);
  void StepKey(const WalkthroughStep& step);
  void StepStun(const WalkthroughStep& step, float dt);
  // Presses `button` while it shows (one frame down, one up).
  void Dismiss(const std::string& button);
  // The bot's clock: real seconds, which run on while the game is paused.
  double Clock() const;
  void ExpandCode(const WalkthroughStep& step);
  // A closed door within reach ahead (the walk is held up at it): a tap that
  // opens it is put in before the current step. False when there is none.
  bool OpenDoorInTheWay(engine::Vec3 heading);
  // The crosshair meets an open door before the target: a tap that shuts it is
  // put in before the current step. False when `hit` is no open door.
  bool ShutTheDoorInTheWay(engine::GameObject* hit);
  // A door tried twice, or a moment ago, is left as it is; otherwise this try is counted.
  bool TryDoorAgain(const std::string& name);
  // Puts a tap on the door before the current step (done when `check` holds, if it is given).
  void TapDoorFirst(const std::string& name, int tries, engine::JsonValue check, const char* why);
  void NextStep();
  void Fail(const std::string& why);
  void Finish(Status status);

  engine::GameObject* FindPlayer();
  engine::GameObject* Camera() const;
  // Walks towards `goal`; true on arrival within `within` (3D distance to
  // `goal`, or the end of the walkable path when the goal is off the mesh).
  bool WalkTowards(engine::Vec3 goal, float within, float dt, std::string& why);
  void Replan(engine::Vec3 goal);
  void WalkRoundKeptOffPlaces(engine::Vec3 goal);
  bool KeptOffAlong(const std::vector<engine::Vec3>& corners) const;
  // Pushes the stick straight at `goal`, off the navigation mesh; true within
  // `within` of it across the ground, false with `why` set when it stops getting nearer.
  bool WalkStraight(engine::Vec3 goal, float within, float dt, std::string& why);
  // Pushes the stick so that the player walks along `dir` (across the ground).
  void PushStick(engine::GameObject& player, engine::Vec3 dir);
  // The way to a goal nearer than two strides that ends a stride on it.
  engine::Vec3 LandingHeading(engine::GameObject& player, engine::Vec3 goal, float within);
  bool RoomFor(engine::GameObject& player, engine::Vec3 body) const;
  engine::Vec3 GroundNormal(engine::GameObject& player) const;
  // How far the player walks with the stick pushed in the frame `ahead` frames on (1: the next).
  float NextStride(engine::GameObject& player, int ahead = 1) const;
  // Walking distance left along the current path.
  float RemainingPath(engine::Vec3 at) const;
  bool RoundAnOpenLeaf(engine::Vec3 at);
  // Turns body and view towards `point`; true when the crosshair points at it.
  bool TurnTowards(engine::Vec3 point, bool level, float dt);
  engine::Vec3 AimPoint(engine::GameObject& target) const;
  std::vector<engine::Vec3> AimPoints(engine::GameObject& target, engine::Vec3 eye) const;
  bool SeesPoint(engine::Vec3 eye, engine::Vec3 aim, engine::GameObject& target) const;
  // What the crosshair ray hits first (null: nothing).
  engine::GameObject* CrosshairHit() const;
  // Standing with the body at `body`, the target's middle (or with `anyPart`, some part of it) is in plain view.
  bool SeesFrom(engine::Vec3 body, engine::GameObject& target, bool anyPart = true) const;
  bool ChooseStandPoint(engine::GameObject& target, float reach, engine::Vec3& out);
  static bool BelongsTo(engine::GameObject* hit, engine::GameObject& target);
  float YawOf(engine::Vec3 v) const;

  engine::InputSystem& input_;
  WalkthroughRoute route_;
  bool quitWhenDone_ = false;
  Status status_ = Status::Idle;
  int index_ = 0;
  std::string failure_;
  double routeStart_ = 0;

  // Per step.
  Phase phase_ = Phase::Start;
  double stepStart_ = 0;
  float phaseTime_ = 0;
  int tries_ = 0;
  int blocked_ = 0;
  float reachNow_ = 0;
  bool hasStand_ = false;
  float standTimer_ = 0;
  engine::Vec3 stand_{};  // where to stand for the tap
  int aimChoice_ = 0;     // which of the target's aim points
  float aimToleranceNow_ = 1e9f;  // finer than aimToleranceDegrees once the crosshair just missed

  // Walking.
  std::vector<engine::Vec3> path_;
  size_t corner_ = 0;
  bool partial_ = false;
  float replanTimer_ = 0;
  float bestLeft_ = 1e9f;  // the shortest walk left seen in this step
  float progressTimer_ = 0;
  int stuck_ = 0;
  float dodgeTimer_ = 0;
  engine::Vec2 dodge_{};
  engine::Vec3 detour_{};  // past an open door's leaf
  float detourTimer_ = 0;
  int sideStep_ = 0;  // a straight walk held up: 1, 2 to one side and the other
  float frameTime_ = 0;  // the frame time of late (uneven frames smoothed), for what a stride walks
  float turnNow_ = 0;    // degrees of yaw dragged this frame (the body turns by them before it walks)

  // Keeping out of the opponents' way (WalkthroughEvasion.cpp). The bot goes
  // by what a player sees and hears (BotSenses); in Ghost mode, which the
  // player chose, it does not bother.
  enum class Away { None, Run, Hide, Hidden, Quiet };
  // True when this frame is spent keeping away (the route's step waits).
  bool KeepAway(const WalkthroughStep& step, float dt);
  bool MayTurnAway(const WalkthroughStep& step) const;
  bool Behind(const WalkthroughStep& step, const Sensed& threat) const;
  void TurnAway(const Sensed& threat);
  bool ChooseRefuge(engine::Vec3 threat, engine::Vec3& out);
  bool DeadEnd(engine::Vec3 floor, engine::Vec3 threat) const;
  bool Watched(engine::Vec3 body) const;
  bool WatchedAlong(const std::vector<engine::Vec3>& corners) const;
  engine::GameObject* WardrobeAtHand(const engine::Vec3* threat);
  const Sensed* TooNearToHide() const;
  const Sensed* RunRatherThanHide() const;
  void RunFromTheWardrobe(const Sensed* from, const char* why);
  std::vector<engine::Vec3> KnownThreats(const engine::Vec3* main) const;
  bool ClosedDoorBetween(engine::Vec3 a, engine::Vec3 b) const;
  bool BlockedBetween(engine::Vec3 a, engine::Vec3 b) const;
  void StepHide(float dt);
  engine::Vec3 InFrontOf(engine::GameObject& wardrobe);
  void ComeOut();
  void BackToTheRoute();
  void TakeUpAfterACatch();
  // The level began again (a catch that restarts the chapter): its progress is gone, so
  // the route is played again from its first step.
  bool LevelStartedAgain();
  const Sensed* Threat(float seenWithin, float heardWithin) const;
  // What the bot remembers of each opponent it sensed: where it was last
  // seen or heard, how it moved, how near, and whether its steps were coming nearer.
  struct Track {
    engine::GameObject* who = nullptr;
    engine::Vec3 at{};
    engine::Vec3 velocity{};  // across the ground, smoothed; zero after a gap in sensing it
    float distance = 0;
    float nearing = 0;     // metres a second it came nearer (smoothed; negative: going away)
    double sensedAt = -1e9;
    double seenAt = -1e9;  // last in sight
    bool sameStorey = false;
  };
  // Forgotten after a catch: she starts her round again from her own place.
  void Remember(float dt);
  // Heard coming nearer this near on the player's storey.
  // Indoors only: in the open one sees who comes.
  const Track* Approaching(float within) const;
  // Seen within the last `seconds`: she has the player's trail and follows it.
  bool Chased(double seconds) const;
  const Track* LastSeen() const;
  // Its steps stopped this near a moment ago without walking out of earshot:
  // it stands there, silent (searching, or looking round).
  const Track* SilentNear(float within) const;
  bool OnThisStoreyLately() const;
  void Trace(float dt);
  bool WaitForQuiet(const WalkthroughStep& step, float dt);

  // Playing carefully where a catch ends the run (WalkthroughCaution.cpp).
  bool Careful() const;
  // False when the route ended with steps only for other modes.
  bool SkipStepsOfOtherModes();
  // `careful` where a catch ends the run, else `usual`.
  float Wary(float usual, float careful) const { return Careful() ? careful : usual; }
  static constexpr float kWaryHeardNear = 10.0f;    // footsteps this close: away, or into a wardrobe
  static constexpr float kWaryWardrobeNear = 12.0f;  // a wardrobe this near is worth making for
  // An opponent seen or heard a moment ago near the way from `from` to `to` (null: none);
  // on the way's storey, or on any with `anyStorey`.
  const Track* KnownNearTheWay(engine::Vec3 from, engine::Vec3 to, float within, bool anyStorey = false) const;
  bool WaitForHerToPass(const WalkthroughStep& step, float dt);
  bool WaitUntilClear(const WalkthroughStep& step, float metres, float dt);
  bool WaitUntilClear(const WalkthroughStep& step, const Track* near, float dt);
  bool StillNearTheHidingPlace(engine::Vec3 at) const;
  // Its steps, last heard out of doors going away, faded at the edge of earshot:
  // it is out in the yard, on its way to the far end.
  bool WentOut(const Track& t) const;
  // Nobody sensed now, none near a moment ago, and the last steps heard walked out
  // of the house and out of earshot at most `within` seconds ago.
  bool SheJustWentOut(double within) const;
  // A step with "gone" waits until she just went out.
  bool WaitUntilSheGoesOut(const WalkthroughStep& step, float dt);
  // True while a "hide" step with "gone" ("indoors") keeps the bot in the wardrobe; it comes out as she
  // goes out (as her steps sound in the house).
  bool StayHiddenUntilSheGoesOut(const WalkthroughStep& step);
  // A step with "indoors" waits until her steps were heard in the house a moment ago, nobody out of doors.
  bool WaitUntilSheIsIndoors(const WalkthroughStep& step, float dt);
  // Her steps sounded in the house at most `within` seconds ago, none out of doors, none coming near.
  bool SheIsIndoors(double within) const;
  // A step with "upstairs" waits until her steps were heard on a storey above a moment ago.
  bool WaitUntilSheIsUpstairs(const WalkthroughStep& step, float dt);
  // Out of doors on a step with a "shelter": true while the bot goes there and waits
  // there because she is out of doors too.
  bool TakeShelter(const WalkthroughStep& step, float dt);
  // An opponent seen or heard just now out of doors (null: none).
  const Track* OutOfDoorsNow() const;
  const Track* ComingOutOrNear() const;
  // The yard shelter and the upstairs wait start afresh with a run, after a catch and on a new level.
  void ForgetShelter();
  bool HoldStepUntil(bool done, const char* what, const WalkthroughStep& step, float dt);
  bool sheltering_ = false;
  engine::Vec3 shelter_{};     // the one chosen
  double upstairsSince_ = -1;  // when her steps were first heard upstairs in this stretch
  float shelterQuiet_ = 0;   // seconds in the shelter with nobody sensed out of doors
  // Where a catch ends the run, one indoors does not run out into the open (the yard, where
  // he sits), nor along a way in sight of `threat`.
  bool RefugeAllowed(engine::Vec3 at, engine::Vec3 floor, engine::Vec3 threat) const;
  bool UnderARoof(engine::Vec3 body) const;
  // A "hide" step: into the wardrobe (the hiding itself runs as any other), done once out again.
  void StepHideIn(const WalkthroughStep& step);
  int hideStepOf_ = -1;  // the step whose hiding has begun
  float carefulWait_ = 0;
  int carefulWaitStep_ = -1;

  BotSenses senses_;
  std::vector<Sensed> sensed_;
  std::vector<Track> tracks_;
  int runsInChase_ = 0;
  Away away_ = Away::None;
  engine::Vec3 refuge_{};
  engine::Vec3 threatAt_{};
  engine::Ref<engine::GameObject> wardrobe_;
  engine::Ref<engine::GameObject> refusedWardrobe_;  // the last wardrobe that would not take the player
  double refusedAt_ = -1e9;
  float awayTime_ = 0;
  float quietTime_ = 0;
  int hidePhase_ = 0;
  int deathsSeen_ = 0;
  int sceneLoadsSeen_ = 0;
  std::string sceneSeen_;
  bool watchingCatch_ = false;
  engine::Vec3 caughtAt_{};
  float traceTimer_ = 0;
  bool hideStand_ = false;  // hideFrom_ chosen for the wardrobe
  engine::Vec3 hideFrom_{};
  float lieLow_ = 0;
  float quietWait_ = 0;
  engine::Vec3 sawHerAt_{}, herVelocity_{};  // the stun gun's target as last seen, and how she moves
  float sawHerFor_ = 0;  // seconds the current step has waited for quiet  // seconds to stay hidden whatever is heard (after a catch)
  Encounters encounters_;

  struct DoorTry {
    int count = 0;
    double at = 0;
  };
  std::map<std::string, DoorTry> doorsTried_;  // doors the bot opened on its way: how often, and when last

  engine::Ref<engine::GameObject> player_;
  bool dismissDown_ = false;
  float yawSign_ = 1.0f;
};

}  // namespace game
