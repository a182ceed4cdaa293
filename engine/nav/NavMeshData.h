#pragma once
// Internal to engine/nav: a baked navigation mesh held as a tile cache, so box
// obstacles can close and reopen areas by rebuilding only the tiles they touch.

#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine::nav {

// Polygon flags and areas written into the mesh.
inline constexpr unsigned short kPolyFlagWalk = 0x01;
inline constexpr unsigned char kAreaGround = 0;

struct BakeConfig {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float agentRadius = 0.35f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  int tileSize = 48;
  float maxSimplificationError = 1.3f;
  int maxObstacles = 512;
};

struct BakeStats {
  int tilesX = 0, tilesZ = 0;
  int layers = 0;
  int polygons = 0;
  size_t triangles = 0;
};

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Bakes the walkable surface of `soup`. Null with a reason in `error` when
  // the geometry or the settings cannot give a mesh.
  static std::unique_ptr<NavMeshData> Build(const TriangleSoup& soup, const BakeConfig& config,
                                            BakeStats& stats, std::string& error);

  dtNavMesh* mesh() const { return mesh_; }
  const BakeConfig& config() const { return config_; }

  // A box turning about the vertical axis by `yawDegrees`; 0 when the cache is full.
  dtObstacleRef AddBoxObstacle(Vec3 center, Vec3 halfExtents, float yawDegrees);
  void RemoveObstacle(dtObstacleRef ref);
  // Rebuilds every tile touched by obstacle changes. True if any tile changed.
  bool ApplyObstacleChanges();
  int PolygonCount() const;

 private:
  NavMeshData();
  void FlushRequests();

  struct Parts;
  std::unique_ptr<Parts> parts_;
  dtTileCache* cache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
  BakeConfig config_;
  bool pending_ = false;
};

}  // namespace engine::nav
