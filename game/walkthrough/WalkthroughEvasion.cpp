// The walkthrough bot keeping out of the opponents' way, as a careful player
// does: it goes by what it sees and hears (BotSenses), never by their states.
// An opponent seen near, or heard close by, interrupts the route's step: the
// bot hides in a wardrobe when one is at hand and not towards the threat,
// else runs to a place away from it and out of its sight, waits there until
// all is quiet, and takes the step up again from wherever it is. After a
// catch it goes back to the route's last checkpoint.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/player/CameraHide.h"
#include "game/world/DoorBase.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughSupport.h"

namespace game {

using namespace walkthrough;

namespace {

// What a line of sight or a walk's sweep can meet: the player's own body is no obstacle.
// (Layers are named while the game runs: looked up each time, not kept.)
unsigned CastMaskPastThePlayer() {
  const int head = engine::Layers::Find("PlayerHead");
  return engine::Layers::kDefaultCastMask & ~(head >= 0 ? 1u << static_cast<unsigned>(head) : 0u);
}

constexpr float kSeenNear = 14.0f;       // an opponent seen nearer than this: get away
constexpr float kHeardNear = 6.0f;       // footsteps this close: get away
constexpr float kStillThreat = 10.0f;    // while waiting: sensed nearer than this is not quiet yet
constexpr float kQuietSeconds = 3.0f;    // nothing sensed this long after running: go on
constexpr float kHiddenQuietSeconds = 6.0f;
constexpr float kLongestHide = 30.0f;
constexpr float kLongestQuietWait = 60.0f;  // a step held back for quiet goes ahead after this
constexpr float kLieLowSeconds = 25.0f;  // after a catch, before going back to work
constexpr float kLookRoundDegreesPerSecond = 90.0f;
constexpr float kComesBackNear = 12.0f;  // caught this near the spawn point: she comes back there
constexpr float kRunSeconds = 12.0f;     // longest run to a refuge
constexpr float kWardrobeNear = 6.0f;    // a wardrobe this near is worth hiding in
constexpr float kHideReach = 2.6f;
constexpr float kEyeHeight = 1.7f;       // an opponent's eyes over its feet
constexpr float kNearingNear = 10.0f;    // steps this close and coming nearer: get away
constexpr float kNearingSpeed = 0.4f;    // metres a second nearer that counts as coming
constexpr float kSilentSeconds = 15.0f;  // steps that stopped nearby: she stands there this long at most
constexpr double kChaseSeconds = 3.0;    // seen this lately: she is on the player's trail
constexpr int kLongestChase = 4;         // runs on from refuge to refuge at most
constexpr float kSilentNear = 13.0f;     // ... and this near, she may step out and see the player
constexpr const char* kShowMeButton = "icoShowMe";
constexpr float kAtTheHeels = 2.5f;      // steps this close: she is all but here
constexpr double kRefusedSeconds = 10.0; // a wardrobe that would not open is not tried again this soon
constexpr float kRefusalShows = 0.3f;    // after the tap: inside by now, or refused

bool Crouching() { return !VariblesGlobal::PositionUP; }

}  // namespace

const Sensed* Walkthrough::Threat(float seenWithin, float heardWithin) const {
  const Sensed* nearest = nullptr;
  const engine::GameObject* player = player_.Get();
  const float feet = player ? player->transform().position().y - 0.95f : 0.0f;
  for (const Sensed& s : sensed_) {
    // steps on another storey (through the floor) come no nearer by themselves
    const bool sameStorey = std::fabs(s.at.y - feet) < 2.0f;
    if (!((s.seen && s.distance < seenWithin) || (s.heard && sameStorey && s.distance < heardWithin))) continue;
    if (!nearest || s.distance < nearest->distance) nearest = &s;
  }
  return nearest;
}

void Walkthrough::Remember(float dt) {
  const double now = Clock();
  const engine::GameObject* player = player_.Get();
  const float feet = player ? player->transform().position().y - 0.95f : 0.0f;
  for (const Sensed& s : sensed_) {
    if (!s.who) continue;
    auto track = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.who == s.who; });
    if (track == tracks_.end()) track = tracks_.insert(tracks_.end(), Track{s.who});
    const double since = now - track->sensedAt;
    if (since < 0.5 && dt > 0) track->velocity = track->velocity * 0.8f + (Flat(s.at - track->at) / dt) * 0.2f;
    else track->velocity = {};
    if (since < 0.5 && since > 0 && dt > 0) {
      const float rate = (track->distance - s.distance) / static_cast<float>(since);
      const float blend = std::min(1.0f, dt / 0.5f);
      track->nearing += (rate - track->nearing) * blend;
    } else {
      track->nearing = 0;
    }
    track->at = s.at;
    track->distance = s.distance;
    track->sensedAt = now;
    if (s.seen) track->seenAt = now;
    track->sameStorey = std::fabs(s.at.y - feet) < 2.0f;
  }
}

const Walkthrough::Track* Walkthrough::Approaching(float within) const {
  const double now = Clock();
  for (const Track& t : tracks_)
    if (now - t.sensedAt < 0.1 && t.sameStorey && t.distance < within && t.nearing > kNearingSpeed &&
        UnderARoof(player_.Get()->transform().position()))
      return &t;
  return nullptr;
}

