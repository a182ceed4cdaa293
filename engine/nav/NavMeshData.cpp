/*
 * Bakes a triangle soup into a tiled Detour navigation mesh and later cuts boxes out of it. Build
 * turns the soup into Recast arrays, sorts the triangles into square tiles, rasterises each tile
 * into layer blobs, gives these to a tile cache and lets the cache build the mesh tiles from them.
 * Obstacle calls normally just queue requests on that cache and set pending_; ApplyObstacleChanges
 * then rebuilds the tiles concerned. When Build fails it returns null with a reason in error, and
 * the destructor releases what was already allocated.
 */
#include "engine/nav/NavMeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

namespace engine::nav {
namespace {

// Tiles are kept uncompressed: the memory is small next to the rebuild speed.
struct PlainCompressor final : dtTileCacheCompressor {
  // A plain copy never grows, so the input size is also the worst case the caller must allocate
  // for.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxSize, int* compressedSize) override {
    // Checked before the copy, because memcpy itself would run past the end of a destination that
    // is too small.
    if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every walkable polygon becomes ground that agents may cross.
struct GroundMeshProcess final : dtTileCacheMeshProcess {
  // The tile cache calls this for each mesh tile it builds, at bake time and again after obstacle
  // changes, so flags set anywhere else would be lost on a rebuild. The flag matters as much as
  // the area: a Detour query filter rejects a polygon that has no flag set.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kAreaGround;
      polyFlags[i] = kPolyFlagWalk;
    }
  }
};

struct RecastTile {
  std::vector<int> triangles;  // indices into the scene's triangle list
};

// Owns nothing by itself: data comes from Detour's allocator and must be given to dtFree or handed
// over to the tile cache.
struct LayerBlob {
  unsigned char* data = nullptr;
  int size = 0;
};

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds up for values between powers, so 5 and 8 both give 3.
int Log2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

// Scene geometry in the arrays Recast reads.
struct SceneArrays {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float bmin[3]{}, bmax[3]{};
};

// Flattens the soup and decides walkability once for the whole scene, so tiles only copy the area
// of each triangle. The soup must have triangles, which Build checks first, because the bounds are
// started from the first vertex.
SceneArrays ToArrays(const TriangleSoup& soup, float slope) {
  SceneArrays a;
  a.verts.reserve(soup.vertices.size() * 3);
  for (const Vec3& v : soup.vertices) a.verts.insert(a.verts.end(), {v.x, v.y, v.z});
  a.tris.assign(soup.indices.begin(), soup.indices.end());
  const int nt = static_cast<int>(soup.triangleCount());
  const int nv = static_cast<int>(soup.vertices.size());
  // rcMarkWalkableTriangles sets only the triangles that are flat enough and leaves the others
  // alone, so all of them must start as not walkable. The winding counts too: a floor wound to
  // face down stays unwalkable.
  a.areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(nullptr, slope, a.verts.data(), nv, a.tris.data(), nt, a.areas.data());
  rcCalcBounds(a.verts.data(), nv, a.bmin, a.bmax);
  return a;
}

}  // namespace

// The tile cache keeps plain pointers to these three, so they live on the heap with the mesh data
// and must outlast the cache.
struct NavMeshData::Parts {
  PlainCompressor compressor;
  GroundMeshProcess process;
  dtTileCacheAlloc alloc;
};

NavMeshData::NavMeshData() : parts_(std::make_unique<Parts>()) {}

// The body runs before parts_ is destroyed, so the cache goes while its allocator and compressor
// still exist. Both calls accept null, which is what a Build that stopped early leaves here.
NavMeshData::~NavMeshData() {
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
}

