#pragma once
// Navigation for the world: bakes each scene's navigation mesh when the scene
// has loaded, moves the scene's NavMeshAgents over it every frame (steering
// them around each other) and closes the areas under active NavMeshObstacles.
//
// The mesh is baked from the active components that implement
// StaticGeometrySource and contribute to navigation, except those on objects
// marked NavMeshIgnore (or under one), on agents and on obstacles. A scene
// object with NavigationSettings sets the bake up or turns navigation off.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
struct TriangleSoup;

struct NavDebugLine {
  Vec3 from;
  Vec3 to;
};

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;

  void Update() override;
  void SceneUnloading() override;
  void SceneLoaded() override;

  // Bakes the mesh from the current static geometry (done at every scene
  // load); the scene's agents are placed on the new mesh. False when the scene
  // has no mesh (navigation off, nothing walkable, or a bake error, logged).
  bool Bake();
  bool hasNavMesh() const;
  int polygonCount() const;
  double lastBakeMilliseconds() const { return lastBakeMs_; }

  // The mesh point nearest `position` within `maxDistance` (horizontally and
  // vertically); false when there is none.
  bool SamplePosition(Vec3 position, float maxDistance, Vec3& hit) const;
  // The corner points of the shortest walk from `from` to `to` (or to the
  // nearest reachable point of `to`, with `partial` set). False when either end
  // is not near the mesh.
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial = nullptr) const;

  // Debug view of the mesh: polygon edges as line segments, lifted a little
  // above the surface. Off by default; empty while off.
  bool debugView() const { return debugView_; }
  void SetDebugView(bool on) { debugView_ = on; }
  const std::vector<NavDebugLine>& DebugLines();

  // ---- used by NavMeshAgent and NavMeshObstacle ----------------------------
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool SetAgentDestination(NavMeshAgent& agent, Vec3 target);
  void SetAgentStopped(NavMeshAgent& agent, bool stopped);
  void ResetAgentPath(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, Vec3 position);
  float AgentRemainingDistance(const NavMeshAgent& agent) const;
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);

 private:
  struct Impl;

  void ClearMesh();
  // A system made after its scene loaded bakes on first use.
  void EnsureBaked() const;
  TriangleSoup CollectGeometry() const;
  void PlaceAgent(NavMeshAgent& agent, Vec3 position);
  bool PlanPath(NavMeshAgent& agent, Vec3 target);
  void ApplyObstacles();
  void SyncAgentBeforeStep(NavMeshAgent& agent);
  void WriteAgentAfterStep(NavMeshAgent& agent, float dt);
  void CheckArrival(NavMeshAgent& agent);
  void WriteObjectPosition(NavMeshAgent& agent, Vec3 meshPosition);

  std::unique_ptr<Impl> impl_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  double lastBakeMs_ = 0.0;
  int bakedForLoad_ = -1;  // the world's scene load count at the last bake
  bool debugView_ = false;
};

}  // namespace engine
