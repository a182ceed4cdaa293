// The walkthrough bot playing carefully where one catch ends the run (Hard):
// it keeps in mind where it last heard or saw each opponent. Her steps fall
// silent while she searches a place or stands, so a figure heard going quiet
// a moment ago is still there. A step that walks somewhere waits to begin
// while she is known to be near the player or near the way the step takes;
// the bot waits where it is (hiding when she comes, as ever) and looks round.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "game/player/CameraHide.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughSupport.h"

namespace game {

using namespace walkthrough;

namespace {

constexpr double kStillThereSeconds = 9.0;  // a search lasts 5 s, standing still 6 s: then she walks (and is heard)
constexpr float kKeepClear = 10.0f;         // metres between her and the way while a step waits
constexpr float kStayHidden = 14.0f;        // metres: come out of hiding only when she was last sensed further off
constexpr float kAheadSeconds = 4.0f;       // where her walk takes her next, as her steps move
constexpr float kLongestWait = 150.0f;
constexpr float kLookRoundDegreesPerSecond = 90.0f;
constexpr double kSensedJustNow = 0.3;      // seconds: steps heard this recently still sound
constexpr float kFadedNear = 2.0f;          // metres inside earshot: steps that stop there faded out
constexpr float kLongestWaitForHerToGo = 600.0f;  // she goes out to the pumpkins about once a minute
constexpr float kStoreyAbove = 2.0f;        // metres above the player's feet: steps on the floor above
constexpr double kUpThereSeconds = 2.0;     // heard up there this long: she went up, not on her way down
constexpr float kShelterWithin = 0.6f;      // metres: at the shelter
constexpr float kOutOfDoorsHeard = 30.0f;   // metres: someone this near out of doors sends the bot to its shelter
constexpr float kShelterQuiet = 120.0f;     // seconds with nobody heard at all: back to work (she stands silent out there for long)
constexpr float kShelterNear = 11.0f;       // metres: steps this near in the house send the bot to its shelter
constexpr float kShelterNearing = 1.0f;     // metres a second: steps coming nearer this fast do too

}  // namespace

bool Walkthrough::Careful() const { return VariblesGlobal::GameMode == kHardMode; }

// Steps written for one mode are not there in the others: passed over at once,
// so the route plays in those modes as if they were not written.
bool Walkthrough::SkipStepsOfOtherModes() {
  const int count = static_cast<int>(route_.steps.size());
  if (phase_ != Phase::Start) return true;
  while (index_ < count && route_.steps[static_cast<size_t>(index_)].mode >= 0 &&
         route_.steps[static_cast<size_t>(index_)].mode != VariblesGlobal::GameMode)
    ++index_;
  if (index_ < count) return true;
  --index_;  // for the summary: the last step
  Finish(Status::Completed);
  return false;
}

const Walkthrough::Track* Walkthrough::KnownNearTheWay(Vec3 from, Vec3 to, float within, bool anyStorey) const {
  const double now = Clock();
  const Track* nearest = nullptr;
  float best = within;
  for (const Track& k : tracks_) {
    const double age = now - k.sensedAt;
    if (age > kStillThereSeconds || WentOut(k)) continue;
    // heard walking a moment ago, she is where her walk took her; gone quiet, she is where she stopped
    const bool walking = k.velocity.Length() > 0.5f && age < 0.5;
    for (float ahead = 0; ahead <= (walking ? kAheadSeconds : 0.0f); ahead += 1.0f) {
      const Vec3 at = k.at + k.velocity * ahead;
      const bool sameStorey = std::fabs(at.y - (from.y - 0.95f)) < 2.5f || std::fabs(at.y - to.y) < 2.5f;
      if (!sameStorey && !anyStorey) continue;
      const float d = FlatDistanceToSegment(at, from, to);
      if (d < best) {
        best = d;
        nearest = &k;
      }
    }
  }
  return nearest;
}

bool Walkthrough::WaitForHerToPass(const WalkthroughStep& step, float dt) {
  if (WaitUntilSheGoesOut(step, dt)) return true;
  if (WaitUntilSheIsUpstairs(step, dt)) return true;
  if (WaitUntilSheIsIndoors(step, dt)) return true;
  if (step.clear > 0 && VariblesGlobal::GameMode != kGhostMode) return WaitUntilClear(step, step.clear, dt);
  if (!Careful() || step.byBot || step.refuge || !step.shelters.empty()) return false;
  if (step.kind != Kind::Tap && step.kind != Kind::Go) return false;
  if (!VariblesGlobal::PositionUP) return false;  // crouching at the duct: in is the way away from her
  // a straight walk that goes on from another (up the stairs, through the duct) is not stopped halfway
  if (step.straight && index_ > 0 && route_.steps[static_cast<size_t>(index_ - 1)].straight) return false;
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  const Vec3 at = player->transform().position();
  Vec3 to = step.point;
  if (!step.target.empty()) {
    engine::GameObject* target = world().Find(step.target);
    if (!target) return false;
    to = target->transform().position();
  }
  return WaitUntilClear(step, KnownNearTheWay(at, to, kKeepClear), dt);
}

bool Walkthrough::WaitUntilClear(const WalkthroughStep& step, float metres, float dt) {
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  const Vec3 at = player->transform().position();
  return WaitUntilClear(step, KnownNearTheWay(at, at, metres, true), dt);
}

bool Walkthrough::WaitUntilClear(const WalkthroughStep& step, const Track* near, float dt) {
  if (carefulWaitStep_ != index_) carefulWait_ = 0;  // each step waits its own while
  carefulWaitStep_ = index_;
  if (!near || carefulWait_ > kLongestWait) {
    carefulWait_ = 0;
    return false;
  }
  if (carefulWait_ == 0)
    engine::Log::Info("walkthrough: " + near->who->name() + " last sensed at " + FormatPoint(near->at) +
                      ", waiting before " + step.text);
  carefulWait_ += dt;
  input_.SetLeftStick({});
  if (VariblesGlobal::Sensitivity > 0)
    input_.AddMouseMotion({kLookRoundDegreesPerSecond * dt / VariblesGlobal::Sensitivity, 0.0f});
  return true;
}

bool Walkthrough::WentOut(const Track& t) const {
  return Clock() - t.sensedAt > kSensedJustNow && t.distance > BotSenses::kEarshot - kFadedNear && t.nearing < 0 &&
         !UnderARoof(t.at + Vec3{0, 0.95f, 0});
}

bool Walkthrough::SheJustWentOut(double within) const {
  const double now = Clock();
  bool wentOut = false;
  for (const Track& t : tracks_) {
    const double since = now - t.sensedAt;
    if (since <= kSensedJustNow) return false;  // someone is heard or seen now
    if (WentOut(t)) wentOut = wentOut || since <= within;
    else if (since < kStillThereSeconds) return false;  // stopped within earshot: standing there, silent
  }
  return wentOut;
}

// Holds the step, standing still, until `done` or for the longest wait at most;
// `what` is what the log says it waits for.
bool Walkthrough::HoldStepUntil(bool done, const char* what, const WalkthroughStep& step, float dt) {
  if (carefulWaitStep_ != index_) carefulWait_ = 0;
  carefulWaitStep_ = index_;
  if (done || carefulWait_ > kLongestWaitForHerToGo) {
    carefulWait_ = 0;
    return false;
  }
  if (carefulWait_ == 0) engine::Log::Info(std::string("walkthrough: waiting for ") + what + " before " + step.text);
  carefulWait_ += dt;
  input_.SetLeftStick({});
  return true;
}

bool Walkthrough::WaitUntilSheGoesOut(const WalkthroughStep& step, float dt) {
  if (!Careful() || step.gone <= 0 || step.kind == Kind::Hide) return false;
  return HoldStepUntil(SheJustWentOut(step.gone), "her to go out", step, dt);
}

bool Walkthrough::StayHiddenUntilSheGoesOut(const WalkthroughStep& step) {
  if (!Careful() || (step.gone <= 0 && step.indoors <= 0) || step.kind != Kind::Hide || hideStepOf_ != index_)
    return false;
  if (step.gone > 0 ? SheJustWentOut(step.gone) : SheIsIndoors(step.indoors)) {
    engine::Log::Info(std::string("walkthrough: her steps went ") + (step.gone > 0 ? "out of" : "into") +
                      " the house; out of \"" + step.target + "\"");
    ComeOut();
  }
  return true;
}

bool Walkthrough::WaitUntilSheIsUpstairs(const WalkthroughStep& step, float dt) {
  if (!Careful() || step.upstairs <= 0) return false;
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  const float feet = player->transform().position().y - 0.95f;
  const double now = Clock();
  // she walked up there a while and stopped (to search the room): she is up there some seconds more
  bool stoppedAbove = false, here = false;
  for (const Track& t : tracks_) {
    const double since = now - t.sensedAt;
    if (t.at.y <= feet + kStoreyAbove) {
      here = here || since < kStillThereSeconds;
      if (since <= kSensedJustNow) upstairsSince_ = -1;
      continue;
    }
    if (since <= kSensedJustNow && upstairsSince_ < 0) upstairsSince_ = now;
    stoppedAbove = stoppedAbove || (since > kSensedJustNow && since <= step.upstairs && upstairsSince_ >= 0 &&
                                    t.sensedAt - upstairsSince_ >= kUpThereSeconds);
  }
  return HoldStepUntil(stoppedAbove && !here, "her steps to stop upstairs", step, dt);
}

bool Walkthrough::SheIsIndoors(double within) const {
  const double now = Clock();
  bool inside = false, outside = false;
  for (const Track& t : tracks_) {
    const double since = now - t.sensedAt;
    if (since > within) continue;
    if (UnderARoof(t.at + Vec3{0, 0.95f, 0})) inside = true;
    else outside = true;
  }
  return inside && !outside && !ComingOutOrNear();
}

bool Walkthrough::WaitUntilSheIsIndoors(const WalkthroughStep& step, float dt) {
  if (!Careful() || step.indoors <= 0 || step.kind == Kind::Hide) return false;
  return HoldStepUntil(SheIsIndoors(step.indoors), "her steps in the house", step, dt);
}

const Walkthrough::Track* Walkthrough::OutOfDoorsNow() const {
  const double now = Clock();
  for (const Track& t : tracks_)
    if (now - t.sensedAt <= kSensedJustNow && t.distance < kOutOfDoorsHeard && !UnderARoof(t.at + Vec3{0, 0.95f, 0}))
      return &t;
  return nullptr;
}

// Out of doors, or heard near or coming nearer in the house on the player's storey (on her way out).
const Walkthrough::Track* Walkthrough::ComingOutOrNear() const {
  if (const Track* out = OutOfDoorsNow()) return out;
  const double now = Clock();
  for (const Track& t : tracks_)
    if (now - t.sensedAt <= kSensedJustNow && t.sameStorey &&
        (t.distance < kShelterNear || (t.nearing > kShelterNearing && t.distance < BotSenses::kEarshot)))
      return &t;
  return nullptr;
}

bool Walkthrough::TakeShelter(const WalkthroughStep& step, float dt) {
  if (!Careful() || step.shelters.empty()) {
    sheltering_ = false;
    return false;
  }
  engine::GameObject* player = FindPlayer();
  if (!player) return false;
  const Vec3 at = player->transform().position();
  if (!sheltering_) {
    const Track* out = UnderARoof(at) ? nullptr : ComingOutOrNear();
    if (!out) return false;
    shelter_ = step.shelters.front();
    for (const Vec3& p : step.shelters)
      if (FlatDistance(at, p) < FlatDistance(at, shelter_)) shelter_ = p;
    engine::Log::Info("walkthrough: " + out->who->name() + " heard or seen at " + FormatMetres(out->distance) +
                      " while out of doors: to the shelter at " + FormatPoint(shelter_));
    sheltering_ = true;
    shelterQuiet_ = 0;
    away_ = Away::None;
    path_.clear();
    input_.SetKey(engine::Key::E, false);
  }
  std::string why;
  // Where a shelter cannot be reached (off the mesh, no room), the bot waits where the walk ended.
  bool settled = FlatDistance(at, shelter_) < kShelterWithin;
  if (!settled) WalkTowards(shelter_, kShelterWithin, dt, why);
  if (!why.empty()) settled = true;
  if (settled) input_.SetLeftStick({});
  shelterQuiet_ = OutOfDoorsNow() ? 0.0f : shelterQuiet_ + dt;
  // back to work once she is heard in the house again, or nobody has been out of doors for a long while
  const double now = Clock();
  bool inTheHouse = false;
  for (const Track& t : tracks_)
    inTheHouse = inTheHouse || (now - t.sensedAt <= kSensedJustNow && UnderARoof(t.at + Vec3{0, 0.95f, 0}));
  if ((settled && inTheHouse && shelterQuiet_ > 2.0f) || shelterQuiet_ > kShelterQuiet) {
    engine::Log::Info("walkthrough: out of the shelter, back to " + step.text);
    sheltering_ = false;
    phase_ = Phase::Start;
    path_.clear();
    return false;
  }
  return true;
}

void Walkthrough::ForgetShelter() {
  sheltering_ = false;
  shelter_ = {};
  upstairsSince_ = -1;
  shelterQuiet_ = 0;
}

bool Walkthrough::StillNearTheHidingPlace(Vec3 at) const {
  return Careful() && KnownNearTheWay(at, at, kStayHidden, true) != nullptr;  // she may come up the stairs
}

// Indoors, a way that leads out under the open sky (through the yard to the
// garage) is no refuge; nor is one that runs in her sight (down the corridor
// she is looking along): with her pace and her wide view, she would follow.
bool Walkthrough::RefugeAllowed(Vec3 at, Vec3 floor, Vec3 threat) const {
  if (!Careful()) return true;
  const bool indoors = UnderARoof(at);
  std::vector<Vec3> corners;
  bool partial = false;
  auto& nav = world().GetSystem<engine::NavigationSystem>();
  if (!nav.CalculatePath(at, floor, corners, &partial) || corners.empty()) return false;
  constexpr float kEvery = 1.0f, kFromHere = 1.5f;  // the first steps are where the bot stands now
  const Vec3 eye = threat + Vec3{0, 1.7f, 0};
  float walked = 0;
  for (size_t k = 0; k + 1 < corners.size(); ++k) {
    const float length = Distance(corners[k], corners[k + 1]);
    for (float along = 0; along <= length; along += kEvery, walked += kEvery) {
      const Vec3 body = corners[k] + (corners[k + 1] - corners[k]) * (length > 0 ? along / length : 0.0f) +
                        Vec3{0, 0.95f, 0};
      if (indoors && !UnderARoof(body)) return false;
      engine::RaycastHit hit;
      if (walked > kFromHere && !engine::Physics::Linecast(world(), eye, body + Vec3{0, 0.3f, 0}, hit)) return false;
    }
  }
  return !indoors || UnderARoof(floor + Vec3{0, 0.95f, 0});
}

bool Walkthrough::UnderARoof(Vec3 body) const {
  engine::RaycastHit hit;
  return engine::Physics::Raycast(world(), body + Vec3{0, 1.0f, 0}, Vec3{0, 1, 0}, hit, 12.0f);
}

// A "hide" step: to the wardrobe and in, as when her steps come near; the hiding
// runs as any other (KeepAway), and once the bot is out again, or could not get
// in and kept away instead, the step is done.
void Walkthrough::StepHideIn(const WalkthroughStep& step) {
  if (hideStepOf_ == index_ || VariblesGlobal::GameMode == kGhostMode) {  // in Ghost nobody comes
    hideStepOf_ = -1;
    NextStep();
    return;
  }
  engine::GameObject* wardrobe = world().Find(step.target);
  if (!wardrobe || !wardrobe->GetComponent<CameraHide>()) {
    Fail("there is no wardrobe \"" + step.target + "\" to hide in");
    return;
  }
  hideStepOf_ = index_;
  wardrobe_ = wardrobe;
  away_ = Away::Hide;
  hidePhase_ = 0;
  hideStand_ = false;
  awayTime_ = 0;
  lieLow_ = step.seconds;
  engine::Log::Info("walkthrough: hiding in \"" + step.target + "\" for " + std::to_string(static_cast<int>(step.seconds)) + " s" + " or more");
}

}  // namespace game
