#pragma once
// The navigation system's Detour state: the baked mesh with its query object
// and crowd, and the mesh's connected parts ("islands"), with the mesh
// look-ups the system's bake, agents and obstacles share. Private to engine/nav.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace nav {

constexpr int kMaxPath = 256;  // the crowd's corridor holds this many polygons

inline void ToArray(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vec3 FromArray(const float* a) { return {a[0], a[1], a[2]}; }

}  // namespace nav

struct NavigationSystem::Impl {
  std::unique_ptr<nav::NavMeshData> data;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<NavDebugLine> lines;
  bool linesDirty = true;
  // Connected parts of the mesh: polygons with the same number reach each other.
  std::unordered_map<dtPolyRef, int> island;
  std::vector<dtPolyRef> scratch = std::vector<dtPolyRef>(2048);
  // The latest destinations snapped to the mesh (agents are handed the same
  // destination every frame while they walk to it); forgotten whenever the mesh
  // changes, since the answers depend on nothing else.
  struct Snapped {
    Vec3 target;
    int island;  // -1: nearest on the whole mesh; else nearest reachable within that island
    bool found;
    dtPolyRef ref;
    Vec3 point;
  };
  mutable std::vector<Snapped> snapped;
  static constexpr size_t kSnappedKept = 8;

  Impl() { filter.setIncludeFlags(nav::kPolyFlagWalk); }
  ~Impl() { Free(); }
  void Free();  // back to no mesh

  bool Nearest(Vec3 p, const float* half, dtPolyRef& ref, Vec3& out) const;
  // A snapped destination asked for before (true with its answer), or remembers one.
  bool RecallSnapped(Vec3 p, int inIsland, bool& found, dtPolyRef& ref, Vec3& out) const;
  void RememberSnapped(Vec3 p, int inIsland, bool found, dtPolyRef ref, Vec3 out) const;
  // Destinations snap to the nearest mesh point, searching ever wider.
  bool NearestForDestination(Vec3 p, dtPolyRef& ref, Vec3& out) const;
  // Numbers the connected parts of the mesh (island).
  void ComputeIslands();

  // The point nearest `p` among the polygons reachable from `from`; when `from`
  // is unknown, the nearest point of the whole mesh.
  bool NearestReachable(Vec3 p, dtPolyRef from, dtPolyRef& ref, Vec3& out);
  bool NearestInIsland(Vec3 p, int inIsland, dtPolyRef& ref, Vec3& out);
  bool SameIsland(dtPolyRef a, dtPolyRef b) const;

  // The crowd's parameters for an agent.
  dtCrowdAgentParams Params(const NavMeshAgent& a) const;
  static void Halt(dtCrowdAgent& ag);  // stands the agent still

  // Length of the walk from the agent along its corridor to the corridor's end.
  float CorridorLength(const dtCrowdAgent& ag) const;
};

}  // namespace engine