namespace {

// Layout shared by all tiles: bmin is the corner of tile 0,0, tileWorld the side of a tile in
// world units, and border the extra cells rasterised around each tile.
struct Grid {
  float bmin[3]{}, bmax[3]{};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;
  int border = 0;
};

rcConfig TileConfig(const BakeConfig& c, const Grid& g) {
  rcConfig cfg{};
  cfg.cs = c.cellSize;
  cfg.ch = c.cellHeight;
  cfg.walkableSlopeAngle = c.agentMaxSlope;
  // World sizes become whole cells, rounded to the strict side: height and radius up, climb down.
  // With the defaults a radius of 0.35 over cells of 0.2 is 1.75 and becomes 2, and a climb of 0.4
  // over 0.1 becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(c.agentHeight / c.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(c.agentMaxClimb / c.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(c.agentRadius / c.cellSize));
  cfg.borderSize = g.border;
  cfg.tileSize = c.tileSize;
  // The border lies on both sides: a tile of 48 cells with a border of 5 is rasterised as 58.
  cfg.width = c.tileSize + g.border * 2;
  cfg.height = c.tileSize + g.border * 2;
  cfg.maxSimplificationError = c.maxSimplificationError;
  return cfg;
}

// -1 for a triangle clearly facing down, +1 clearly up, 0 for walls (and rounding on them).
int Facing(const SceneArrays& scene, int t) {
  const float* a = &scene.verts[static_cast<size_t>(scene.tris[t * 3]) * 3];
  const float* b = &scene.verts[static_cast<size_t>(scene.tris[t * 3 + 1]) * 3];
  const float* c = &scene.verts[static_cast<size_t>(scene.tris[t * 3 + 2]) * 3];
  float e0[3], e1[3], n[3];
  dtVsub(e0, b, a);
  dtVsub(e1, c, a);
  dtVcross(n, e0, e1);
  // Comparing with a tenth of the normal's length makes the test independent of triangle size. A
  // face within about 6 degrees of vertical counts as a wall, and a triangle without area gives 0,
  // since neither strict comparison holds.
  const float limit = 0.1f * std::sqrt(dtVdot(n, n));
  return n[1] < -limit ? -1 : (n[1] > limit ? 1 : 0);
}

// Triangles give surfaces, not volumes: the floor inside a tall box would be a
// walkable hollow. Going up a column, a downward face is where a solid begins
// and the first upward face above it is where it ends; the solid is filled
// between the two, and the top keeps its walkability. A solid thinner than
// the climb height is one span already and needs nothing.
void FillSolids(rcContext& ctx, rcHeightfield& hf, const rcHeightfield& downFaces, const rcHeightfield& upFaces,
                int climb) {
  for (int z = 0; z < hf.height; ++z)
    for (int x = 0; x < hf.width; ++x) {
      const int col = x + z * hf.width;
      // The outer walk goes over the separate face fields, which stay unchanged while rcAddSpan
      // merges spans in hf. The search for top starts afresh for each face, because a merge can
      // free spans seen earlier.
      for (const rcSpan* d = downFaces.spans[col]; d; d = d->next) {
        const rcSpan* u = upFaces.spans[col];
        while (u && u->smax <= d->smax) u = u->next;  // a surface level with the face (a floor it stands on) is not its top
        // Example with a climb of 4: a box with its underside at 10 standing on a floor at 10 and
        // its lid at 30 skips the floor, finds 30, and 20 > 4 leads to a fill. A lid at 13 would
        // be left alone.
        if (!u || static_cast<int>(u->smax) - static_cast<int>(d->smax) <= climb) continue;
        // The walkable top of the solid: the scene's span that holds the upward face.
        const rcSpan* top = hf.spans[col];
        while (top && top->smax < u->smax) top = top->next;
        // A span that begins well above the upward face belongs to some other surface, and filling
        // up to it would close the open space between them.
        if (!top || top->smin > u->smax + climb) continue;
        // Passing the top span's own height and area keeps its surface where it was and as
        // walkable as it was.
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(d->smin), static_cast<unsigned short>(top->smax),
                  static_cast<unsigned char>(top->area), 0);
      }
    }
}

