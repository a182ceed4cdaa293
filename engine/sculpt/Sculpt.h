#pragma once
// Turns an SdfModel into meshes a renderer can skin: the zero surface is
// extracted on a regular grid by marching tetrahedra (each grid cube split
// into six tetrahedra around its main diagonal, so neighbouring cubes share
// faces and the surface comes out closed with no case tables), simplified by
// meshoptimizer to a triangle budget, split into one mesh per material, and
// every vertex weighted to up to four bones by how near it lies to the parts
// each bone moves (so joints bend smoothly).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/sculpt/SdfModel.h"

namespace engine {

// Changes whenever the pipeline gives other meshes for the same model and
// options, so figures kept on disk from before are meshed again.
constexpr int kSculptVersion = 1;

struct SculptOptions {
  float cellSize = 0.012f;     // grid spacing, metres
  size_t triangleBudget = 12000;
  size_t farTriangleBudget = 0;  // a coarser copy for far away (0: none)
  float simplifyError = 0.004f;  // relative to the model's size (meshoptimizer's measure)
  float weightFalloff = 0.025f;  // metres: how far a bone's influence fades past its parts
};

// One material's share of a figure, with its skinning weights.
struct SculptedPiece {
  int material = 0;
  MeshData mesh;
  std::vector<std::array<uint8_t, 4>> bones;  // per vertex, into SculptedFigure::bones
  std::vector<std::array<float, 4>> weights;  // per vertex, summing to 1
};

struct SculptedFigure {
  std::vector<std::string> bones;
  std::vector<std::string> materials;
  std::vector<SculptedPiece> pieces;  // one per material that shows
  MeshData surface;                   // the whole closed surface, before the split
  std::vector<SculptedPiece> farPieces;  // the same from a coarser surface (empty: none)
  MeshData farSurface;
  double buildMilliseconds = 0.0;     // all of it...
  double extractMilliseconds = 0.0;   // ...of which the surface extraction
  double simplifyMilliseconds = 0.0;  // ...and the simplification
  size_t extractedTriangles = 0;
  bool fromFile = false;  // read back from a file (FigureFile.h): buildMilliseconds is the reading
};

// The closed zero surface of `model` on a grid of `cellSize` (outward winding,
// normals from the distance's gradient).
MeshData ExtractSurface(const SdfModel& model, float cellSize);
// Simplifies `mesh` in place to at most `triangleBudget` triangles.
void SimplifySurface(MeshData& mesh, size_t triangleBudget, float error);
// The whole pipeline.
SculptedFigure Sculpt(const SdfModel& model, const SculptOptions& options = {});

// Positions of a piece's vertices moved by per-bone transforms (each bone's
// current transform times the inverse of its transform at rest, in model
// space); the reference the GPU skinning shader follows.
std::vector<Vec3> SkinPositions(const SculptedPiece& piece, const std::vector<Mat4>& boneTransforms);
// The same for a mesh carrying its own skin weights (MeshData::skin).
std::vector<Vec3> SkinPositions(const MeshData& mesh, const std::vector<Mat4>& boneTransforms);

// True when every edge is shared by exactly two triangles that run it in
// opposite directions (a closed, consistently wound surface).
bool IsClosedSurface(const MeshData& mesh);

}  // namespace engine
