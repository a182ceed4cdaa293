#pragma once
// Closed meshes for furniture and machines, sized in metres rather than
// scaled from a unit primitive, so a rounded edge stays round on a long
// object: a box with rounded edges, a solid of revolution (knobs, pots,
// tyres, rings) and a flat outline pushed out to a depth with rounded edges
// (a car's side, a chair's back). Hard corners get their own normals, gentle
// bends are shaded smooth. Texture coordinates are in metres along the
// surface, so a material's texture scale is its repeats per metre.
//
// Every mesh is closed: where vertices are repeated for a hard edge they sit
// at the same position, so the surface welded by position has every edge
// shared by exactly two triangles.

#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// A box of `size`, centred, its edges and corners rounded with `radius`
// (clamped to half the smallest side), each quarter round in `segments` steps.
MeshData RoundedBox(Vec3 size, float radius, int segments = 2);

// The outline (radius, height) turned around the y axis in `segments` steps.
// Points on the axis (radius 0) close the solid there; an outline that does
// not start and end on the axis is closed on itself (a ring, a tyre).
MeshData Lathe(const std::vector<Vec2>& outline, int segments = 16);

// The closed polygon `outline` (x, y; either winding, not self-crossing)
// pushed out along z to `depth`, centred, the edges of both faces rounded
// with `radius` in `segments` steps.
MeshData Extrusion(const std::vector<Vec2>& outline, float depth, float radius, int segments = 2);

// Points on the outline whose turn is sharper than this many degrees get
// hard edges.
inline constexpr float kHardEdgeDegrees = 35.0f;

// The same mesh with vertices at one position merged (within `tolerance`),
// ignoring normals and texture coordinates: the shape's topology.
MeshData WeldByPosition(const MeshData& mesh, float tolerance = 1e-5f);

}  // namespace engine