// Rasterises one tile and appends its walkable layers to `out`.
bool BuildTileLayers(rcContext& ctx, const SceneArrays& scene, const std::vector<int>& triIds,
                     const BakeConfig& c, const Grid& g, int tx, int tz, dtTileCacheCompressor& comp,
                     std::vector<LayerBlob>& out) {
  rcConfig cfg = TileConfig(c, g);
  // The origin moves out by the border so that the tile proper starts at its grid line. With tiles
  // of 9.6, a border of 5 cells of 0.2 and a scene starting at 0, tile 1 covers 8.6 to 20.2, which
  // is 9.6 to 19.2 plus 1.0 on each side.
  cfg.bmin[0] = g.bmin[0] + static_cast<float>(tx) * g.tileWorld - static_cast<float>(g.border) * c.cellSize;
  cfg.bmin[1] = g.bmin[1];
  cfg.bmin[2] = g.bmin[2] + static_cast<float>(tz) * g.tileWorld - static_cast<float>(g.border) * c.cellSize;
  cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * c.cellSize;
  cfg.bmax[1] = g.bmax[1];
  cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * c.cellSize;

  std::vector<int> tris, downTris, upTris;
  std::vector<unsigned char> areas;
  tris.reserve(triIds.size() * 3);
  areas.reserve(triIds.size());
  for (int t : triIds) {
    tris.insert(tris.end(), {scene.tris[t * 3], scene.tris[t * 3 + 1], scene.tris[t * 3 + 2]});
    areas.push_back(scene.areas[static_cast<size_t>(t)]);
    const int facing = Facing(scene, t);
    std::vector<int>& faces = facing < 0 ? downTris : upTris;
    // Walls go into neither list, as they would put false undersides or tops into the columns they
    // cross.
    if (facing != 0) faces.insert(faces.end(), {scene.tris[t * 3], scene.tris[t * 3 + 1], scene.tris[t * 3 + 2]});
  }

  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  bool ok = hf && chf && lset &&
            rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  const int nv = static_cast<int>(scene.verts.size() / 3);
  if (ok)
    ok = rcRasterizeTriangles(&ctx, scene.verts.data(), nv, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *hf, cfg.walkableClimb);
  // A solid needs both an underside and a top, so a tile that lacks either skips the two extra
  // heightfields.
  if (ok && !downTris.empty() && !upTris.empty()) {
    auto rasterise = [&](const std::vector<int>& faceTris) {
      rcHeightfield* f = rcAllocHeightfield();
      const int n = static_cast<int>(faceTris.size() / 3);
      const std::vector<unsigned char> faceAreas(static_cast<size_t>(n), RC_WALKABLE_AREA);
      bool fine = f && rcCreateHeightfield(&ctx, *f, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
                  rcRasterizeTriangles(&ctx, scene.verts.data(), nv, faceTris.data(), faceAreas.data(), n, *f, 0);
      // A field that was allocated but failed later is freed here, so the caller sees either a
      // complete field or null.
      if (!fine && f) {
        rcFreeHeightField(f);
        f = nullptr;
      }
      return f;
    };
    rcHeightfield* down = rasterise(downTris);
    rcHeightfield* up = rasterise(upTris);
    ok = down && up;
    if (ok) FillSolids(ctx, *hf, *down, *up, cfg.walkableClimb);
    if (down) rcFreeHeightField(down);
    if (up) rcFreeHeightField(up);
  }
  if (ok) {
    // These filters run after the solids are filled, so they judge the final columns. The low
    // obstacle filter comes before the ledge filter because it can make spans walkable again that
    // the ledge filter would have closed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so a path
    // may treat the agent as a point. The layer step then drops the border, leaving layers of
    // exactly tileSize cells.
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
         rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
  }
  // A tile can hold several layers, for instance a bridge and the ground below it; tlayer tells
  // them apart at the same grid place.
  for (int i = 0; ok && i < lset->nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The tile cache lays its grid out in x and y, so its y is the world's z here, as are miny and
    // maxy below.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores sizes in single bytes; the limit of 200 on tileSize in Build keeps these
    // casts from wrapping.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    LayerBlob blob;
    ok = dtStatusSucceed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons,
                                               &blob.data, &blob.size));
    if (ok) out.push_back(blob);
  }
  // Reached on success and on failure alike, and the free functions accept null.
  rcFreeHeightfieldLayerSet(lset);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightField(hf);
  return ok;
}

