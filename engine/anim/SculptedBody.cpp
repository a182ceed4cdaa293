#include "engine/anim/SculptedBody.h"

#include <map>
#include <sstream>

#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SculptedBody, [](Fields<SculptedBody>& f) {
  f.Add("materials", &SculptedBody::materials);
  f.Add("parts", &SculptedBody::parts);
  f.Add("cellSize", &SculptedBody::cellSize);
  f.Add("triangleBudget", &SculptedBody::triangleBudget);
});

namespace {

std::map<std::string, std::shared_ptr<const SculptedFigure>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SculptedFigure>> cache;
  return cache;
}

Transform* FindBone(Transform& root, const std::string& name) {
  for (Transform* c : root.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* t = FindBone(*c, name)) return t;
  }
  return nullptr;
}

// Everything that shapes the surface, as text: the cache key.
std::string Describe(const SdfModel& m, float cell, int budget) {
  std::ostringstream s;
  s.precision(6);
  s << cell << ' ' << budget;
  for (const auto& name : m.materials) s << ' ' << name;
  for (const SdfPart& p : m.parts)
    s << '|' << int(p.shape) << p.bone << ' ' << p.a.x << ' ' << p.a.y << ' ' << p.a.z << ' ' << p.b.x
      << ' ' << p.b.y << ' ' << p.b.z << ' ' << p.radiusA << ' ' << p.radiusB << ' ' << p.radii.x
      << ' ' << p.radii.y << ' ' << p.radii.z << ' ' << p.blend << ' ' << p.carve << ' ' << p.shell
      << ' ' << p.material;
  return s.str();
}

}  // namespace

void SculptedBody::ResetCache() { Cache().clear(); }

Mat4 SculptedBody::RestToRig(Transform& bone) const {
  Mat4 m = Mat4::Identity();
  for (Transform* t = &bone; t && t != &transform(); t = t->parent()) {
    Vec3 position = t->localPosition();
    Quat rotation = t->localRotation();
    if (auto* rig = gameObject().GetComponent<PoseRig>())
      rig->RestPose(t->gameObject().name(), position, rotation);
    m = Mat4::TRS(position, rotation, t->localScale()) * m;
  }
  return m;
}

void SculptedBody::BindBones() {
  bones_.clear();
  for (const SculptPart& part : parts) {
    Transform* t = part.bone.empty() ? &transform() : FindBone(transform(), part.bone);
    bool known = false;
    for (const Bone& b : bones_) known = known || b.transform == t;
    if (!t || known) continue;
    Bone b;
    b.transform = t;
    b.restToRig = t == &transform() ? Mat4::Identity() : RestToRig(*t);
    b.restInverse = b.restToRig.Inverse();
    bones_.push_back(b);
  }
}

SdfModel SculptedBody::BuildModel() const {
  SdfModel model;
  model.materials.clear();
  for (const SculptMaterial& m : materials) model.Material(m.name);
  for (const SculptPart& part : parts) {
    Mat4 rest = Mat4::Identity();
    if (!part.bone.empty()) {
      Transform* t = FindBone(const_cast<Transform&>(transform()), part.bone);
      if (!t) {
        Log::Warn("SculptedBody on '" + gameObject().name() + "': no bone '" + part.bone +
                     "' under it; that part is left out.");
        continue;
      }
      rest = RestToRig(*t);
    }
    SdfPart p;
    p.shape = part.shape == "ellipsoid" ? SdfShape::Ellipsoid : SdfShape::Capsule;
    p.a = rest.MultiplyPoint(part.a);
    p.b = rest.MultiplyPoint(part.b);
    p.radiusA = part.radiusA;
    p.radiusB = part.radiusB;
    p.radii = part.radii;
    p.blend = part.blend;
    p.carve = part.carve;
    p.shell = part.shell;
    p.material = model.Material(part.material);
    p.bone = part.bone;
    model.parts.push_back(p);
  }
  return model;
}

void SculptedBody::HidePrimitiveParts() {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

void SculptedBody::Start() {
  SdfModel model = BuildModel();
  if (model.parts.empty()) return;
  SculptOptions options;
  options.cellSize = std::max(cellSize, 0.004f);
  options.triangleBudget = static_cast<size_t>(std::max(triangleBudget, 100));
  std::string key = Describe(model, options.cellSize, triangleBudget);
  auto& slot = Cache()[key];
  if (!slot) slot = std::make_shared<const SculptedFigure>(Sculpt(model, options));
  figure_ = slot;

  BindBones();
  HidePrimitiveParts();
  renderers_.clear();
  for (const SculptedPiece& piece : figure_->pieces) {
    const std::string& name = figure_->materials[static_cast<size_t>(piece.material)];
    GameObject* o = world().Spawn("Sculpted " + name, &transform());
    auto* r = o->AddComponent<MeshRenderer>();
    for (const SculptMaterial& m : materials)
      if (m.name == name) r->material = m.material;
    r->SetMesh(std::make_shared<MeshData>(piece.mesh));
    renderers_.push_back(r);
  }
  Deform();
}

void SculptedBody::LateUpdate() { Deform(); }

void SculptedBody::Deform() {
  if (!figure_) return;
  Mat4 rigFromWorld = transform().worldToLocalMatrix();
  // Skin matrices in the figure's bone order (bones a part names but the rig
  // lacks stay at rest).
  skin_.assign(figure_->bones.size(), Mat4::Identity());
  for (size_t i = 0; i < figure_->bones.size(); ++i)
    for (const Bone& b : bones_)
      if (b.transform != &transform() && b.transform->gameObject().name() == figure_->bones[i])
        skin_[i] = rigFromWorld * b.transform->localToWorldMatrix() * b.restInverse;
  for (size_t p = 0; p < figure_->pieces.size() && p < renderers_.size(); ++p) {
    const SculptedPiece& piece = figure_->pieces[p];
    auto mesh = std::make_shared<MeshData>();
    mesh->indices = piece.mesh.indices;
    mesh->positions = SkinPositions(piece, skin_);
    mesh->normals.resize(piece.mesh.normals.size());
    for (size_t v = 0; v < mesh->normals.size(); ++v) {
      Vec3 n{};
      for (size_t k = 0; k < 4; ++k)
        if (piece.weights[v][k] > 0.0f)
          n += skin_[piece.bones[v][k]].MultiplyVector(piece.mesh.normals[v]) * piece.weights[v][k];
      mesh->normals[v] = n.Normalized();
    }
    mesh->uvs = piece.mesh.uvs;
    mesh->boxProjectedUVs = piece.mesh.boxProjectedUVs;
    renderers_[p]->SetMesh(std::move(mesh));
  }
}

}  // namespace engine
