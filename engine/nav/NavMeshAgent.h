#pragma once
// A navigation agent: walks its object over the scene's navigation mesh towards
// a destination, turning it to face where it goes (its forward, +z, looks along
// its motion), and steers around other agents.
//
// The object's position is written by the agent every frame; a script that
// sets the position itself moves the agent there (as Warp would) and the agent
// carries on towards its destination from the new place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  // Settings (content can set them by these names).
  float speed = 3.5f;             // metres per second
  float acceleration = 8.0f;      // metres per second squared
  float angularSpeed = 120.0f;    // degrees per second
  float stoppingDistance = 0.0f;  // stops this far from the destination
  float radius = 0.35f;
  float height = 1.8f;
  float baseOffset = 0.0f;        // the object's pivot above the mesh surface
  bool obstacleAvoidance = true;  // steer around other agents
  bool updateRotation = true;     // turn the object to face its motion

  // Sets where to go: the nearest point of the mesh to `target`, or, if that
  // cannot be reached, the nearest reachable point. Resumes a stopped agent.
  // False when the agent is not on a navigation mesh or no point is near.
  bool SetDestination(Vec3 target);
  // The point the agent is walking to (the reachable end of its path).
  Vec3 destination() const { return destination_; }

  bool isStopped() const { return stopped_; }
  // Halts in place (keeps the path); SetStopped(false) or a new destination resumes.
  void SetStopped(bool stopped);
  void Stop() { SetStopped(true); }

  // Forgets the path: the agent stands until it gets a new destination.
  void ResetPath();
  // Moves the agent (and its object) at once to the mesh point nearest
  // `position`, dropping its path. False when no mesh point is near.
  bool Warp(Vec3 position);

  Vec3 velocity() const { return velocity_; }
  // Distance left along the path; 0 without a path.
  float remainingDistance() const;
  bool hasPath() const { return hasPath_; }
  // Paths are planned at once, so one is never pending.
  bool pathPending() const { return false; }
  // True when the destination cannot be reached and the path ends short of it.
  bool pathPartial() const { return partial_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;

 private:
  friend class NavigationSystem;
  int crowdIndex_ = -1;
  bool registered_ = false;
  bool hasPath_ = false;
  bool partial_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  bool finalApproach_ = false;  // the end is close: walk straight in, no avoidance
  bool truncated_ = false;  // path longer than one plan holds: planned again at its end
  bool warnedOffMesh_ = false;
  Vec3 requested_{};     // the destination as asked for (replanned when the mesh changes)
  Vec3 destination_{};
  Vec3 velocity_{};
  Vec3 lastWritten_{};   // object position the agent last wrote
  bool wrotePosition_ = false;
};

}  // namespace engine
