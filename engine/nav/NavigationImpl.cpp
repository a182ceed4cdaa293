/*
 * Answers the questions the navigation system asks of the baked mesh: which mesh point lies
 * nearest, which of those an agent can reach, and how much of its path is left. ComputeIslands
 * numbers the connected parts of the mesh, and the reachable searches look only at polygons with
 * the agent's number. Search results are kept in snapped, keyed by target and island, so a
 * repeated destination costs no new query. Both tables hold polygon references, so ComputeIslands
 * must run again whenever the mesh changes.
 */
#include "engine/nav/NavigationImpl.h"

#include <DetourCommon.h>

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"

namespace engine {

using nav::FromArray;
using nav::kMaxPath;
using nav::ToArray;

// The crowd and the query point into the mesh, so they go before data. The tables are emptied
// because their references mean nothing without that mesh.
void NavigationSystem::Impl::Free() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  crowd = nullptr;
  query = nullptr;
  data.reset();
  island.clear();
  snapped.clear();
  lines.clear();
  linesDirty = true;
}

bool NavigationSystem::Impl::Nearest(Vec3 p, const float* half, dtPolyRef& ref, Vec3& out) const {
  float c[3], n[3];
  ToArray(p, c);
  ref = 0;
  // Detour reports success with a zero reference when the box holds no polygon, so both must be
  // tested. out is left alone on failure.
  if (dtStatusFailed(query->findNearestPoly(c, half, &filter, &ref, n)) || !ref) return false;
  out = FromArray(n);
  return true;
}

// The return value says whether the search was remembered, and found says how it ended, so failed
// searches are not repeated either.
bool NavigationSystem::Impl::RecallSnapped(Vec3 p, int inIsland, bool& found, dtPolyRef& ref, Vec3& out) const {
  for (const Snapped& s : snapped) {
    if (s.island != inIsland || !(s.target == p)) continue;
    found = s.found;
    ref = s.ref;
    if (found) out = s.point;
    return true;
  }
  return false;
}

void NavigationSystem::Impl::RememberSnapped(Vec3 p, int inIsland, bool found, dtPolyRef ref, Vec3 out) const {
  // New entries go to the end, so the first one is the oldest.
  if (snapped.size() >= kSnappedKept) snapped.erase(snapped.begin());
  snapped.push_back({p, inIsland, found, found ? ref : 0, found ? out : Vec3{}});
}

bool NavigationSystem::Impl::NearestForDestination(Vec3 p, dtPolyRef& ref, Vec3& out) const {
  bool found = false;
  // Island numbers start at 0, so -1 can stand for a search over the whole mesh.
  if (RecallSnapped(p, -1, found, ref, out)) return found;
  // Half sizes of the search box, small first: the costly wide boxes are tried only when the
  // closer ones hold nothing.
  static const float tries[3][3] = {{2, 4, 2}, {10, 10, 10}, {60, 60, 60}};
  for (const auto& half : tries)
    if ((found = Nearest(p, half, ref, out))) break;
  RememberSnapped(p, -1, found, ref, out);
  return found;
}

void NavigationSystem::Impl::ComputeIslands() {
  island.clear();
  snapped.clear();
  const dtNavMesh& m = *data->mesh();
  int next = 0;
  std::vector<dtPolyRef> open;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = m.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPolyRef seed = base | static_cast<dtPolyRef>(i);
      // emplace is also the visited test: it fails for a polygon that an earlier flood already
      // numbered. Two rooms without a link between them end up as 0 and 1.
      if (!island.emplace(seed, next).second) continue;
      open.push_back(seed);
      while (!open.empty()) {
        const dtPolyRef r = open.back();
        open.pop_back();
        const dtMeshTile* rt = nullptr;
        const dtPoly* rp = nullptr;
        m.getTileAndPolyByRefUnsafe(r, &rt, &rp);
        for (unsigned k = rp->firstLink; k != DT_NULL_LINK; k = rt->links[k].next) {
          const dtPolyRef n = rt->links[k].ref;
          if (n && island.emplace(n, next).second) open.push_back(n);
        }
      }
      ++next;
    }
  }
}

bool NavigationSystem::Impl::NearestReachable(Vec3 p, dtPolyRef from, dtPolyRef& ref, Vec3& out) {
  const auto home = island.find(from);
  // A start polygon without a number gives nothing to compare with, so any nearest point will do.
  if (home == island.end()) return NearestForDestination(p, ref, out);
  bool found = false;
  if (RecallSnapped(p, home->second, found, ref, out)) return found;
  found = NearestInIsland(p, home->second, ref, out);
  RememberSnapped(p, home->second, found, ref, out);
  return found;
}

// Among the polygons a box returns, the closest one of the wanted island wins; if it has none
// there, the next larger box is tried.
bool NavigationSystem::Impl::NearestInIsland(Vec3 p, int inIsland, dtPolyRef& ref, Vec3& out) {
  static const float tries[3][3] = {{2, 4, 2}, {10, 10, 10}, {60, 60, 60}};
  float c[3];
  ToArray(p, c);
  for (const auto& half : tries) {
    int n = 0;
    query->queryPolygons(c, half, &filter, scratch.data(), &n, static_cast<int>(scratch.size()));
    float best = 1e30f;
    ref = 0;
    for (int i = 0; i < n; ++i) {
      const auto it = island.find(scratch[static_cast<size_t>(i)]);
      if (it == island.end() || it->second != inIsland) continue;
      float q[3];
      if (dtStatusFailed(query->closestPointOnPoly(scratch[static_cast<size_t>(i)], c, q, nullptr))) continue;
      const float d = dtVdistSqr(q, c);
      if (d < best) {
        best = d;
        ref = scratch[static_cast<size_t>(i)];
        out = FromArray(q);
      }
    }
    if (ref) return true;
  }
  return false;
}

// A polygon without a number matches nothing, not even itself.
bool NavigationSystem::Impl::SameIsland(dtPolyRef a, dtPolyRef b) const {
  const auto ia = island.find(a), ib = island.find(b);
  return ia != island.end() && ib != island.end() && ia->second == ib->second;
}

dtCrowdAgentParams NavigationSystem::Impl::Params(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  // Both ranges grow with the body: a radius of 0.35 looks 4.2 ahead for neighbours and 10.5 along
  // the path for shortcuts.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.obstacleAvoidance) p.updateFlags |= DT_CROWD_SEPARATION;
  // Avoidance keeps a body's width off the mesh edge, so the last steps to an
  // end point at an edge are walked straight.
  if (a.obstacleAvoidance && !a.finalApproach_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

// The crowd pulls vel towards nvel, which it derives from dvel, so a value left in any of them
// could set the agent moving again. The target is not touched.
void NavigationSystem::Impl::Halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

// Measures the path pulled tight around corners, not the polygon centres. A failed query leaves n
// at 0 and gives 0, and corners beyond kMaxPath are not counted.
float NavigationSystem::Impl::CorridorLength(const dtCrowdAgent& ag) const {
  float straight[kMaxPath * 3];
  int n = 0;
  query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(),
                          straight, nullptr, nullptr, &n, kMaxPath);
  float len = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < n; ++i) {
    len += dtVdist(prev, &straight[i * 3]);
    prev = &straight[i * 3];
  }
  return len;
}

}  // namespace engine
