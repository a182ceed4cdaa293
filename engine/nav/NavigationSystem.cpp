/*
 * Bakes a walkable mesh for the loaded scene and moves agents over it with a Detour crowd. Each
 * Update bakes if the current load has no bake yet, applies obstacle changes, takes over outside
 * changes to the agents, steps the crowd, then writes positions and rotations back to the objects.
 * Paths are planned here and handed to the crowd ready-made. Agents and obstacles hold an index or
 * handle into the current mesh's data, so these must be reset whenever that data is freed.
 * Planning relies on island numbers that match the current mesh.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshIgnore.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationImpl.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {
namespace {

constexpr int kMaxAgents = 256;
// The crowd sizes its neighbour grid and its placement search from this radius.
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxQueryNodes = 4096;
constexpr float kArriveDistance = 0.05f;
constexpr float kTurnMinSpeed = 0.1f;  // slower motion does not turn the object
// Half sizes of the search box used to put agents and path starts on the mesh: it is 4 m wide and
// deep and 8 m tall.
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

using nav::FromArray;
using nav::kMaxPath;
using nav::ToArray;

// Text beyond 511 characters is cut off, since snprintf keeps the last byte for the terminator.
std::string Format(const char* fmt, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : System(world), impl_(std::make_unique<Impl>()) {}

// The registered objects may outlive the system, so their indices and handles into its crowd and
// mesh are cleared here.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->registered_ = false;
    a->crowdIndex_ = -1;
  }
  for (NavMeshObstacle* o : obstacles_) {
    o->registered_ = false;
    o->handle_ = 0;
  }
}

// Bake sets up the crowd only after the mesh data and frees everything if that fails, so a crowd
// implies data and a query as well. Other methods test the crowd alone for this reason.
bool NavigationSystem::hasNavMesh() const { return impl_->crowd != nullptr; }

int NavigationSystem::polygonCount() const { return impl_->data ? impl_->data->PolygonCount() : 0; }

// ---- bake ---------------------------------------------------------------------

void NavigationSystem::SceneUnloading() { ClearMesh(); }

void NavigationSystem::SceneLoaded() { Bake(); }

// Walks do not survive a new mesh: hasPath_ is dropped, so agents need a new destination after a
// bake. Zeroed obstacle handles make the next ApplyObstacles add every box again instead of
// removing it by a handle from the old mesh.
void NavigationSystem::ClearMesh() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->partial_ = false;
    a->velocity_ = {};
  }
  for (NavMeshObstacle* o : obstacles_) o->handle_ = 0;
  impl_->Free();
}

TriangleSoup NavigationSystem::CollectGeometry() const {
  TriangleSoup soup;
  for (StaticGeometrySource* source : world().FindComponents<StaticGeometrySource>()) {
    // A source that is not a Component skips these filters and is asked only whether it
    // contributes. An agent counts on the object itself, an obstacle also on its parents, so the
    // parts of a movable obstacle are not baked in as fixed geometry.
    if (const auto* c = dynamic_cast<const Component*>(source)) {
      if (!c->isActiveAndEnabled()) continue;
      const GameObject& o = c->gameObject();
      if (NavMeshIgnore::AppliesTo(o) || o.GetComponent<NavMeshAgent>() || o.GetComponentInParent<NavMeshObstacle>())
        continue;
    }
    if (source->ContributesToNavigation()) source->AppendTriangles(soup);
  }
  return soup;
}

// Const queries may need the first bake, hence the cast. Comparing load counts also catches a
// scene that was loaded before this system existed.
void NavigationSystem::EnsureBaked() const {
  if (bakedForLoad_ != world().sceneLoadCount()) const_cast<NavigationSystem*>(this)->Bake();
}

bool NavigationSystem::Bake() {
  const auto start = std::chrono::steady_clock::now();
  // Recorded before anything can fail, so a scene without a mesh is tried once per load and not
  // again on every frame or query.
  bakedForLoad_ = world().sceneLoadCount();
  ClearMesh();
  const std::string& scene = world().activeSceneName();
  // Only the first settings component found counts; others in the scene are ignored.
  const auto found = world().FindComponents<NavigationSettings>();
  const NavigationSettings* settings = found.empty() ? nullptr : found.front();
  if (settings && !settings->enabled()) {
    Log::Info(Format("Navigation: off in scene '%s' (its NavigationSettings is disabled)", scene.c_str()));
    return false;
  }
  nav::BakeConfig cfg;
  if (settings) {
    cfg.cellSize = settings->cellSize;
    cfg.cellHeight = settings->cellHeight;
    cfg.agentRadius = settings->agentRadius;
    cfg.agentHeight = settings->agentHeight;
    cfg.agentMaxClimb = settings->agentMaxClimb;
    cfg.agentMaxSlope = settings->agentMaxSlope;
    cfg.tileSize = settings->tileSize;
  }
  TriangleSoup soup = CollectGeometry();
  if (soup.triangleCount() == 0) {
    Log::Info(Format("Navigation: scene '%s' has no static geometry, so no navigation mesh", scene.c_str()));
    return false;
  }
  nav::BakeStats stats;
  std::string error;
  impl_->data = nav::NavMeshData::Build(soup, cfg, stats, error);
  if (!impl_->data) {
    Log::Warn(Format("Navigation: no navigation mesh for scene '%s': %s. Its agents will stand still.", scene.c_str(),
                     error.c_str()));
    return false;
  }
  impl_->query = dtAllocNavMeshQuery();
  impl_->crowd = dtAllocCrowd();
  if (!impl_->query || !impl_->crowd || dtStatusFailed(impl_->query->init(impl_->data->mesh(), kMaxQueryNodes)) ||
      !impl_->crowd->init(kMaxAgents, kMaxAgentRadius, impl_->data->mesh())) {
    Log::Error(Format("Navigation: out of memory setting up agents for scene '%s'", scene.c_str()));
    impl_->Free();
    return false;
  }
  // Changes avoidance preset 0 only. Five directions on two rings plus the centre make 11
  // candidate velocities per pass, so a depth of 2 tries at most 22 for each agent.
  dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
  // The crowd steers with its own filter, which has to accept the same polygons as the filter used
  // for planning, or agents would be given paths the crowd rejects.
  impl_->crowd->getEditableFilter(0)->setIncludeFlags(nav::kPolyFlagWalk);

  // The order matters. ApplyObstacles numbers the islands only if it changed the mesh, so they are
  // numbered here first; agents come last so that they are placed on a mesh with the obstacles
  // already cut out.
  impl_->ComputeIslands();
  ApplyObstacles();
  for (NavMeshAgent* a : agents_) PlaceAgent(*a, a->transform().position());

  lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Info(Format("Navigation: baked scene '%s' in %.1f ms (%d x %d tiles, %d polygons from %zu triangles)",
                   scene.c_str(), lastBakeMs_, stats.tilesX, stats.tilesZ, impl_->data->PolygonCount(),
                   stats.triangles));
  return true;
}

// ---- queries ------------------------------------------------------------------

bool NavigationSystem::SamplePosition(Vec3 position, float maxDistance, Vec3& hit) const {
  EnsureBaked();
  if (!impl_->query || maxDistance <= 0) return false;
  // The search covers a cube, whose corners lie farther away than maxDistance, so the result is
  // measured again. With maxDistance 1, a point 0.8 m off along both x and z is in the cube but
  // about 1.13 m away, and is refused. `hit` is left alone on failure.
  const float half[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref;
  Vec3 p;
  if (!impl_->Nearest(position, half, ref, p) || Distance(p, position) > maxDistance) return false;
  hit = p;
  return true;
}

// Snaps both ends to the mesh, finds the polygons between them and pulls a straight path through
// these to get the corners. `corners` is emptied even when the call fails, while `partial` is
// written only on success.
bool NavigationSystem::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  EnsureBaked();
  if (!impl_->query) return false;
  dtPolyRef startRef, nearestRef, endRef;
  Vec3 s, nearest, e;
  if (!impl_->Nearest(from, kPlaceExtents, startRef, s) || !impl_->NearestForDestination(to, nearestRef, nearest))
    return false;
  // Comparing islands first avoids a search that would flood the whole start island before finding
  // that the target cannot be reached.
  const bool unreachable = !impl_->SameIsland(startRef, nearestRef);
  endRef = nearestRef;
  e = nearest;
  if (unreachable && !impl_->NearestReachable(to, startRef, endRef, e)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  float sp[3], ep[3];
  ToArray(s, sp);
  ToArray(e, ep);
  if (dtStatusFailed(impl_->query->findPath(startRef, endRef, sp, ep, &impl_->filter, path, &n, kMaxPath)) || n == 0)
    return false;
  // findPath may stop before the end polygon, for example when the path fills all 256 entries. The
  // end point is then pulled back onto the last polygon reached, so the corners stay within the
  // path.
  if (path[n - 1] != endRef) impl_->query->closestPointOnPoly(path[n - 1], ep, ep, nullptr);
  if (partial) *partial = unreachable;
  float straight[kMaxPath * 3];
  int ns = 0;
  impl_->query->findStraightPath(sp, ep, path, n, straight, nullptr, nullptr, &ns, kMaxPath);
  for (int i = 0; i < ns; ++i) corners.push_back(FromArray(&straight[i * 3]));
  return true;
}

// The lines are rebuilt only when marked dirty, so the returned reference shows new contents after
// a later rebuild; copy the lines to keep them.
const std::vector<NavDebugLine>& NavigationSystem::DebugLines() {
  static const std::vector<NavDebugLine> kNone;
  if (!debugView_ || !impl_->data) return kNone;
  if (!impl_->linesDirty) return impl_->lines;
  impl_->lines.clear();
  const dtNavMesh& mesh = *impl_->data->mesh();
  const Vec3 lift{0, 0.05f, 0};
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        // Neighbour numbers start at 1, and 0 means a border. For polygon 5, a value of 3 means
        // polygon 2, which has already drawn the edge. Edges to other tiles carry DT_EXT_LINK and
        // are drawn from each side.
        const unsigned short nei = poly.neis[j];
        // Inner edges are shared by two polygons: draw them once.
        if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 < i) continue;
        const float* a = &tile->verts[poly.verts[j] * 3];
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        impl_->lines.push_back({FromArray(a) + lift, FromArray(b) + lift});
      }
    }
  }
  impl_->linesDirty = false;
  return impl_->lines;
}

// ---- agents ---------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agents_.push_back(&agent);
  // Without a crowd the agent is only listed; Bake places the listed agents once there is a mesh.
  if (impl_->crowd) PlaceAgent(agent, agent.transform().position());
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  if (impl_->crowd && agent.crowdIndex_ >= 0) impl_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.registered_ = false;
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.velocity_ = {};
  std::erase(agents_, &agent);
}

void NavigationSystem::WriteObjectPosition(NavMeshAgent& agent, Vec3 meshPosition) {
  Transform& t = agent.transform();
  t.SetPosition(meshPosition + Vec3{0, agent.baseOffset, 0});
  // Read back from the transform instead of reusing the computed value, so that rounding inside it
  // is not taken for a script's move by SyncAgentBeforeStep.
  agent.lastWritten_ = t.position();
  agent.wrotePosition_ = true;
}

// Removes the agent from the crowd and adds it anew at the nearest mesh point. This loses its
// crowd target, so a caller that wants the walk to go on must plan again. Needs a crowd;
// crowdIndex_ stays -1 if placing fails.
void NavigationSystem::PlaceAgent(NavMeshAgent& agent, Vec3 position) {
  dtCrowd& crowd = *impl_->crowd;
  if (agent.crowdIndex_ >= 0) crowd.removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  dtPolyRef ref;
  Vec3 onMesh;
  // The offset is taken off before the search and added back on writing: an object at y = 1 with
  // baseOffset 1 is looked up at y = 0.
  if (!impl_->Nearest(position - Vec3{0, agent.baseOffset, 0}, kPlaceExtents, ref, onMesh)) {
    if (!agent.warnedOffMesh_)
      Log::Warn(Format("Navigation: agent '%s' is not near the navigation mesh (at %.2f, %.2f, %.2f); it stays "
                       "where it is until warped onto the mesh",
                       agent.name().c_str(), position.x, position.y, position.z));
    agent.warnedOffMesh_ = true;
    return;
  }
  float p[3];
  ToArray(onMesh, p);
  const dtCrowdAgentParams params = impl_->Params(agent);
  agent.crowdIndex_ = crowd.addAgent(p, &params);
  if (agent.crowdIndex_ < 0) {
    Log::Warn(Format("Navigation: too many agents (at most %d); '%s' will not move", kMaxAgents, agent.name().c_str()));
    return;
  }
  agent.warnedOffMesh_ = false;
  agent.velocity_ = {};
  WriteObjectPosition(agent, onMesh);
}

// Plans from the agent's current polygon to the target, or to the nearest reachable point, and
// installs the result in the crowd agent. Needs a crowd and a valid crowdIndex_. Every failure
// returns before the path fields are touched.
bool NavigationSystem::PlanPath(NavMeshAgent& agent, Vec3 target) {
  dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.crowdIndex_);
  const dtNavMeshQuery& q = *impl_->query;
  dtPolyRef startRef = ag->corridor.getFirstPoly();
  // Rebuilding a tile makes its old polygon references invalid, so the agent may stand on one that
  // no longer exists. It is then snapped to the mesh again and its corridor restarted there.
  if (!q.isValidPolyRef(startRef, &impl_->filter)) {
    Vec3 onMesh;
    if (!impl_->Nearest(FromArray(ag->npos), kPlaceExtents, startRef, onMesh)) return false;
    ToArray(onMesh, ag->npos);
    ag->corridor.reset(startRef, ag->npos);
  }
  dtPolyRef nearestRef, endRef;
  Vec3 nearest, end;
  if (!impl_->NearestForDestination(target, nearestRef, nearest)) return false;
  // Unreachable targets: walk to the reachable point nearest the target.
  const bool unreachable = !impl_->SameIsland(startRef, nearestRef);
  if (!unreachable) {
    endRef = nearestRef;
    end = nearest;
  } else if (!impl_->NearestReachable(target, startRef, endRef, end)) {
    return false;
  }
  float ep[3];
  ToArray(end, ep);
  dtPolyRef path[kMaxPath];
  int n = 0;
  const dtStatus status = q.findPath(startRef, endRef, ag->npos, ep, &impl_->filter, path, &n, kMaxPath);
  if (dtStatusFailed(status) || n == 0) return false;
  const bool reachesEnd = path[n - 1] == endRef;
  agent.truncated_ = !reachesEnd;  // too long for one plan: the rest is planned at its end
  // The goal moves to the last polygon reached. CheckArrival sees truncated_ there and plans the
  // next part toward requested_.
  if (!reachesEnd) q.closestPointOnPoly(path[n - 1], ep, ep, nullptr);

  // The path is handed to the crowd as an already planned move request.
  ag->corridor.setCorridor(ep, path, n);
  // Forgets the walls gathered around the agent, which may belong to replaced polygons; the crowd
  // collects them again.
  ag->boundary.reset();
  ag->partial = unreachable;
  ag->targetRef = path[n - 1];
  dtVcopy(ag->targetPos, ep);
  // Clears what is left of the crowd's own path request. With the state set to VALID below, the
  // crowd follows this corridor at once instead of queueing a search.
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;

  agent.hasPath_ = true;
  agent.arrived_ = false;
  agent.finalApproach_ = false;
  agent.partial_ = unreachable;
  // destination_ is where this plan ends, which may be short of the target; requested_ keeps the
  // caller's own point for later planning.
  agent.destination_ = FromArray(ep);
  return true;
}

bool NavigationSystem::SetAgentDestination(NavMeshAgent& agent, Vec3 target) {
  if (!impl_->crowd || agent.crowdIndex_ < 0) return false;
  // A new destination also ends a stop. An agent off the mesh returned above, so its target is not
  // remembered.
  agent.stopped_ = false;
  agent.requested_ = target;
  return PlanPath(agent, target);
}

void NavigationSystem::SetAgentStopped(NavMeshAgent& agent, bool stopped) {
  agent.stopped_ = stopped;
  if (!impl_->crowd || agent.crowdIndex_ < 0) return;
  // Stopping keeps hasPath_ and requested_, so resuming plans afresh from wherever the agent
  // stands then, on the mesh as it is by that time.
  if (stopped) {
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    Impl::Halt(*impl_->crowd->getEditableAgent(agent.crowdIndex_));
    agent.velocity_ = {};
  } else if (agent.hasPath_ && !agent.arrived_) {
    PlanPath(agent, agent.requested_);
  }
}

void NavigationSystem::ResetAgentPath(NavMeshAgent& agent) {
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.partial_ = false;
  agent.truncated_ = false;
  if (!impl_->crowd || agent.crowdIndex_ < 0) return;
  // Unlike a stop, this does not zero the velocity: the crowd slows the agent down over its next
  // steps.
  impl_->crowd->resetMoveTarget(agent.crowdIndex_);
  agent.destination_ = FromArray(impl_->crowd->getAgent(agent.crowdIndex_)->npos);
}

bool NavigationSystem::WarpAgent(NavMeshAgent& agent, Vec3 position) {
  if (!impl_->crowd || !agent.registered_) return false;
  // The path fields are cleared after placing whether or not it worked, so a failed warp leaves
  // the agent off the crowd and without a walk.
  PlaceAgent(agent, position);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.partial_ = false;
  agent.truncated_ = false;
  if (agent.crowdIndex_ < 0) return false;
  agent.destination_ = FromArray(impl_->crowd->getAgent(agent.crowdIndex_)->npos);
  return true;
}

float NavigationSystem::AgentRemainingDistance(const NavMeshAgent& agent) const {
  if (!impl_->crowd || agent.crowdIndex_ < 0 || !agent.hasPath_) return 0.0f;
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(agent.crowdIndex_);
  // Arriving or stopping resets the crowd's target, so there is no walk to measure and the
  // straight distance to the plan's end is given.
  if (agent.arrived_ || agent.stopped_ || ag.targetState != DT_CROWDAGENT_TARGET_VALID)
    return Distance(FromArray(ag.npos), agent.destination_);
  return impl_->CorridorLength(ag);
}

// ---- obstacles ------------------------------------------------------------------

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.registered_) return;
  obstacle.registered_ = true;
  obstacles_.push_back(&obstacle);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  if (!obstacle.registered_) return;
  // Islands and paths are not redone here; the next ApplyObstacles does that once the data reports
  // a change.
  if (impl_->data && obstacle.handle_) impl_->data->RemoveObstacle(obstacle.handle_);
  obstacle.handle_ = 0;
  obstacle.registered_ = false;
  std::erase(obstacles_, &obstacle);
}

void NavigationSystem::ApplyObstacles() {
  nav::NavMeshData* data = impl_->data.get();
  if (!data) return;
  const nav::BakeConfig& cfg = data->config();
  for (NavMeshObstacle* o : obstacles_) {
    const Transform& t = o->transform();
    const Vec3 center = t.TransformPoint(o->center);
    const Vec3 s = t.lossyScale();
    // Grown by the agent radius (and a cell for rounding) so agents keep their
    // bodies clear of the box.
    const float grow = cfg.agentRadius + cfg.cellSize;
    // With radius 0.35 and cells of 0.2, a 2 m wide box gets a half width of 1 + 0.55 = 1.55 m.
    // Height grows by the climb height instead. fabs keeps mirrored (negative) scales from giving
    // a negative size.
    const Vec3 half{std::fabs(o->size.x * s.x) * 0.5f + grow, std::fabs(o->size.y * s.y) * 0.5f + cfg.agentMaxClimb,
                    std::fabs(o->size.z * s.z) * 0.5f + grow};
    const float yaw = t.eulerAngles().y;
    if (o->handle_) {
      // Tiles are rebuilt only once the box has moved by half a cell (or turned 2 degrees).
      const float step = cfg.cellSize * 0.5f;
      // Compared with the box as last placed, not with the previous frame, so a slow drift adds up
      // until it passes the step. Cells of 0.2 m give a step of 0.1 m.
      const bool moved = (center - o->placedCenter_).SqrLength() > step * step ||
                         (half - o->placedHalf_).SqrLength() > step * step ||
                         std::fabs(DeltaAngle(yaw, o->placedYaw_)) > 2.0f;
      if (!moved) continue;
      data->RemoveObstacle(o->handle_);
    }
    o->handle_ = data->AddBoxObstacle(center, half, yaw);
    o->placedCenter_ = center;
    o->placedHalf_ = half;
    o->placedYaw_ = yaw;
    if (!o->handle_)
      Log::Warn(Format("Navigation: too many obstacles; '%s' does not close the mesh", o->name().c_str()));
  }
  if (!data->ApplyObstacleChanges()) return;
  impl_->linesDirty = true;
  // Must come before the replanning below, which uses island numbers to tell whether a target can
  // be reached.
  impl_->ComputeIslands();
  // The mesh changed: plan again every walk that is under way or ended short.
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0 && a->hasPath_ && !a->stopped_ && (!a->arrived_ || a->partial_))
      PlanPath(*a, a->requested_);
}

// ---- frame ----------------------------------------------------------------------

void NavigationSystem::SyncAgentBeforeStep(NavMeshAgent& agent) {
  // A script moved the object: the agent continues from there.
  if (agent.wrotePosition_ && (agent.transform().position() - agent.lastWritten_).SqrLength() > 1e-8f) {
    PlaceAgent(agent, agent.transform().position());
    if (agent.crowdIndex_ < 0) return;
    // Placing gave the agent a fresh crowd entry with no target, so a walk under way is planned
    // again from the new spot.
    if (agent.hasPath_ && !agent.stopped_) PlanPath(agent, agent.requested_);
  }
  if (agent.crowdIndex_ < 0) return;
  // Picks up fields changed on the component since the last frame. Only the values compared here
  // trigger an update; a change to another parameter alone waits for one of them or for a new
  // placement.
  const dtCrowdAgentParams want = impl_->Params(agent);
  const dtCrowdAgentParams& have = impl_->crowd->getAgent(agent.crowdIndex_)->params;
  if (want.radius != have.radius || want.height != have.height || want.maxSpeed != have.maxSpeed ||
      want.maxAcceleration != have.maxAcceleration || want.updateFlags != have.updateFlags)
    impl_->crowd->updateAgentParameters(agent.crowdIndex_, &want);
}

// Decides whether the walk is over, using the cheap corner sum first and the full corridor length
// only when that sum cannot settle it.
void NavigationSystem::CheckArrival(NavMeshAgent& agent) {
  dtCrowdAgent& ag = *impl_->crowd->getEditableAgent(agent.crowdIndex_);
  if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {  // the mesh changed and nothing is reachable
    agent.hasPath_ = false;
    return;
  }
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
  const float stop = std::max(agent.stoppingDistance, kArriveDistance);
  // The crowd keeps the next few corners; when the last of them is the end the
  // remaining walk is their sum, otherwise the sum is a lower bound.
  float along = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    along += dtVdist(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  const bool endInSight = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (ag.ncorners == 0) along = dtVdist(ag.npos, ag.corridor.getTarget());
  // With a stop distance of 0.05 and a radius of 0.35, the final approach begins within 0.75 m of
  // the end.
  agent.finalApproach_ = endInSight && along < stop + ag.params.radius * 2.0f;
  // Even as a lower bound, a sum above the stop distance proves that the agent has not arrived.
  if (along > stop) return;
  if (!endInSight && impl_->CorridorLength(ag) > stop) return;
  if (agent.truncated_) {  // the end of a long path's first part: plan the rest
    PlanPath(agent, agent.requested_);
    return;
  }
  // hasPath_ stays set, which lets ApplyObstacles send an agent that ended short on its way again
  // when the mesh changes.
  agent.arrived_ = true;
  impl_->crowd->resetMoveTarget(agent.crowdIndex_);
  Impl::Halt(ag);
}

void NavigationSystem::WriteAgentAfterStep(NavMeshAgent& agent, float dt) {
  dtCrowdAgent& ag = *impl_->crowd->getEditableAgent(agent.crowdIndex_);
  // Done before the velocity is read, so an agent that arrives in this step reports the halted
  // velocity.
  if (agent.hasPath_ && !agent.arrived_ && !agent.stopped_) CheckArrival(agent);
  agent.velocity_ = FromArray(ag.vel);
  const Vec3 pos = FromArray(ag.npos);
  if ((pos + Vec3{0, agent.baseOffset, 0} - agent.lastWritten_).SqrLength() > 1e-12f) WriteObjectPosition(agent, pos);
  const Vec3 flat{agent.velocity_.x, 0, agent.velocity_.z};
  if (agent.updateRotation && flat.Length() > kTurnMinSpeed) {
    Transform& t = agent.transform();
    const Quat facing = Quat::LookRotation(flat.Normalized());
    // Turns by at most angularSpeed times dt per frame; a negative speed counts as zero. Vertical
    // motion was dropped above, so slopes do not tilt the object.
    t.SetRotation(RotateTowards(t.rotation(), facing, std::max(0.0f, agent.angularSpeed) * dt));
  }
}

void NavigationSystem::Update() {
  EnsureBaked();
  if (!impl_->crowd) return;
  // Runs before the time check, so obstacles still open and close the mesh while time stands
  // still.
  ApplyObstacles();
  const float dt = world().time().deltaTime;
  if (dt <= 0.0f) return;
  // Every agent is brought up to date before the shared step, because the crowd steers them around
  // each other from their current positions.
  for (NavMeshAgent* a : agents_) SyncAgentBeforeStep(*a);
  impl_->crowd->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) WriteAgentAfterStep(*a, dt);
}

}  // namespace engine
