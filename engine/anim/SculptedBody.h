#pragma once
// A rig's body as one smooth surface: the parts (capsules and ellipsoids,
// each placed in its bone's space at rest) are sculpted into a mesh per
// material once, cached for the process, and every frame the vertices follow
// the bones the PoseRig turns, weighted so joints bend smoothly. The rig's
// primitive parts (MeshRenderers under the bones) are hidden while it shows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/sculpt/Sculpt.h"

namespace engine {

class MeshRenderer;

struct SculptPart {
  std::string bone;               // the bone whose rest space the numbers are in
  std::string shape = "capsule";  // "capsule" or "ellipsoid"
  Vec3 a{}, b{};                  // capsule ends; ellipsoid centre is `a`
  float radiusA = 0.05f, radiusB = 0.05f;
  Vec3 radii{0.05f, 0.05f, 0.05f};
  float blend = 0.02f;
  bool carve = false;
  float shell = 0.0f;
  std::string material = "skin";
  static void Reflect(Fields<SculptPart>& f) {
    f.Add("bone", &SculptPart::bone);
    f.Add("shape", &SculptPart::shape);
    f.Add("a", &SculptPart::a);
    f.Add("b", &SculptPart::b);
    f.Add("radiusA", &SculptPart::radiusA);
    f.Add("radiusB", &SculptPart::radiusB);
    f.Add("radii", &SculptPart::radii);
    f.Add("blend", &SculptPart::blend);
    f.Add("carve", &SculptPart::carve);
    f.Add("shell", &SculptPart::shell);
    f.Add("material", &SculptPart::material);
  }
};

struct SculptMaterial {
  std::string name;
  Material material;
  static void Reflect(Fields<SculptMaterial>& f) {
    f.Add("name", &SculptMaterial::name);
    f.Add("material", &SculptMaterial::material);
  }
};

class SculptedBody : public Behaviour {
 public:
  std::vector<SculptMaterial> materials;
  std::vector<SculptPart> parts;
  float cellSize = 0.012f;
  int triangleBudget = 12000;

  void Start() override;
  void LateUpdate() override;

  // The sculpted figure (null before Start or when no part has a bone).
  const SculptedFigure* figure() const { return figure_.get(); }
  // The renderers showing it, one per material.
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  // The model the parts make, in the rig's space at rest.
  SdfModel BuildModel() const;
  // Moves the vertices to the bones' current pose (LateUpdate does this).
  void Deform();

  // Forgets the process-wide cache of sculpted figures (tests).
  static void ResetCache();

 private:
  struct Bone {
    Transform* transform = nullptr;
    Mat4 restToRig;  // the bone's rest transform in the rig's space
    Mat4 restInverse;
  };
  Mat4 RestToRig(Transform& bone) const;
  void BindBones();
  void HidePrimitiveParts();

  std::shared_ptr<const SculptedFigure> figure_;
  std::vector<Bone> bones_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Mat4> skin_;
};

}  // namespace engine