const Walkthrough::Track* Walkthrough::LastSeen() const {
  const Track* last = nullptr;
  for (const Track& t : tracks_)
    if (!last || t.seenAt > last->seenAt) last = &t;
  return last;
}

bool Walkthrough::Chased(double seconds) const {
  const double now = Clock();
  for (const Track& t : tracks_)
    if (now - t.seenAt < seconds) return true;
  return false;
}

const Walkthrough::Track* Walkthrough::SilentNear(float within) const {
  const double now = Clock();
  const Vec3 at = player_.Get()->transform().position();
  for (const Track& t : tracks_) {
    const double since = now - t.sensedAt;
    if (Careful() && !t.sameStorey) continue;  // standing on another storey, she comes by the stairs, heard
    // steps that faded at the edge of earshot walked away; these stopped (and the player
    // may have walked nearer to where they stopped since)
    if (since > 0.1 && since < kSilentSeconds && t.distance < BotSenses::kEarshot - 2.0f &&
        std::min(t.distance, Distance(at, t.at)) < within)
      return &t;
  }
  return nullptr;
}

// Seen or heard on the player's storey a short while ago.
bool Walkthrough::OnThisStoreyLately() const {
  const double now = Clock();
  for (const Track& t : tracks_)
    if (t.sameStorey && now - t.sensedAt < kSilentSeconds) return true;
  return false;
}

bool Walkthrough::MayTurnAway(const WalkthroughStep& step) const {
  if (step.byBot || Crouching()) return false;  // a door on the way, or in the duct
  if (step.refuge && Careful()) return false;     // on the way into where she cannot come
  switch (step.kind) {
    case Kind::Go:
      return !step.straight;
    case Kind::Tap:
      return phase_ == Phase::Start || phase_ == Phase::Move || phase_ == Phase::Aim;
    case Kind::Wait:
    case Kind::Until:
      return true;
    case Kind::Stun:
      return false;  // it stands and shoots
    default:
      return false;
  }
}

// On the way to where `step` goes, `threat` is behind: farther from there than
// the bot is, and not at its heels.
bool Walkthrough::Behind(const WalkthroughStep& step, const Sensed& threat) const {
  constexpr float kAtHeels = 3.0f;
  const engine::GameObject* player = player_.Get();
  engine::GameObject* target = step.target.empty() ? nullptr : world().Find(step.target);
  if (!player || (step.kind == Kind::Tap && !target)) return false;
  const Vec3 goal = target ? target->transform().position() : step.point;
  const Vec3 at = player->transform().position();
  return threat.distance > kAtHeels && FlatDistance(threat.at, goal) > FlatDistance(at, goal) + 1.0f;
}

