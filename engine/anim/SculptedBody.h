#pragma once
// A rig's body as one smooth surface: the parts (capsules and ellipsoids,
// each placed in its bone's space at rest) are sculpted once (cached for the
// process) into a skinned mesh, one for the matte materials and one for the
// shiny ones (the eyes), each vertex naming its material. The meshes are
// uploaded once; every frame only the bones' transforms change (the GPU moves
// the vertices, weighted so joints bend smoothly). Primitive parts (mesh
// renderers under the bones) are hidden while it shows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/SkinPose.h"
#include "engine/sculpt/Sculpt.h"

namespace engine {

class MeshRenderer;
class World;

struct SculptPart {
  std::string bone;               // the bone whose rest space the numbers are in
  std::string shape = "capsule";  // "capsule" or "ellipsoid"
  Vec3 a{}, b{};                  // capsule ends; ellipsoid centre is `a`
  float radiusA = 0.05f, radiusB = 0.05f;
  Vec3 radii{0.05f, 0.05f, 0.05f};
  float blend = 0.02f;
  bool carve = false;
  float shell = 0.0f;
  float fur = 0.0f;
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
    f.Add("fur", &SculptPart::fur);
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
  // Seen from farther than farDistance (metres) the figure is drawn with a
  // coarser mesh of farTriangleBudget triangles (0: always the full one); its
  // shadows always are.
  int farTriangleBudget = 3000;
  float farDistance = 4.5f;

  void Start() override;
  void LateUpdate() override;

  // The sculpted figure (null before Start or when no part has a bone).
  const SculptedFigure* figure() const { return figure_.get(); }
  // The renderers showing it (matte, then shiny if any material shines).
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  // The bones' transforms and the materials they draw with (null before Start).
  const SkinPose* pose() const { return pose_.get(); }
  // The model the parts make, in the rig's space at rest.
  SdfModel BuildModel() const;
  // Takes the bones' current pose (LateUpdate does this).
  void Deform();

  // Forgets the process-wide cache of sculpted figures (tests).
  static void ResetCache();
  // Where figures are kept between runs (empty, the default: nowhere). A figure
  // found there for the same model is read instead of meshed (milliseconds
  // instead of a few hundred); one meshed is written there.
  static void SetCacheFolder(std::string folder);
  // Starts meshing the sculpted bodies of these resources on a worker thread
  // (or reading them from the cache folder), so that a level that shows them
  // later finds them ready. Resources without a sculpted body are skipped.
  static void Prepare(World& world, const std::vector<std::string>& resources);

  // A figure's meshes, shared by every body of the same model in the process.
  struct Sculpted;

 private:
  struct Bone {
    Transform* transform = nullptr;
    Mat4 restToRig;  // the bone's rest transform in the rig's space
    Mat4 restInverse;
  };
  Mat4 RestToRig(Transform& bone) const;
  SculptOptions Options() const;
  void BindBones();
  void HidePrimitiveParts();
  std::vector<Material> FigureMaterials() const;

  std::shared_ptr<const Sculpted> sculpted_;
  std::shared_ptr<const SculptedFigure> figure_;
  std::shared_ptr<SkinPose> pose_;
  std::vector<Bone> bones_;
  std::vector<int> figureBone_;  // per figure bone: index into bones_ (-1: stays at rest)
  std::vector<MeshRenderer*> renderers_;
  std::vector<Mat4> skin_;
};

}  // namespace engine
