#include "tests/content/ControllerReach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/opponents/Ventilyaciya.h"
#include "game/player/CameraHide.h"
#include "game/player/FirstPersonController.h"
#include "game/player/IcoDown.h"
#include "game/state/GameLoad.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/ActionWood.h"
#include "game/world/DoorBase.h"
#include "game/world/HandItem.h"
#include "game/world/ScrewBase.h"
#include "game/world/Smashable.h"
#include "game/world/Tappable.h"
#include "game/world/WallBreak.h"
#include "game/world/Wood.h"
#include "game/world/ladderBroken.h"
#include "game/world/ladder.h"
#include "game/world/warbench.h"

namespace reach {
namespace {

using engine::Vec3;
using game::VariblesGlobal;

constexpr float kGrid = 0.5f;        // metres between places across the ground
constexpr float kLevelBand = 0.75f;  // metres of height that count as one place
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFallSeconds = 5.0f;   // longer than any drop in a level
constexpr float kOutOfWorld = -40.0f;  // below this a fall never ends
constexpr float kOpenRadius = 1.0f;    // nothing but the ground this near: open space
constexpr float kOpenStride = 1.6f;    // metres a move covers in open space
constexpr float kEyeAboveBody = 0.8f;  // the player's camera over the capsule's centre

std::string Where(Vec3 p) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

struct Place {
  Vec3 at;
  bool crouched;
};

struct Graph {
  std::vector<Place> places;
  std::vector<std::vector<int>> from;  // from[i]: the places with a move into i
  std::unordered_map<uint64_t, int> index;

  static uint64_t Key(Vec3 p, bool crouched) {
    auto cell = [](float v, float size) {
      return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / size)) + 100000);
    };
    return (cell(p.x, kGrid) << 42) | (cell(p.z, kGrid) << 22) | (cell(p.y, kLevelBand) << 2) | (crouched ? 1u : 0u);
  }
  // The place at `p`, new or known; `added` tells which.
  int At(Vec3 p, bool crouched, bool& added) {
    const uint64_t key = Key(p, crouched);
    auto it = index.find(key);
    added = it == index.end();
    if (!added) return it->second;
    const int i = static_cast<int>(places.size());
    index.emplace(key, i);
    places.push_back({p, crouched});
    from.emplace_back();
    return i;
  }
  void Link(int a, int b) {
    if (a == b) return;
    for (int x : from[static_cast<size_t>(b)])
      if (x == a) return;
    from[static_cast<size_t>(b)].push_back(a);
  }
};

// A ladder and where its climb ends.
struct Climb {
  Vec3 foot;
  float reach;
  Vec3 top;
};

std::vector<Climb> Climbs(engine::World& world) {
  std::vector<Climb> out;
  for (game::ladder* l : world.FindComponents<game::ladder>()) {
    engine::GameObject* top = world.FindIncludingInactive("tp_ladder");
    if (top) out.push_back({l->transform().position(), l->rule().reach, top->transform().position()});
  }
  return out;
}

// What the crosshair would point at: the middle of the object's colliders.
Vec3 AimPoint(const engine::GameObject& object) {
  bool any = false;
  Vec3 lo{}, hi{};
  for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>()) {
    if (!c->enabled()) continue;
    const engine::Bounds b = c->bounds();
    lo = any ? Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)} : b.min();
    hi = any ? Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)} : b.max();
    any = true;
  }
  return any ? (lo + hi) * 0.5f : object.transform().position();
}

// A player standing at `at` sees the target (to tap it): nothing solid between
// the eye and the object, or, for a place where an item may lie, the line
// ends on whatever it lies on.
bool InView(engine::World& world, Vec3 at, const Target& t) {
  const Vec3 eye = at + Vec3{0, kEyeAboveBody, 0};
  const Vec3 aim = t.object ? AimPoint(*t.object) : t.at;
  const Vec3 d = aim - eye;
  const float length = d.Length();
  if (length < 1e-3f) return true;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world, eye, d / length, hit, length)) return true;
  if (t.object)
    return hit.collider && (hit.collider->transform().IsChildOf(t.object->transform()) ||
                            (t.coveredBy && hit.collider->transform().IsChildOf(t.coveredBy->transform())));
  return hit.distance >= length - 0.25f;
}

// Where the level has the player crawl: the duct volumes (the crouch button
// hides inside them), with a little room either side. Crouching anywhere else
// is not something a player finds out to do.
std::vector<engine::Bounds> CrawlSpaces(engine::World& world) {
  std::vector<engine::Bounds> out;
  for (game::Ventilyaciya* duct : world.FindComponents<game::Ventilyaciya>())
    if (auto* c = duct->GetComponent<engine::Collider>()) out.push_back(c->bounds());
  return out;
}