// Which tiles each triangle may touch (its bounds widened by the tile border).
std::vector<RecastTile> BucketTriangles(const SceneArrays& scene, const Grid& g, float cellSize) {
  std::vector<RecastTile> tiles(static_cast<size_t>(g.tilesX * g.tilesZ));
  const int nt = static_cast<int>(scene.areas.size());
  // Without the padding a triangle just outside a tile would be absent from its border. With tiles
  // of 9.6 and a pad of 1.0, a triangle from x 10 to 11 is widened to 9 to 12 and lands in tiles 0
  // and 1.
  const float pad = static_cast<float>(g.border) * cellSize;
  for (int t = 0; t < nt; ++t) {
    float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &scene.verts[static_cast<size_t>(scene.tris[t * 3 + k]) * 3];
      mnx = std::min(mnx, v[0]); mxx = std::max(mxx, v[0]);
      mnz = std::min(mnz, v[2]); mxz = std::max(mxz, v[2]);
    }
    auto cell = [&](float v, float origin, int count) {
      // The clamp catches the padding that reaches past the scene's edge, and a vertex exactly on
      // the far bound, whose index could equal count.
      return std::clamp(static_cast<int>(std::floor((v - origin) / g.tileWorld)), 0, count - 1);
    };
    const int x0 = cell(mnx - pad, g.bmin[0], g.tilesX), x1 = cell(mxx + pad, g.bmin[0], g.tilesX);
    const int z0 = cell(mnz - pad, g.bmin[2], g.tilesZ), z1 = cell(mxz + pad, g.bmin[2], g.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tiles[static_cast<size_t>(z * g.tilesX + x)].triangles.push_back(t);
  }
  return tiles;
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshData::Build(const TriangleSoup& soup, const BakeConfig& config,
                                                BakeStats& stats, std::string& error) {
  stats = {};
  stats.triangles = soup.triangleCount();
  // Must come before any of the divisions by cell size below.
  if (config.cellSize <= 0.0f || config.cellHeight <= 0.0f || config.tileSize < 8 || config.tileSize > 200 ||
      config.agentRadius < 0.0f || config.agentHeight <= 0.0f) {
    error = "navigation settings out of range (cellSize and cellHeight must be > 0, tileSize 8..200)";
    return nullptr;
  }
  if (soup.triangleCount() == 0) {
    error = "no static geometry to walk on";
    return nullptr;
  }
  SceneArrays scene = ToArrays(soup, config.agentMaxSlope);

  Grid g;
  dtVcopy(g.bmin, scene.bmin);
  dtVcopy(g.bmax, scene.bmax);
  g.bmax[1] += config.agentHeight;  // room above the highest floor
  g.tileWorld = static_cast<float>(config.tileSize) * config.cellSize;
  // The radius in cells plus three spare cells, so that erosion starting at the rasterised edge
  // does not reach the tile proper. A radius of 0.35 with cells of 0.2 gives 2 + 3 = 5.
  g.border = static_cast<int>(std::ceil(config.agentRadius / config.cellSize)) + 3;
  // Rounded up so the last, partly filled tile is included: 20 units over 9.6 give 3 tiles. A
  // scene without extent on an axis still gets one.
  g.tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / g.tileWorld)));
  g.tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / g.tileWorld)));
  stats.tilesX = g.tilesX;
  stats.tilesZ = g.tilesZ;

  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->config_ = config;
  rcContext ctx(false);
  std::vector<RecastTile> buckets = BucketTriangles(scene, g, config.cellSize);
  std::vector<LayerBlob> layers;
  bool ok = true;
  for (int z = 0; ok && z < g.tilesZ; ++z)
    for (int x = 0; ok && x < g.tilesX; ++x) {
      const auto& ids = buckets[static_cast<size_t>(z * g.tilesX + x)].triangles;
      // Tiles that no triangle touches are skipped, and the first failure ends both loops.
      if (!ids.empty()) ok = BuildTileLayers(ctx, scene, ids, config, g, x, z, data->parts_->compressor, layers);
    }
  // Needed on the error exits before the cache takes over, since LayerBlob does not free its data.
  auto freeLayers = [&] {
    for (auto& l : layers) dtFree(l.data);
  };
  if (!ok) {
    freeLayers();
    error = "the walkable surface could not be rasterised (out of memory or a degenerate scene)";
    return nullptr;
  }
  stats.layers = static_cast<int>(layers.size());
  if (layers.empty()) {
    error = "no walkable surface: floors must face up and leave room for an agent";
    return nullptr;
  }

  // The cache and the mesh use one tile slot per layer, not per grid place. Five layers give 8
  // slots and 3 tile bits.
  const int maxTiles = NextPow2(static_cast<int>(layers.size()));
  const int tileBits = Log2(maxTiles);
  if (tileBits > 12) {
    freeLayers();
    error = "scene too large for one navigation mesh: raise cellSize or tileSize in NavigationSettings";
    return nullptr;
  }
  // With 32-bit references Detour wants at least 10 bits for the salt that exposes stale
  // references, which leaves 22 to share between tile and polygon. At 3 tile bits the cap of 14
  // applies, giving 16384 polygons per tile; at the limit of 12 there are 10 left, giving 1024.
  const int polyBits = std::min(22 - tileBits, 14);

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, g.bmin);
  tcp.cs = config.cellSize;
  tcp.ch = config.cellHeight;
  tcp.width = config.tileSize;
  tcp.height = config.tileSize;
  tcp.walkableHeight = config.agentHeight;
  tcp.walkableRadius = config.agentRadius;
  tcp.walkableClimb = config.agentMaxClimb;
  tcp.maxSimplificationError = config.maxSimplificationError;
  tcp.maxTiles = maxTiles;
  tcp.maxObstacles = config.maxObstacles;

  dtNavMeshParams nmp{};
  // The origin must match the cache's, or tile coordinates would mean different places in the two.
  // The tile size is in world units here, but in cells in the cache parameters above.
  dtVcopy(nmp.orig, g.bmin);
  nmp.tileWidth = g.tileWorld;
  nmp.tileHeight = g.tileWorld;
  nmp.maxTiles = maxTiles;
  nmp.maxPolys = 1 << polyBits;

  data->cache_ = dtAllocTileCache();
  data->mesh_ = dtAllocNavMesh();
  ok = data->cache_ && data->mesh_ &&
       dtStatusSucceed(data->cache_->init(&tcp, &data->parts_->alloc, &data->parts_->compressor,
                                          &data->parts_->process)) &&
       dtStatusSucceed(data->mesh_->init(&nmp));
  size_t added = 0;
  // The flag hands each accepted blob to the cache, which frees it from then on. All layers go in
  // before any mesh tile is built, because the next loop builds from what the cache holds.
  for (; ok && added < layers.size(); ++added)
    ok = dtStatusSucceed(data->cache_->addTile(layers[added].data, layers[added].size,
                                               DT_COMPRESSEDTILE_FREE_DATA, nullptr));
  if (!ok) {
    for (size_t i = added; i < layers.size(); ++i) dtFree(layers[i].data);
    error = "the navigation mesh could not be assembled from its tiles";
    return nullptr;
  }
  for (int z = 0; ok && z < g.tilesZ; ++z)
    for (int x = 0; ok && x < g.tilesX; ++x) ok = dtStatusSucceed(data->cache_->buildNavMeshTilesAt(x, z, data->mesh_));
  if (!ok) {
    error = "a navigation tile could not be built";
    return nullptr;
  }
  stats.polygons = data->PolygonCount();
  return data;
}

