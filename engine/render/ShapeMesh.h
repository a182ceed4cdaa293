#pragma once
// A mesh put together from sized shapes (rounded boxes, cylinders with
// rounded edges, ellipsoids, solids of revolution, pushed-out outlines; see
// MeshShapes.h), each placed and turned in the object's space, merged into
// one mesh that the MeshRenderer on the same object draws. Objects whose
// shapes are described alike share one mesh (one upload, drawn instanced).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshData.h"

namespace engine {

struct ShapePart {
  // "roundedBox" (size, radius), "cylinder" (size: diameter x, height y,
  // depth z; upright, radius rounds its rims), "ellipsoid" (size: diameters),
  // "lathe" (outline of radius and height, turned about y),
  // "extrusion" (outline in x-y pushed out along z to size.z, radius rounds its edges).
  std::string shape = "roundedBox";
  Vec3 size{1, 1, 1};
  float radius = 0.0f;
  int segments = 0;  // steps of each rounding, or around a solid of revolution; 0: the shape's default
  std::vector<Vec2> outline;
  Vec3 position{};
  Vec3 rotation{};  // Euler degrees

  static void Reflect(Fields<ShapePart>& f) {
    f.Add("shape", &ShapePart::shape);
    f.Add("size", &ShapePart::size);
    f.Add("radius", &ShapePart::radius);
    f.Add("segments", &ShapePart::segments);
    f.Add("outline", &ShapePart::outline);
    f.Add("position", &ShapePart::position);
    f.Add("rotation", &ShapePart::rotation);
  }
};

class ShapeMesh : public Behaviour {
 public:
  std::vector<ShapePart> shapes;

  void Awake() override;

  // The merged mesh of `shapes` (shared with every object described alike);
  // empty when no shape is known.
  std::shared_ptr<const MeshData> Build() const;
  // One shape on its own, in its own space (an unknown name gives an empty mesh).
  static MeshData BuildShape(const ShapePart& part);
  // Forgets the process-wide cache of built meshes (tests).
  static void ResetCache();
};

}  // namespace engine