bool Walkthrough::KeepAway(const WalkthroughStep& step, float dt) {
  if (VariblesGlobal::GameMode == kGhostMode) return false;  // Ghost: nobody looks
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  // The skull counter went up: the player was caught and is back at the spawn point.
  if (VariblesGlobal::Death > deathsSeen_) {
    deathsSeen_ = VariblesGlobal::Death;
    TakeUpAfterACatch();
    return true;
  }
  // An opponent's camera shows the catch: nothing to do but watch.
  if (engine::GameObject* view = Camera()) {
    for (const engine::Transform* t = view->transform().parent(); t; t = t->parent()) {
      if (t->gameObject().tag() != "Bot") continue;
      if (!watchingCatch_) {
        caughtAt_ = player->transform().position();
        static const char* kAwayNames[] = {"on the route", "running", "going to hide", "hidden", "waiting"};
        std::string last;
        for (const Track& track : tracks_)
          last += " " + track.who->name() + " last sensed " + FormatMetres(track.distance) + " away " +
                  std::to_string(Clock() - track.sensedAt).substr(0, 4) + " s ago";
        engine::Log::Info(std::string("walkthrough: caught while ") + kAwayNames[static_cast<int>(away_)] + " by " +
                          t->gameObject().name() + ";" + last);
      }
      watchingCatch_ = true;
      input_.SetLeftStick({});
      return true;
    }
  }
  sensed_ = senses_.Sense(*player);
  Remember(dt);
  awayTime_ += dt;
  Trace(dt);
  if (TakeShelter(step, dt)) return true;
  switch (away_) {
    case Away::None: {
      if (!MayTurnAway(step)) return false;
      if (const Sensed* threat = Threat(kSeenNear, Wary(kHeardNear, kWaryHeardNear));
          threat && !(step.dash && Behind(step, *threat))) {
        TurnAway(*threat);
        return true;
      }
      if (step.dash) return false;  // a run that goes on, whatever comes behind
      if (const Track* coming = Approaching(kNearingNear)) {
        Sensed heard{coming->who, coming->at, coming->distance, false, true};
        TurnAway(heard);
        return true;
      }
      if (SilentNear(kSilentNear)) {
        // she went quiet close by: wait where she has not seen the player until her steps tell where she goes
        away_ = Away::Quiet;
        awayTime_ = 0;
        quietTime_ = 0;
        input_.SetLeftStick({});
        input_.SetKey(engine::Key::E, false);
        return true;
      }
      return false;
    }
    case Away::Run: {
      if (const Sensed* near = Threat(5.0f, 3.0f); near && awayTime_ > 1.0f &&
                                                  Distance(near->at, refuge_) < Distance(player->transform().position(), refuge_)) {
        TurnAway(*near);  // it is between the bot and the refuge: somewhere else
        return true;
      }
      std::string why;
      const bool there = WalkTowards(refuge_, 0.8f, dt, why);
      if (there || !why.empty() || awayTime_ > kRunSeconds) {
        // still on its heels: on to the next place without stopping
        if (const Sensed* still = Threat(kStillThreat, kHeardNear); still && there) {
          TurnAway(*still);
          return true;
        }
        // she saw the player a moment ago and follows the trail: further on, out of her way
        if (const Track* last = LastSeen(); last && there && Chased(kChaseSeconds) && runsInChase_ < kLongestChase) {
          ++runsInChase_;
          Sensed trail{last->who, last->at, last->distance, false, false};
          TurnAway(trail);
          return true;
        }
        runsInChase_ = 0;
        away_ = Away::Quiet;
        quietTime_ = 0;
        input_.SetLeftStick({});
      }
      return true;
    }
    case Away::Hide:
      StepHide(dt);
      return true;
    case Away::Hidden: {
      // out when nothing is in view and her steps are not right here, or after a long
      // wait with nothing in view (steps that come and go in the next room)
      const bool inView = Threat(BotSenses::kFarthestView, 0.0f) != nullptr;
      quietTime_ = inView || Threat(0.0f, kHeardNear) ? 0 : quietTime_ + dt;
      if (awayTime_ < lieLow_) return true;  // after a catch: she comes back to look first
      if (StayHiddenUntilSheGoesOut(step)) return true;
      if (SilentNear(kSilentNear) || Approaching(BotSenses::kEarshot)) quietTime_ = 0;  // she stands or comes near
      if (StillNearTheHidingPlace(player->transform().position())) return true;
      if (quietTime_ >= kHiddenQuietSeconds || (!inView && awayTime_ > kLongestHide + lieLow_)) ComeOut();
      return true;
    }
    case Away::Quiet:
      if (hidePhase_ == 10) {  // the show-me button was pressed last frame
        input_.ReleaseTouch(kButtonTouch);
        hidePhase_ = 11;
      }
      if (const Sensed* threat = Threat(kSeenNear, Wary(kHeardNear, kWaryHeardNear)); threat && (threat->seen || awayTime_ > 1.5f)) {
        TurnAway(*threat);  // still coming, or coming this way
        return true;
      }
      // waiting, it looks round: she may stand silent behind it
      if (VariblesGlobal::Sensitivity > 0)
        input_.AddMouseMotion({kLookRoundDegreesPerSecond * dt / VariblesGlobal::Sensitivity, 0.0f});
      if (const Track* coming = Approaching(kNearingNear); coming && awayTime_ > 1.5f) {
        Sensed heard{coming->who, coming->at, coming->distance, false, true};
        TurnAway(heard);
        return true;
      }
      quietTime_ = Threat(kStillThreat, kStillThreat) || SilentNear(kSilentNear) ? std::min(quietTime_, 0.0f)
                                                                                 : quietTime_ + dt;
      // steps that come and go without end (she paces under the loft she cannot climb to): on
      // with the route once nobody has been in view for a long while
      if (awayTime_ > kLongestQuietWait && !Threat(BotSenses::kFarthestView, 0.0f) && !OnThisStoreyLately())
        quietTime_ = kQuietSeconds;
      if (quietTime_ >= kQuietSeconds) BackToTheRoute();
      return true;
  }
  return false;
}

// With RIDORA_BOT_TRACE set, twice a second: where the bot is, what it is doing
// and what it senses, and, for whoever reads the trace, where the opponents
// really are (the bot's decisions never use that line).
void Walkthrough::Trace(float dt) {
  static const bool kOn = std::getenv("RIDORA_BOT_TRACE") != nullptr;
  if (!kOn) return;
  traceTimer_ -= dt;
  if (traceTimer_ > 0) return;
  traceTimer_ = 0.5f;
  static const char* kAway[] = {"route", "run", "hide", "hidden", "quiet"};
  std::string line = "trace " + std::to_string(Clock() - routeStart_).substr(0, 6) + " step " +
                     std::to_string(index_ + 1) + " " + kAway[static_cast<int>(away_)] + " at " +
                     FormatPoint(player_.Get()->transform().position());
  for (const Sensed& s : sensed_)
    line += std::string(s.seen ? " sees " : " hears ") + s.who->name() + " " + FormatMetres(s.distance);
  if (Watched(player_.Get()->transform().position())) line += " watched";
  if (away_ == Away::Hide) {
    engine::GameObject* hit = CrosshairHit();
    line += " phase " + std::to_string(hidePhase_) + " from " + FormatPoint(hideFrom_) + " crosshair on " +
            (hit ? hit->name() : std::string("nothing"));
  }
  line += " | really:";
  for (engine::GameObject* o : world().FindGameObjectsWithTag("Bot"))
    if (o->activeInHierarchy() && o->GetComponent<engine::NavMeshAgent>())
      line += " " + o->name() + " " + FormatPoint(o->transform().position());
  engine::Log::Info(line);
}