// The box is only queued here; the mesh normally changes at the next ApplyObstacleChanges.
dtObstacleRef NavMeshData::AddBoxObstacle(Vec3 center, Vec3 halfExtents, float yawDegrees) {
  const float c[3] = {center.x, center.y, center.z};
  const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtObstacleRef ref = 0;
  dtStatus s = cache_->addBoxObstacle(c, h, yawDegrees * kDeg2Rad, &ref);
  if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) {  // too many requests queued: apply them first
    // This rebuilds tiles earlier than usual. pending_ is still set from the queued requests, so
    // the next ApplyObstacleChanges reports the change all the same.
    FlushRequests();
    s = cache_->addBoxObstacle(c, h, yawDegrees * kDeg2Rad, &ref);
  }
  if (dtStatusFailed(s)) return 0;
  pending_ = true;
  return ref;
}

void NavMeshData::RemoveObstacle(dtObstacleRef ref) {
  // Detour reports success for a zero reference, so without this test pending_ would be set with
  // nothing to do.
  if (!ref) return;
  dtStatus s = cache_->removeObstacle(ref);
  if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) {
    FlushRequests();
    s = cache_->removeObstacle(ref);
  }
  if (dtStatusSucceed(s)) pending_ = true;
}

// Runs the cache until its queue is empty, so the whole cost of rebuilding falls into this one
// call instead of being spread over frames.
void NavMeshData::FlushRequests() {
  bool upToDate = false;
  // Each call rebuilds at most one tile; the bound only guards against a stuck cache.
  for (int guard = 0; !upToDate && guard < 100000; ++guard)
    if (dtStatusFailed(cache_->update(0.0f, mesh_, &upToDate))) break;
}

// The result says that a request was accepted since the last call. A box that touches no tile
// therefore also gives true.
bool NavMeshData::ApplyObstacleChanges() {
  if (!pending_) return false;
  pending_ = false;
  FlushRequests();
  return true;
}

int NavMeshData::PolygonCount() const {
  int n = 0;
  // The pointer to const picks the public getTile; the non-const overload is private in dtNavMesh.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    // Unused slots have no header, as the mesh has room for more tiles than it may hold.
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

}  // namespace engine::nav