bool InCrawlSpace(const std::vector<engine::Bounds>& crawls, Vec3 p) {
  constexpr float kApproach = 1.0f;  // metres in front of the opening
  for (const engine::Bounds& b : crawls) {
    if (p.x >= b.min().x - kApproach && p.x <= b.max().x + kApproach && p.y >= b.min().y - 1.0f &&
        p.y <= b.max().y + 1.0f && p.z >= b.min().z - kApproach && p.z <= b.max().z + kApproach)
      return true;
  }
  return false;
}

}  // namespace

// The player's capsule moved as the first-person controller moves it each frame.
Mover::Mover(engine::World& world) : world_(world) {
  player_ = world.Find(game::Tappable::kPlayerName);
  if (!player_) return;
  cc_ = player_->GetComponent<engine::CharacterController>();
  if (auto* fpc = player_->GetComponent<game::FirstPersonController>()) {
    stick_ = fpc->m_StickToGroundForce;
    gravity_ = engine::Physics::gravity(world).y * fpc->m_GravityMultiplier;
    fpc->SetEnabled(false);  // the walk moves the capsule itself
  }
}
Vec3 Mover::position() const { return player_->transform().position(); }

// Puts the capsule at `p` in the posture and lets it come to rest; false
// when it falls out of the world.
bool Mover::Place(Vec3 p, bool crouched) {
  Put(p, crouched);
  return Fall();
}
// Puts the capsule back at a place it came to rest at before.
void Mover::Put(Vec3 p, bool crouched) {
  cc_->height = crouched ? game::IcoDown::kCrouchHeight : game::IcoDown::kStandHeight;
  speed_ = game::FirstPersonController::RunSpeedFor(!crouched, 0.0f);
  cc_->SetEnabled(false);
  player_->transform().SetPosition(p);
  cc_->SetEnabled(true);
}

// Walks along `dir` until `distance` is covered across the ground or the
// time it takes runs out twice over, then falls to rest. The distance made good.
float Mover::Walk(Vec3 dir, float distance, bool& fellOut) {
  const Vec3 from = position();
  const int frames = static_cast<int>(std::ceil(2.0f * distance / (speed_ * kFrame)));
  float vy = -stick_;
  int still = 0;
  for (int i = 0; i < frames && still < 3; ++i) {
    Vec3 move = GroundedMove(dir) * speed_;
    vy = cc_->isGrounded() ? -stick_ : vy + gravity_ * kFrame;
    move.y = vy;
    const Vec3 before = position();
    cc_->Move(move * kFrame);
    if (Flat(position() - from).Length() >= distance) break;
    still = (position() - before).Length() < 1e-3f ? still + 1 : 0;  // pressed against something
  }
  fellOut = !Fall();
  return Flat(position() - from).Length();
}

// A standing player fits here (the stand button lifts him and he drops).
bool Mover::CanStandUp() const {
  const Vec3 feet = position() - Vec3{0, cc_->effectiveHeight() / 2, 0};
  const float r = cc_->radius;
  for (float up : {r + 0.05f, game::IcoDown::kStandHeight / 2, game::IcoDown::kStandHeight - r + 0.02f})
    for (engine::Collider* c : engine::Physics::OverlapSphere(world_, feet + Vec3{0, up, 0}, r))
      if (!c->transform().IsChildOf(player_->transform())) return false;
  return true;
}
// Nothing in the way of a crouching player's knees from the standing place `p` along `dir`.
bool Mover::LowWayOpen(Vec3 p, Vec3 dir, float distance) const {
  const Vec3 knee = p + Vec3{0, 0.4f - game::IcoDown::kStandHeight / 2, 0};
  return !engine::Physics::Raycast(world_, knee, dir, distance + cc_->radius + cc_->skinWidth);
}
// Nothing but the ground under the feet within `radius` of a standing player at `p`.
bool Mover::ClearAround(Vec3 p, float radius) const {
  const Vec3 centre = p + Vec3{0, radius - game::IcoDown::kStandHeight / 2 + 0.1f, 0};
  for (engine::Collider* c : engine::Physics::OverlapSphere(world_, centre, radius))
    if (!c->transform().IsChildOf(player_->transform())) return false;
  // and floor all round: no hole or edge to fall from
  const float feet = game::IcoDown::kStandHeight / 2 + cc_->skinWidth;
  constexpr float kDiagonal = 0.70710678f;
  for (Vec3 d :
       {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{kDiagonal, 0, kDiagonal},
        Vec3{kDiagonal, 0, -kDiagonal}, Vec3{-kDiagonal, 0, kDiagonal}, Vec3{-kDiagonal, 0, -kDiagonal}}) {
    engine::RaycastHit hit;
    const Vec3 from = p + d * (radius + kOpenStride / 2);
    if (!engine::Physics::Raycast(world_, from, Vec3::Down(), hit, feet + 0.2f) || hit.distance < feet - 0.2f)
      return false;
  }
  return true;
}
Vec3 Mover::StandingAt() const {
  return position() + Vec3{0, (game::IcoDown::kStandHeight - cc_->effectiveHeight()) / 2 + 0.02f, 0};
}