// A step with "quiet" waits to begin while an opponent is seen or heard that
// near (on any storey: she may stand at the foot of the stairs); the bot stands
// and looks round meanwhile.
bool Walkthrough::WaitForQuiet(const WalkthroughStep& step, float dt) {
  if (step.quiet <= 0 || VariblesGlobal::GameMode == kGhostMode) return false;
  bool near = false;
  for (const Sensed& s : sensed_) near = near || s.distance < step.quiet;
  if (!near || quietWait_ > kLongestQuietWait) {
    quietWait_ = 0;
    return false;
  }
  if (quietWait_ == 0) engine::Log::Info("walkthrough: waiting for quiet before " + step.text);
  quietWait_ += dt;
  input_.SetLeftStick({});
  if (VariblesGlobal::Sensitivity > 0)
    input_.AddMouseMotion({kLookRoundDegreesPerSecond * dt / VariblesGlobal::Sensitivity, 0.0f});
  return true;
}

void Walkthrough::TurnAway(const Sensed& threat) {
  engine::GameObject* player = FindPlayer();
  threatAt_ = threat.at;
  awayTime_ = 0;
  path_.clear();
  bestLeft_ = 1e9f;
  progressTimer_ = 0;
  stuck_ = 0;
  dodgeTimer_ = 0;
  detourTimer_ = 0;
  input_.SetKey(engine::Key::E, false);
  ++encounters_.evasions;
  const Vec3 at = player->transform().position();
  // A wardrobe at hand and not towards the threat: hide (unless it is right here watching).
  wardrobe_.Reset();
  // Seen, she sees too (and hiding is refused while she does): only steps heard, with nobody in
  // view and nobody at its heels, send it to a wardrobe.
  if (!threat.seen && !TooNearToHide()) wardrobe_ = WardrobeAtHand(&threat.at);
  if (wardrobe_) {
    away_ = Away::Hide;
    hidePhase_ = 0;
    phaseTime_ = 0;
    hideStand_ = false;
    engine::Log::Info("walkthrough: " + threat.who->name() + (threat.seen ? " in sight" : " heard") + " at " +
                      FormatMetres(threat.distance) + ", hiding in \"" + wardrobe_->name() + "\"");
    return;
  }
  if (!ChooseRefuge(threat.at, refuge_)) refuge_ = at + Flat(at - threat.at).Normalized() * 6.0f;
  away_ = Away::Run;
  // nowhere to go but out in the open, or (where a catch ends the run) only heard, not seen: a run
  // down the corridors is what she sees; stay still
  if (!RefugeAllowed(at, refuge_ - Vec3{0, 0.95f, 0}, threat.at) || (Careful() && !threat.seen)) {
    away_ = Away::Quiet;
    quietTime_ = 0;
    engine::Log::Info("walkthrough: " + threat.who->name() + " heard at " + FormatMetres(threat.distance) +
                      ", keeping still");
    return;
  }
  engine::Log::Info("walkthrough: " + threat.who->name() + (threat.seen ? " in sight" : " heard") + " at " +
                    FormatMetres(threat.distance) + ", away to " + FormatPoint(refuge_));
}

// The stun gun: waits, turning towards her steps, until she is in view near
// enough, aims at her body and presses the shoot button; after the shot its
// check tells whether she lies stunned, else it shoots again.
void Walkthrough::StepStun(const WalkthroughStep& step, float dt) {
  constexpr const char* kShootButton = "IcoShoot";
  constexpr float kShotSettles = 1.0f;
  if (VariblesGlobal::GameMode == kGhostMode)  // in Ghost nothing else senses for it
    if (engine::GameObject* player = FindPlayer()) sensed_ = senses_.Sense(*player);
  const Sensed* her = nullptr;
  for (const Sensed& s : sensed_)
    if (s.who && s.who->name() == step.target) her = &s;
  switch (phase_) {
    case Phase::PressDown:
      input_.ReleaseTouch(kButtonTouch);
      phase_ = Phase::Settle;
      phaseTime_ = 0;
      return;
    case Phase::Settle: {
      if (phaseTime_ < kShotSettles) return;
      std::string why;
      if (step.check.isNull() || WalkthroughCheckHolds(world(), step.check, why)) {
        NextStep();
        return;
      }
      if (++tries_ >= 8) {
        Fail("shot " + std::to_string(tries_) + " times but " + why);
        return;
      }
      phase_ = Phase::Move;
      return;
    }
    default:
      break;
  }
  // where she is going, as one sees her walk: the shot is aimed a little ahead
  if (her && her->seen) {
    if (sawHerFor_ > 0 && dt > 0) herVelocity_ = herVelocity_ * 0.8f + ((her->at - sawHerAt_) / dt) * 0.2f;
    sawHerAt_ = her->at;
    sawHerFor_ += dt;
  } else {
    sawHerFor_ = 0;
    herVelocity_ = {};
  }
  if (her && her->seen && her->distance <= step.within && sawHerFor_ > 0.3f) {
    constexpr float kShotSpeed = 20.0f;  // metres a second, about
    const Vec3 body = her->at + Flat(herVelocity_) * (her->distance / kShotSpeed) + Vec3{0, 1.1f, 0};
    if (!TurnTowards(body, false, dt)) return;
    engine::GameObject* button = world().Find(kShootButton);
    Vec2 at;
    if (!button || !engine::EventSystem::Get(world()).ScreenPointOf(*button, at)) {
      Fail("there is no shoot button \"" + std::string(kShootButton) + "\" to press (is the stun gun in hand?)");
      return;
    }
    engine::Log::Info("walkthrough: shooting at " + step.target + " " + FormatMetres(her->distance) + " away, " +
                      std::to_string(VariblesGlobal::Ammo) + " charges left");
    input_.PressTouch(kButtonTouch, at);
    phase_ = Phase::PressDown;
    return;
  }
  std::string unused;
  if (her && (her->seen || her->heard)) {
    // in sight but too far, or only heard: towards her (seeing the player, she comes closer too)
    WalkTowards(her->at, std::max(1.0f, step.within - 1.5f), dt, unused);
  } else if (VariblesGlobal::Sensitivity > 0) {
    input_.AddMouseMotion({kLookRoundDegreesPerSecond * dt / VariblesGlobal::Sensitivity, 0.0f});
  }
}

