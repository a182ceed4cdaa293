#pragma once
// Per-scene navigation bake settings, placed on any active object of the scene.
// A scene without one bakes with these defaults (sized for people). Disabling
// the component ("enabled": false in content) turns navigation off for the
// scene: no mesh is baked and its agents stand still.

#include "engine/core/Component.h"

namespace engine {

class NavigationSettings : public Component {
 public:
  float cellSize = 0.2f;       // horizontal voxel size, metres
  float cellHeight = 0.1f;     // vertical voxel size, metres
  float agentRadius = 0.35f;   // walls are kept this far from agent centres
  float agentHeight = 1.8f;    // minimum free height above walkable floor
  float agentMaxClimb = 0.4f;  // steps up to this height can be walked over
  float agentMaxSlope = 45.0f; // degrees
  int tileSize = 48;           // tile edge in cells (obstacles rebuild one tile at a time)
};

}  // namespace engine