// Falls (or settles) until the capsule stands on something.
bool Mover::Fall() {
  float vy = 0;
  for (int i = 0; i < static_cast<int>(kFallSeconds / kFrame); ++i) {
    vy = cc_->isGrounded() && i > 0 ? 0 : vy + gravity_ * kFrame;
    cc_->Move({0, (i == 0 ? -stick_ : vy) * kFrame, 0});
    if (cc_->isGrounded()) return true;
    if (position().y < kOutOfWorld) return false;
  }
  return false;
}
// The walking direction along the ground under the body, as the controller does.
Vec3 Mover::GroundedMove(Vec3 desired) const {
  engine::RaycastHit hit;
  engine::Physics::SphereCast(world_, position(), cc_->radius, Vec3::Down(), hit, cc_->height / 2.0f, ~0u,
                              engine::QueryTriggers::Ignore);
  const Vec3 projected = engine::ProjectOnPlane(desired, hit.normal);
  const float length = projected.Length();
  return length > 1e-5f ? projected / length : Vec3{};
}

void SolveLevel(engine::World& world) {
  using V = VariblesGlobal;
  V::GameMode = 0;  // nobody interferes while the pieces fall
  V::CODEnumberGenerateOpen = "OPEN";
  V::game2_OpenDoor = 1;
  V::PartPistol = game::warbench::kPartsNeeded;
  for (game::Tappable* t : world.FindComponents<game::Tappable>()) {
    if (auto* door = dynamic_cast<game::DoorBase*>(t)) {
      if (!door->Open) door->OpenClose();
    } else if (auto* s = dynamic_cast<game::Smashable*>(t)) {
      s->TakeObject();
    } else if (auto* w = dynamic_cast<game::WallBreak*>(t)) {
      w->TakeObject();
    } else if (auto* screw = dynamic_cast<game::ScrewBase*>(t)) {
      screw->TakeObject();
    } else if (auto* hole = dynamic_cast<game::ActionWood*>(t)) {
      hole->TakeObject();
    } else if (auto* plank = dynamic_cast<game::Wood*>(t)) {
      plank->TakeObject();
    } else if (auto* bench = dynamic_cast<game::warbench*>(t)) {
      bench->TakeObject();
    } else if (auto* broken = dynamic_cast<game::ladderBroken*>(t)) {
      broken->TakeObject();
    }
  }
  V::SelectObject.clear();
  // freed covers and panels fall and are cleared away, debris too
  for (int i = 0; i < 8 * 60; ++i) world.Step(kFrame);
  engine::Physics::SyncTransforms(world);
}

std::vector<Target> Targets(engine::World& world) {
  std::vector<Target> out;
  for (game::Tappable* t : world.FindComponents<game::Tappable>()) {
    const char* what = dynamic_cast<game::CameraHide*>(t) ? " (wardrobe)"
                       : dynamic_cast<game::HandItem*>(t) ? " (item)"
                                                          : " (tappable)";
    auto* hole = dynamic_cast<game::ActionWood*>(t);
    out.push_back({t->gameObject().name() + what, t->transform().position(), t->rule().reach, &t->gameObject(),
                   hole ? hole->set_wood.Get() : nullptr});
  }
  // every place a random item may be put at the level start
  for (const game::GameLoad::ItemPlacement& item : game::GameLoad::ItemPlacements()) {
    engine::GameObject* object = world.FindIncludingInactive(item.objectName);
    auto* hand = object ? object->GetComponent<game::HandItem>() : nullptr;
    const float reach = hand ? hand->rule().reach : 3.0f;
    for (engine::GameObject* spot : world.FindGameObjectsWithTag(item.spawnTag))
      out.push_back({spot->name() + " (place of " + std::string(item.objectName) + ")", spot->transform().position(),
                     reach, nullptr});
  }
  return out;
}