// A wardrobe near enough to be inside before `threat` can reach it (null: none);
// without a threat (she is far off), any wardrobe at hand. Near means a short
// walk (a wardrobe behind a wall may be a long way round) that passes none of
// the opponents the bot knows of.
engine::GameObject* Walkthrough::WardrobeAtHand(const Vec3* threat) {
  engine::GameObject* player = FindPlayer();
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  const Vec3 at = player->transform().position();
  const std::vector<Vec3> others = KnownThreats(threat);
  engine::GameObject* found = nullptr;
  float best = Wary(kWardrobeNear * 1.5f, kWaryWardrobeNear);
  std::vector<Vec3> corners;
  const bool refusedLately = Clock() - refusedAt_ < kRefusedSeconds;
  for (CameraHide* w : world().FindComponents<CameraHide>()) {
    if (refusedLately && refusedWardrobe_.Get() == &w->gameObject()) continue;
    const Vec3 p = w->transform().position();
    if (FlatDistance(p, at) >= best || std::fabs(p.y - (at.y - 0.95f)) > 1.5f) continue;
    const Vec3 front = InFrontOf(w->gameObject());
    bool partial = false;
    if (!nav.CalculatePath(at, front, corners, &partial) || partial || corners.empty()) continue;
    const float walk = PathLength(corners);
    if (walk >= best || PassesNear(corners, others, 3.0f)) continue;
    bool reachedFirst = true;  // an opponent as near to it has no less time than the bot
    for (const Vec3& t : others) reachedFirst = reachedFirst && FlatDistance(p, t) >= walk * 0.6f + 2.0f;
    if (!reachedFirst) continue;
    best = walk;
    found = &w->gameObject();
  }
  return found;
}

// An opponent in the bot's own view near enough to matter, or heard at its heels: she
// would see the player get in, and a wardrobe does not open while she looks. The nearest
// such one, or null. (Steps heard a few metres off and coming are no reason: out of her
// sight the wardrobe still takes the player, and running from them is what gets it caught.)
const Sensed* Walkthrough::TooNearToHide() const {
  const Sensed* nearest = nullptr;
  for (const Sensed& s : sensed_) {
    const bool inView = s.seen && s.distance < kSeenNear;
    const bool atHeels = s.heard && s.distance < kAtTheHeels;
    if (!inView && !atHeels) continue;
    if (!nearest || s.distance < nearest->distance) nearest = &s;
  }
  return nearest;
}

// On the way into a wardrobe: the one that makes getting in a mistake, or null. Where one
// catch ends the run, the route's own hiding places are kept to (out in the open is worse).
const Sensed* Walkthrough::RunRatherThanHide() const {
  if (Careful() && hideStepOf_ == index_) return nullptr;
  return TooNearToHide();
}

// Going to hide, or refused at the doors: away at once, from `from` (else from where
// the threat was), to a refuge, or at worst straight away from it; never wait there.
void Walkthrough::RunFromTheWardrobe(const Sensed* from, const char* why) {
  engine::GameObject* player = FindPlayer();
  if (!player) return;
  if (from) threatAt_ = from->at;
  const Vec3 at = player->transform().position();
  away_ = Away::Run;
  awayTime_ = 0;
  path_.clear();
  input_.SetKey(engine::Key::E, false);
  if (!ChooseRefuge(threatAt_, refuge_)) refuge_ = at + Flat(at - threatAt_).Normalized() * 6.0f;
  engine::Log::Info(std::string("walkthrough: ") + why + (from ? " (" + from->who->name() + " " + FormatMetres(from->distance) + ")" : std::string()) +
                    ", away from \"" + (wardrobe_ ? wardrobe_->name() : std::string()) + "\" to " + FormatPoint(refuge_));
}

// Where the opponents were lately seen or heard, and `main` (the one turned away from).
std::vector<Vec3> Walkthrough::KnownThreats(const Vec3* main) const {
  constexpr double kRecent = 5.0;
  std::vector<Vec3> out;
  if (main) out.push_back(*main);
  const double now = Clock();
  constexpr float kNearEnough = 20.0f;  // one further off has no part in where to go now
  for (const Track& t : tracks_)
    if (now - t.sensedAt < kRecent && t.distance < kNearEnough && (!main || FlatDistance(t.at, *main) > 0.5f))
      out.push_back(t.at);
  return out;
}

// Something solid across the way from `a` to `b` (points on the mesh): a
// fence or wall the mesh runs under, a closed door's leaf.
bool Walkthrough::BlockedBetween(Vec3 a, Vec3 b) const {
  constexpr float kKnee = 0.6f, kBody = 0.2f;
  const Vec3 from = a + Vec3{0, kKnee, 0}, to = b + Vec3{0, kKnee, 0};
  const float length = Distance(from, to);
  if (length < 1e-3f) return false;
  // the player's own body is no obstacle
  const unsigned mask = CastMaskPastThePlayer();
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(world(), from, kBody, (to - from) / length, hit, length, mask)) return true;
  return ClosedDoorBetween(a, b);
}

// A closed door on the way from `a` to `b`: the walk would be held up at its leaf.
bool Walkthrough::ClosedDoorBetween(Vec3 a, Vec3 b) const {
  for (DoorBase* door : world().FindComponents<DoorBase>()) {
    if (door->Open) continue;
    const Vec3 leaf = AimPoint(door->gameObject());
    if (std::fabs(leaf.y - 1.0f - std::min(a.y, b.y)) > 2.5f) continue;
    if (FlatDistanceToSegment(leaf, a, b) < 0.6f) return true;
  }
  return false;
}

// Somewhere on the mesh nearby, further from the threat than here, out of its
// sight, and reached without passing close to it; the other opponent the bot
// knows of is kept clear of as well. Better still where no place an opponent
// watches from sees it or the way there, and where it can go on running
// (not the back of a garage or a corner of the fence).
bool Walkthrough::ChooseRefuge(Vec3 threat, Vec3& out) {
  engine::GameObject* player = FindPlayer();
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  const Vec3 at = player->transform().position();
  const std::vector<Vec3> threats = KnownThreats(&threat);
  struct Candidate {
    Vec3 floor;
    float score;
    std::vector<Vec3> corners;
  };
  std::vector<Candidate> candidates;
  std::vector<Vec3> corners;
  // on her trail, further: out of sight she goes to where the player was
  const bool chased = Chased(kChaseSeconds);
  const float longest = chased ? 30.0f : 20.0f;
  for (float radius : {4.0f, 7.0f, 10.0f, 14.0f, 20.0f}) {
    if (radius > 14.0f && !chased) break;
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * (2.0f * engine::kPi / 12.0f);
      Vec3 floor;
      if (!nav.SamplePosition(at + Vec3{std::cos(a) * radius, 0, std::sin(a) * radius}, 2.0f, floor)) continue;
      if (std::fabs(floor.y - (at.y - 0.95f)) > 2.0f) continue;  // another storey: stairs are no refuge
      if (!RefugeAllowed(at, floor, threat)) continue;
      if (FlatDistance(floor, threat) < FlatDistance(at, threat) + 2.0f) continue;
      float away = 1e9f;
      for (const Vec3& t : threats) away = std::min(away, FlatDistance(floor, t));
      if (away < 6.0f) continue;
      bool partial = false;
      if (!nav.CalculatePath(at, floor, corners, &partial) || partial || corners.empty()) continue;
      const float length = PathLength(corners);
      if (length > longest || PassesNear(corners, threats, 3.5f)) continue;
      bool blocked = false;
      for (size_t k = 0; k + 1 < corners.size() && !blocked; ++k) blocked = BlockedBetween(corners[k], corners[k + 1]);
      if (blocked) continue;
      const Vec3 chest = floor + Vec3{0, 1.2f, 0};
      bool hidden = true;
      for (const Vec3& t : threats) {
        engine::RaycastHit hit;
        hidden = hidden && engine::Physics::Linecast(world(), t + Vec3{0, kEyeHeight, 0}, chest, hit);
      }
      // out of their sight above all: in the open they see one a long way off
      const float score = std::min(away, FlatDistance(floor, threat)) - 0.4f * length + (hidden ? 12.0f : 0.0f);
      candidates.push_back({floor, score, corners});
    }
  }
  // the dearer tests only for the best, as long as one of them may still win
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  constexpr float kWatchedCost = 15.0f, kDeadEndCost = 15.0f;
  float best = -1e9f;
  for (const Candidate& c : candidates) {
    if (c.score <= best) break;
    float score = c.score;
    if (Watched(c.floor + Vec3{0, 0.95f, 0}) || WatchedAlong(c.corners)) score -= kWatchedCost;
    if (score > best && DeadEnd(c.floor, threat)) score -= kDeadEndCost;
    if (score > best) {
      best = score;
      out = c.floor + Vec3{0, 0.95f, 0};
    }
  }
  return best > -1e9f;
}