Report Walk(engine::World& world, const std::vector<Target>& targets) {
  Report report;
  Mover mover(world);
  engine::GameObject* spawn = world.Find("SpawnPoint");
  if (!mover.ready() || !spawn) {
    report.unreached.push_back(!spawn ? "there is no \"SpawnPoint\"" : "there is no player with a controller");
    return report;
  }
  const std::vector<Climb> climbs = Climbs(world);
  const std::vector<engine::Bounds> crawls = CrawlSpaces(world);
  Graph graph;
  std::deque<int> open;
  auto visit = [&](int fromPlace, Vec3 p, bool crouched) {
    bool added = false;
    const int i = graph.At(p, crouched, added);
    if (fromPlace >= 0) graph.Link(fromPlace, i);
    if (added) open.push_back(i);
  };
  if (!mover.Place(spawn->transform().position(), false)) {
    report.unreached.push_back("the player falls out of the world at \"SpawnPoint\"");
    return report;
  }
  const Vec3 start = mover.position();
  visit(-1, start, false);

  constexpr float kDiagonal = 0.70710678f;
  const Vec3 directions[8] = {{1, 0, 0},
                              {-1, 0, 0},
                              {0, 0, 1},
                              {0, 0, -1},
                              {kDiagonal, 0, kDiagonal},
                              {kDiagonal, 0, -kDiagonal},
                              {-kDiagonal, 0, kDiagonal},
                              {-kDiagonal, 0, -kDiagonal}};
  while (!open.empty()) {
    const int i = open.front();
    open.pop_front();
    const Place here = graph.places[static_cast<size_t>(i)];
    // in the open (nothing around but the floor) the walk takes longer strides
    const bool clear = !here.crouched && mover.ClearAround(here.at, kOpenRadius);
    const bool mayCrawl = InCrawlSpace(crawls, here.at);
    bool heldUp = false;  // something in the way: corners want the diagonals too
    for (int d = 0; d < 8 && (d < 4 || heldUp); ++d) {
      const Vec3 dir = directions[d];
      const float grid = d < 4 ? kGrid : kGrid * 1.41421356f;
      bool fellOut = false;
      float distance = clear ? kOpenStride : grid;
      mover.Put(here.at, here.crouched);
      float made = mover.Walk(dir, distance, fellOut);
      if (clear && !fellOut && made < 0.9f * distance) {  // something in the way after all
        distance = grid;
        mover.Put(here.at, false);
        made = mover.Walk(dir, distance, fellOut);
      }
      heldUp = heldUp || (!fellOut && made < 0.9f * distance);
      bool crouched = here.crouched;
      if (!crouched && mayCrawl && !fellOut && made < 0.3f * distance && mover.LowWayOpen(here.at, dir, distance)) {
        // blocked standing but open low down: crawl through
        mover.Place(here.at, true);
        made = mover.Walk(dir, distance, fellOut);
        crouched = true;
      }
      if (fellOut || made < 0.3f * distance) continue;
      if (crouched && mover.CanStandUp()) {
        if (!mover.Place(mover.StandingAt(), false)) continue;
        crouched = false;
      }
      Vec3 at = mover.position();
      if (!crouched) {
        // in the open the places lie on a lattice of strides, or every stride would find new ones
        const Vec3 lattice{std::round(at.x / kOpenStride) * kOpenStride, at.y,
                           std::round(at.z / kOpenStride) * kOpenStride};
        if (mover.ClearAround(lattice, kOpenRadius)) at = lattice;
      }
      visit(i, at, crouched);
    }
    for (const Climb& climb : climbs) {
      if (here.crouched || here.at.y >= game::ladder::kClimbBelowHeight ||
          engine::Distance(here.at, climb.foot) > climb.reach)
        continue;
      if (mover.Place(climb.top, false)) visit(i, mover.position(), false);
    }
  }
  report.places = static_cast<int>(graph.places.size());

  // Which places lead back to the spawn point: walk the moves backwards from it.
  std::vector<char> back(graph.places.size(), 0);
  std::deque<int> todo{0};
  back[0] = 1;
  while (!todo.empty()) {
    const int i = todo.front();
    todo.pop_front();
    for (int f : graph.from[static_cast<size_t>(i)]) {
      if (back[static_cast<size_t>(f)]) continue;
      back[static_cast<size_t>(f)] = 1;
      todo.push_back(f);
    }
  }

  for (size_t i = 0; i < graph.places.size(); ++i) {
    if (back[i]) continue;
    if (report.trappedPlaces++ == 0) report.trapExample = Where(graph.places[i].at);
  }

  for (const Target& t : targets) {
    bool within = false, withWayBack = false;
    Vec3 closest{};
    float best = 1e9f;
    for (size_t i = 0; i < graph.places.size() && !withWayBack; ++i) {
      const float d = engine::Distance(graph.places[i].at, t.at);
      if (d < best) {
        best = d;
        closest = graph.places[i].at;
      }
      if (d > t.reach || !InView(world, graph.places[i].at, t)) continue;
      within = true;
      withWayBack = back[i] != 0;
    }
    char reachText[32];
    std::snprintf(reachText, sizeof reachText, "%.1f", t.reach);
    if (!within)
      report.unreached.push_back(t.name + " at " + Where(t.at) + ": reach " + reachText +
                                 " m, in view from no place within it; closest place " + Where(closest));
    else if (!withWayBack)
      report.trapped.push_back(t.name + " at " + Where(t.at));
  }
  return report;
}

}  // namespace reach