// From `floor` there is no going on further away from `threat`: a short walk
// on from it only leads back towards it.
bool Walkthrough::DeadEnd(Vec3 floor, Vec3 threat) const {
  constexpr float kOnward = 8.0f, kLongestWalk = 12.0f, kFurther = 3.0f;
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  std::vector<Vec3> corners;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * (2.0f * engine::kPi / 8.0f);
    Vec3 next;
    if (!nav.SamplePosition(floor + Vec3{std::cos(a) * kOnward, 0, std::sin(a) * kOnward}, 2.0f, next)) continue;
    if (std::fabs(next.y - floor.y) > 2.0f || FlatDistance(next, threat) < FlatDistance(floor, threat) + kFurther)
      continue;
    bool partial = false;
    if (!nav.CalculatePath(floor, next, corners, &partial) || partial || corners.empty()) continue;
    if (PathLength(corners) < kLongestWalk && !PassesNear(corners, {threat}, 3.5f)) return false;
  }
  return true;
}

// A player standing with the body at `body` is in sight of a place an opponent
// watches from, or where a camera watches.
bool Walkthrough::Watched(Vec3 body) const {
  constexpr float kSightRange = 50.0f;  // how far they see, fog or not
  constexpr float kChest = 0.8f;        // where they look: a little above the body's middle
  for (const WalkthroughRoute::Box& box : route_.keepOff)
    if (box.Contains(body)) return true;
  for (const Vec3& post : route_.lookouts) {
    const Vec3 eye = post + Vec3{0, kEyeHeight, 0};
    if (Distance(eye, body) > kSightRange) continue;
    // the player's own body is no cover
    const unsigned mask = CastMaskPastThePlayer();
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(world(), eye, body + Vec3{0, kChest, 0}, hit, mask)) return true;
  }
  return false;
}

// Some stretch of the walk along `corners` (past its first steps) is in sight of a place watched from.
bool Walkthrough::WatchedAlong(const std::vector<Vec3>& corners) const {
  if (route_.lookouts.empty() && route_.keepOff.empty()) return false;
  constexpr float kEvery = 1.0f, kFromHere = 1.5f;
  float walked = 0;
  for (size_t k = 0; k + 1 < corners.size(); ++k) {
    const float length = Distance(corners[k], corners[k + 1]);
    for (float along = 0; along < length; along += kEvery, walked += kEvery) {
      const Vec3 body = corners[k] + (corners[k + 1] - corners[k]) * (along / length) + Vec3{0, 0.95f, 0};
      if (walked > kFromHere && Watched(body)) return true;
    }
  }
  return false;
}

// Where a player stands to open a wardrobe: straight in front of its doors,
// where nothing beside it (an open door's leaf) comes between.
Vec3 Walkthrough::InFrontOf(engine::GameObject& wardrobe) {
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  const Vec3 at = wardrobe.transform().position();
  const Vec3 ahead = Flat(wardrobe.transform().forward()).Normalized();
  for (float side : {1.0f, -1.0f}) {
    Vec3 floor;
    const Vec3 probe = at + ahead * (side * 1.2f);
    if (!nav.SamplePosition(probe, 0.5f, floor) || FlatDistance(floor, probe) > 0.3f) continue;
    const Vec3 body = floor + Vec3{0, 0.95f, 0};
    if (SeesFrom(body, wardrobe, false)) return body;
  }
  Vec3 stand;
  return ChooseStandPoint(wardrobe, kHideReach, stand) ? stand : at;
}

void Walkthrough::StepHide(float dt) {
  engine::GameObject* player = FindPlayer();
  engine::GameObject* w = wardrobe_.Get();
  if (!w) {
    away_ = Away::Quiet;
    return;
  }
  switch (hidePhase_) {
    case 0: {  // walk up to where it is in plain view
      constexpr float kLongestWalkIn = 8.0f;
      if (const Sensed* near = RunRatherThanHide()) {  // she would see it get in: run first
        RunFromTheWardrobe(near, near->seen ? "in sight on the way to hide" : "at its heels on the way to hide");
        break;
      }
      phaseTime_ += dt;
      std::string why;
      if (!hideStand_) hideFrom_ = InFrontOf(*w);
      hideStand_ = true;
      const float within = hideFrom_ == w->transform().position() ? kHideReach - 0.3f : 0.6f;
      if ((hideFrom_ - player->transform().position()).Length() <= within || WalkTowards(hideFrom_, within, dt, why)) {
        hidePhase_ = 1;
        phaseTime_ = 0;
        input_.SetLeftStick({});
      } else if (!why.empty() || phaseTime_ > kLongestWalkIn) {
        away_ = Away::Run;  // cannot get there: run instead
        awayTime_ = 0;
        if (!ChooseRefuge(threatAt_, refuge_)) away_ = Away::Quiet;
      }
      break;
    }
    case 1:  // face it and tap
      if (const Sensed* near = RunRatherThanHide()) {
        RunFromTheWardrobe(near, near->seen ? "in sight on the way to hide" : "at its heels on the way to hide");
        break;
      }
      phaseTime_ += dt;
      if (TurnTowards(AimPoint(*w), false, dt) || phaseTime_ > 1.5f) {
        if (BelongsTo(CrosshairHit(), *w)) {
          input_.SetKey(engine::Key::E, true);
          hidePhase_ = 2;
          phaseTime_ = 0;
        } else if (phaseTime_ > 1.5f) {
          hidePhase_ = 0;  // something in the way: come closer
          hideStand_ = false;
          awayTime_ = 0;
        }
      }
      break;
    case 2:  // let go
      input_.SetKey(engine::Key::E, false);
      hidePhase_ = 3;
      phaseTime_ = 0;
      break;
    default: {  // inside, or refused (it is watching): then run
      phaseTime_ += dt;
      if (world().Find(kShowMeButton)) {
        away_ = Away::Hidden;
        quietTime_ = 0;
        if (hideStepOf_ == index_) awayTime_ = 0;  // a hide step's time counts from inside
        ++encounters_.hidings;
      } else if ((phaseTime_ > kRefusalShows && VariblesGlobal::PlayerHide == 0) || phaseTime_ > 2.0f) {
        // the doors stayed shut (the refusal is on the screen): she sees the player
        refusedWardrobe_ = w;
        refusedAt_ = Clock();
        const Sensed* nearest = nullptr;
        for (const Sensed& s : sensed_)
          if (!nearest || s.distance < nearest->distance) nearest = &s;
        RunFromTheWardrobe(nearest, "the wardrobe would not open");
      }
      break;
    }
  }
}

void Walkthrough::ComeOut() {
  lieLow_ = 0;
  engine::GameObject* button = world().Find(kShowMeButton);
  Vec2 at;
  if (button && engine::EventSystem::Get(world()).ScreenPointOf(*button, at)) {
    input_.PressTouch(kButtonTouch, at);
    hidePhase_ = 10;  // released next frame
  }
  away_ = Away::Quiet;
  quietTime_ = kQuietSeconds - 0.5f;  // all was quiet already; a moment to step out
}

void Walkthrough::BackToTheRoute() {
  if (world().Find(kShowMeButton)) {  // the press did not take: again
    away_ = Away::Hidden;
    quietTime_ = kHiddenQuietSeconds;
    return;
  }
  away_ = Away::None;
  lieLow_ = 0;
  phase_ = Phase::Start;
  path_.clear();
}

// Back at the spawn point with an empty hand: from the last checkpoint on.
void Walkthrough::TakeUpAfterACatch() {
  ++encounters_.respawns;
  away_ = Away::None;
  tracks_.clear();  // she starts her round again from her own place
  ForgetShelter();
  doorsTried_.clear();  // a new start: any door may be in the way again
  input_.SetLeftStick({});
  input_.SetKey(engine::Key::E, false);
  input_.ReleaseTouch(kButtonTouch);
  // the bot's own doings (doors on the way) go; so does the code typed so far
  for (int i = static_cast<int>(route_.steps.size()) - 1; i >= 0; --i) {
    const WalkthroughStep& s = route_.steps[static_cast<size_t>(i)];
    if (!s.byBot && !s.fromCode) continue;
    route_.steps.erase(route_.steps.begin() + i);
    if (i < index_) --index_;
  }
  index_ = std::clamp(index_, 0, static_cast<int>(route_.steps.size()) - 1);
  int back = index_;
  while (back > 0 && !route_.steps[static_cast<size_t>(back)].checkpoint) --back;
  engine::Log::Info("walkthrough: caught at step " + std::to_string(index_ + 1) + " at " + FormatPoint(caughtAt_) +
                    "; on again from step " + std::to_string(back + 1));
  index_ = back;
  phase_ = Phase::Start;
  path_.clear();
  // lie low a while: she goes to where she caught the player and searches there first;
  // caught near the spawn point, that is here: get out of her way first
  watchingCatch_ = false;
  away_ = Away::Quiet;
  quietTime_ = -kLieLowSeconds;
  awayTime_ = 0;
  threatAt_ = caughtAt_;
  lieLow_ = kLieLowSeconds;
  engine::GameObject* player = FindPlayer();
  if (!player) return;
  wardrobe_ = WardrobeAtHand(nullptr);  // she is put back far off: time to get in
  if (wardrobe_) {
    away_ = Away::Hide;
    hidePhase_ = 0;
    phaseTime_ = 0;
    hideStand_ = false;
    engine::Log::Info("walkthrough: lying low in \"" + wardrobe_->name() + "\"");
  } else if (FlatDistance(caughtAt_, player->transform().position()) < kComesBackNear &&
             ChooseRefuge(caughtAt_, refuge_)) {
    away_ = Away::Run;
  }
}

bool Walkthrough::LevelStartedAgain() {
  const int loads = world().sceneLoadCount();
  if (loads == sceneLoadsSeen_) return false;
  const bool again = world().activeSceneName() == sceneSeen_;
  sceneLoadsSeen_ = loads;
  sceneSeen_ = world().activeSceneName();
  if (!again) return false;  // the route's own way on to the next scene
  ++encounters_.respawns;
  away_ = Away::None;
  tracks_.clear();
  ForgetShelter();
  watchingCatch_ = false;
  deathsSeen_ = VariblesGlobal::Death;
  input_.SetKey(engine::Key::E, false);
  input_.ReleaseTouch(kButtonTouch);
  std::erase_if(route_.steps, [](const WalkthroughStep& s) { return s.byBot || s.fromCode; });
  doorsTried_.clear();
  engine::Log::Info("walkthrough: the level started again at step " + std::to_string(index_ + 1) +
                    "; on again from step 1");
  index_ = 0;
  phase_ = Phase::Start;
  path_.clear();
  return true;
}

}  // namespace game
