/*
 * Gives a rig one smooth skinned skin in place of its separate primitive meshes. The parts, placed
 * at their bones' rest transforms, become a model; its text description is the key under which the
 * meshed figure is shared within the process and, if a folder is set, kept on disk. Prepare can
 * start that work on other threads, and Start takes the result or makes it on the spot, then
 * spawns the renderers. From then on Deform only sends new bone matrices and bounds, through a
 * SkinPose that the body's renderers share.
 */
#include "engine/anim/SculptedBody.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <sstream>

#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/sculpt/FigureFile.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SculptedBody, [](Fields<SculptedBody>& f) {
  f.Add("materials", &SculptedBody::materials);
  f.Add("parts", &SculptedBody::parts);
  f.Add("cellSize", &SculptedBody::cellSize);
  f.Add("triangleBudget", &SculptedBody::triangleBudget);
  f.Add("farTriangleBudget", &SculptedBody::farTriangleBudget);
  f.Add("farDistance", &SculptedBody::farDistance);
});

// What bodies with the same model and the same split of materials share. It is held as const,
// since several bodies may draw from it at once; whatever differs from body to body is in
// SkinPose.
struct SculptedBody::Sculpted {
  std::shared_ptr<const SculptedFigure> figure;
  std::shared_ptr<const MeshData> meshes[2];     // matte, shiny (null when none)
  std::shared_ptr<const MeshData> farMeshes[2];  // the same, coarser, for far away
  std::vector<Bounds> boneBounds;             // per figure bone: its vertices at rest
  std::vector<bool> boneMoves;                // per figure bone: some vertex follows it
};

namespace {

using FigureFuture = std::shared_future<std::shared_ptr<const SculptedFigure>>;

// The figures of the process by model (some perhaps still being meshed), and
// their meshes by model and material split.
std::map<std::string, FigureFuture>& Figures() {
  // The futures are shared ones, so a body can wait for a figure that Prepare started and later
  // bodies can read the same result again.
  static std::map<std::string, FigureFuture> figures;
  return figures;
}
std::map<std::string, std::shared_ptr<const SculptedBody::Sculpted>>& Cache() {
  // The key here is the figure's key plus " #" and the matte/shiny split that Start works out.
  static std::map<std::string, std::shared_ptr<const SculptedBody::Sculpted>> cache;
  return cache;
}
std::string& CacheFolder() {
  static std::string folder;
  return folder;
}

// Unlike ResetCache, this also forgets the cache folder, so SetCacheFolder has to be called again
// after a process reset.
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("SculptedBody", [] {
  Cache().clear();
  Figures().clear();
  CacheFolder().clear();
});

// Reads the figure from the cache folder, or meshes it there (thread-safe:
// touches only its arguments and the file).
std::shared_ptr<const SculptedFigure> MakeFigure(const SdfModel& model, const SculptOptions& options,
                                                 const std::string& key, const std::string& folder) {
  auto figure = std::make_shared<SculptedFigure>();
  std::string path = folder.empty() ? std::string() : folder + "/" + FigureFileName(key);
  auto start = std::chrono::steady_clock::now();
  // The key is passed along with the path, and a file that does not load is no error: the figure
  // is then meshed, and the result replaces whatever the read left in *figure.
  if (!path.empty() && LoadFigure(path, key, *figure)) {
    figure->fromFile = true;
    figure->buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return figure;
  }
  *figure = Sculpt(model, options);
  // A failed save costs only the next run's time, so it is logged and the figure is used all the
  // same.
  std::string error;
  if (!path.empty() && !SaveFigure(path, key, *figure, error))
    Log::Warn("sculpted figure not kept for the next run: " + error);
  return figure;
}

// Depth first, and the first match wins, so of two bones with the same name only the earlier is
// ever found. The root itself is not tested; callers treat an empty bone name as the root.
Transform* FindBone(Transform& root, const std::string& name) {
  for (Transform* c : root.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* t = FindBone(*c, name)) return t;
  }
  return nullptr;
}

// Everything that shapes the surface, as text: the cache key.
std::string Describe(const SdfModel& m, float cell, int budget, size_t farBudget) {
  std::ostringstream s;
  // Six significant digits: cell sizes 0.01 and 0.01000001 give the same text and so share a
  // figure.
  s.precision(6);
  // The version comes first, so raising it gives every figure a new key and no longer matches
  // figures kept under the old one.
  s << "sculpt " << kSculptVersion << ' ' << cell << ' ' << budget << ' ' << farBudget;
  // Only the names of the materials count. Colour or shine can change without meshing again, as
  // neither alters the surface.
  for (const auto& name : m.materials) s << ' ' << name;
  // A new SdfPart field that affects the surface must be added here, or two different models would
  // share one figure.
  for (const SdfPart& p : m.parts)
    s << '|' << int(p.shape) << p.bone << ' ' << p.a.x << ' ' << p.a.y << ' ' << p.a.z << ' ' << p.b.x
      << ' ' << p.b.y << ' ' << p.b.z << ' ' << p.radiusA << ' ' << p.radiusB << ' ' << p.radii.x
      << ' ' << p.radii.y << ' ' << p.radii.z << ' ' << p.blend << ' ' << p.carve << ' ' << p.shell
      << ' ' << p.material << ' ' << p.fur;
  return s.str();
}

}  // namespace

// Bodies already started keep their figure and meshes through their own shared pointers. Dropping
// the last future of a std::async task waits for that task, so this can block while a figure is
// still being meshed.
void SculptedBody::ResetCache() {
  Cache().clear();
  Figures().clear();
}

void SculptedBody::SetCacheFolder(std::string folder) { CacheFolder() = std::move(folder); }

// Limits the fields before they are used: a cell of 0 would become 0.004, and a far budget of -1
// becomes 0 instead of wrapping to a huge size_t. Prepare and Start both go through here, which
// keeps their keys equal.
SculptOptions SculptedBody::Options() const {
  SculptOptions options;
  options.cellSize = std::max(cellSize, 0.004f);
  options.triangleBudget = static_cast<size_t>(std::max(triangleBudget, 100));
  options.farTriangleBudget = static_cast<size_t>(std::max(farTriangleBudget, 0));
  return options;
}

// Starts one background task for each model not yet known and returns without waiting; Start later
// finds the future under the same key. The key must be put together here exactly as in Start, or
// the work would be done twice.
void SculptedBody::Prepare(World& world, const std::vector<std::string>& resources) {
  if (!world.resources()) return;
  // The rigs are put together in a world of their own, only to read their models.
  World scratch(1);
  // The deleter does nothing because the provider is only borrowed: the scratch world must not
  // free it on its way out.
  scratch.SetResources(std::shared_ptr<ResourceProvider>(world.resources(), [](ResourceProvider*) {}));
  for (const std::string& resource : resources) {
    GameObject* o = scratch.Instantiate(resource);
    auto* body = o ? o->GetComponent<SculptedBody>() : nullptr;
    if (!body) continue;
    SdfModel model = body->BuildModel();
    if (model.parts.empty()) continue;
    SculptOptions options = body->Options();
    std::string key = Describe(model, options.cellSize, body->triangleBudget, options.farTriangleBudget);
    // Known already, from an earlier call or from another resource with the same model, whether
    // finished or still in work.
    if (Figures().count(key)) continue;
    // The task gets copies of everything, the folder included, because the scratch world and its
    // bodies are gone when this function returns, perhaps before the task is done. The maps are
    // touched only on the calling thread.
    Figures()[key] = std::async(std::launch::async, [model = std::move(model), options, key, folder = CacheFolder()] {
                       return MakeFigure(model, options, key, folder);
                     }).share();
  }
}

// Multiplies the local transforms from the bone up to the rig's object, each parent on the left,
// leaving out the rig's own transform. Positions and rotations come from PoseRig where it knows
// the bone, since it may already have posed it; otherwise the present local values stand. The
// scale is always the present one.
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

// One entry for each distinct bone, in the order the parts first name them. A part without a bone
// name belongs to the rig's own object, whose rest matrix is the identity.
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

// Only the points a and b go through the bone's rest matrix. Radii, blend and shell are copied as
// given, so a scaled bone moves its parts apart but does not thicken them.
SdfModel SculptedBody::BuildModel() const {
  SdfModel model;
  // The list's materials are entered before any part asks for one, in list order, and not after
  // whatever a new model starts with.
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
    // Any other text, a misspelt one too, gives a capsule.
    p.shape = part.shape == "ellipsoid" ? SdfShape::Ellipsoid : SdfShape::Capsule;
    p.a = rest.MultiplyPoint(part.a);
    p.b = rest.MultiplyPoint(part.b);
    p.radiusA = part.radiusA;
    p.radiusB = part.radiusB;
    p.radii = part.radii;
    p.blend = part.blend;
    p.carve = part.carve;
    p.shell = part.shell;
    p.fur = part.fur;
    p.material = model.Material(part.material);
    p.bone = part.bone;
    model.parts.push_back(p);
  }
  return model;
}

// Must run before Start spawns the sculpted renderers: they are children of the same object and
// would be switched off as well.
void SculptedBody::HidePrimitiveParts() {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

// The material of each of the figure's material names (plain white for a name
// the list lacks).
std::vector<Material> SculptedBody::FigureMaterials() const {
  // One entry for each material of the figure, in the figure's order, because vertices refer to
  // materials by index.
  std::vector<Material> out;
  for (const std::string& name : figure_->materials) {
    Material m;
    for (const SculptMaterial& s : materials)
      if (s.name == name) m = s.material;
    out.push_back(m);
  }
  return out;
}

namespace {

// Pieces joined into one skinned mesh per group: matte materials, and shiny
// ones (which need the specular shader); null for an empty group.
void JoinPieces(const std::vector<SculptedPiece>& pieces, const std::vector<Material>& materials,
                std::shared_ptr<const MeshData> (&out)[2]) {
  MeshData joined[2];
  for (MeshData& m : joined) m.boxProjectedUVs = true;
  for (const SculptedPiece& piece : pieces) {
    // A negative material turns into a huge number here, which fails the range test below and
    // counts as matte.
    auto material = static_cast<size_t>(piece.material);
    bool shiny = material < materials.size() && materials[material].specular > 0.0f;
    MeshData& m = joined[shiny ? 1 : 0];
    // Indices of a piece start at 0, so they are moved past the vertices already joined: after a
    // piece of 300 vertices, index 5 of the next becomes 305.
    auto base = static_cast<uint32_t>(m.positions.size());
    for (size_t v = 0; v < piece.mesh.positions.size(); ++v) {
      m.positions.push_back(piece.mesh.positions[v]);
      m.normals.push_back(piece.mesh.normals[v]);
      // UVs may be missing and are then zero; normals, bones and weights must be as long as the
      // positions.
      m.uvs.push_back(v < piece.mesh.uvs.size() ? piece.mesh.uvs[v] : Vec2{});
      SkinVertex sv;
      sv.bones = piece.bones[v];
      sv.weights = piece.weights[v];
      // Held to the last slot of the pose's material table, so a figure with more materials than
      // that draws the extra ones with the last slot's look.
      sv.material = static_cast<uint8_t>(std::min<size_t>(material, SkinPose::kMaxMaterials - 1));
      m.skin.push_back(sv);
    }
    for (uint32_t i : piece.mesh.indices) m.indices.push_back(base + i);
  }
  for (int g = 0; g < 2; ++g)
    out[g] = joined[g].empty() ? nullptr : std::make_shared<const MeshData>(std::move(joined[g]));
}

std::shared_ptr<const SculptedBody::Sculpted> Join(std::shared_ptr<const SculptedFigure> figure,
                                                   const std::vector<Material>& materials) {
  auto out = std::make_shared<SculptedBody::Sculpted>();
  JoinPieces(figure->pieces, materials, out->meshes);
  JoinPieces(figure->farPieces, materials, out->farMeshes);
  // Each bone's box round the vertices it moves (near and far meshes alike).
  const size_t n = figure->bones.size();
  out->boneBounds.assign(n, Bounds{});
  out->boneMoves.assign(n, false);
  // The boxes start inside out, so the first vertex sets both corners.
  std::vector<Vec3> lo(n, Vec3{1e9f, 1e9f, 1e9f}), hi(n, Vec3{-1e9f, -1e9f, -1e9f});
  for (const auto* set : {&figure->pieces, &figure->farPieces})
    for (const SculptedPiece& piece : *set)
      for (size_t v = 0; v < piece.mesh.positions.size(); ++v)
        for (size_t k = 0; k < 4; ++k) {
          size_t b = piece.bones[v][k];
          // Unused influences have weight 0 and would otherwise stretch the box of whichever bone
          // their index names.
          if (piece.weights[v][k] <= 0.0f || b >= n) continue;
          lo[b] = Min(lo[b], piece.mesh.positions[v]);
          hi[b] = Max(hi[b], piece.mesh.positions[v]);
          out->boneMoves[b] = true;
        }
  // Bounds are centre and half size: x from -0.1 to 0.3 gives centre 0.1 and half size 0.2. Bones
  // without vertices keep an empty box and are skipped by Deform.
  for (size_t b = 0; b < n; ++b)
    if (out->boneMoves[b]) out->boneBounds[b] = {(lo[b] + hi[b]) * 0.5f, (hi[b] - lo[b]) * 0.5f};
  out->figure = std::move(figure);
  return out;
}

}  // namespace

void SculptedBody::Start() {
  SdfModel model = BuildModel();
  // With no usable part the primitive meshes stay visible and figure_ stays null, which makes
  // Deform return at once.
  if (model.parts.empty()) return;
  SculptOptions options = Options();
  std::string key = Describe(model, options.cellSize, triangleBudget, options.farTriangleBudget);
  // Which materials shine decides how the meshes are split.
  std::string split;
  // One digit for each material: a matte coat and a shiny eye give "01". Bodies whose materials
  // shine differently share the figure but not the joined meshes.
  for (const std::string& name : model.materials) {
    bool shiny = false;
    for (const SculptMaterial& m : materials) shiny = shiny || (m.name == name && m.material.specular > 0.0f);
    split += shiny ? '1' : '0';
  }
  auto& slot = Cache()[key + " #" + split];
  if (!slot) {
    // The lookup adds an empty future if Prepare never saw this model; valid() tells the two cases
    // apart.
    auto& pending = Figures()[key];
    if (!pending.valid()) {
      // Not prepared: meshed (or read) now.
      std::promise<std::shared_ptr<const SculptedFigure>> now;
      // The finished figure goes into a future too, so later bodies find it just as if it had been
      // prepared.
      now.set_value(MakeFigure(model, options, key, CacheFolder()));
      pending = now.get_future().share();
    }
    // Waits here if the background task is still running. figure_ has to be set before the next
    // line, as FigureMaterials reads its material names.
    figure_ = pending.get();
    slot = Join(figure_, FigureMaterials());
  }
  sculpted_ = slot;
  figure_ = slot->figure;

  BindBones();
  HidePrimitiveParts();
  // Meshes are shared between bodies, but each body has its own pose, so two of the same figure
  // can move and be coloured differently.
  pose_ = std::make_shared<SkinPose>();
  pose_->materials = FigureMaterials();
  pose_->bones.assign(figure_->bones.size(), Mat4::Identity());
  // Maps the figure's bone order to bones_. An entry left at -1, for the rig's own object or a
  // bone that was not found, keeps the identity matrix in Deform.
  figureBone_.assign(figure_->bones.size(), -1);
  for (size_t i = 0; i < figure_->bones.size(); ++i)
    for (size_t b = 0; b < bones_.size(); ++b)
      if (bones_[b].transform != &transform() && bones_[b].transform->gameObject().name() == figure_->bones[i])
        figureBone_[i] = static_cast<int>(b);
  renderers_.clear();
  const char* names[2] = {"Sculpted body", "Sculpted eyes"};
  for (int g = 0; g < 2; ++g) {
    if (!sculpted_->meshes[g]) continue;
    GameObject* o = world().Spawn(names[g], &transform());
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(sculpted_->meshes[g]);
    r->SetSkin(pose_);
    if (sculpted_->farMeshes[g]) r->SetFarMesh(sculpted_->farMeshes[g], farDistance);
    // The eyes sit in their sockets: their shadow would not show.
    r->castShadows = g == 0;
    renderers_.push_back(r);
  }
  // Forgets the matrices of an earlier start, so the Deform below does not take the new pose for
  // an unchanged one.
  skin_.clear();
  Deform();
}

void SculptedBody::LateUpdate() { Deform(); }

void SculptedBody::Deform() {
  if (!figure_ || !pose_) return;
  Mat4 rigFromWorld = transform().worldToLocalMatrix();
  // Skin matrices in the figure's bone order (bones a part names but the rig
  // lacks stay at rest).
  std::vector<Mat4> now(figure_->bones.size(), Mat4::Identity());
  for (size_t i = 0; i < now.size(); ++i)
    if (figureBone_[i] >= 0) {
      const Bone& b = bones_[static_cast<size_t>(figureBone_[i])];
      // Read from the right: rest position in the rig to the bone's own space, out to the world
      // where the bone is now, and back into the rig. A bone at rest gives the identity (up to
      // rounding), and one raised by 0.1 in the rig moves its vertices up by 0.1.
      now[i] = rigFromWorld * b.transform->localToWorldMatrix() * b.restInverse;
    }
  // Compares exact bytes, so a still figure leaves the pose and its version alone. The version
  // test lets the first call through even for a figure without bones, where two empty lists would
  // compare equal.
  if (now.size() == skin_.size() && std::memcmp(now.data(), skin_.data(), now.size() * sizeof(Mat4)) == 0 &&
      pose_->version != 0)
    return;
  skin_ = std::move(now);
  // Each bone's vertices at rest, moved by that bone: the posed mesh lies
  // inside the union of those boxes (a vertex is a blend of its bones' moves).
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < skin_.size(); ++i) {
    if (!sculpted_->boneMoves[i]) continue;
    Bounds moved = TransformBounds(sculpted_->boneBounds[i], skin_[i]);
    lo = Min(lo, moved.min());
    hi = Max(hi, moved.max());
  }
  pose_->bones = skin_;
  // If no bone moves a vertex, lo and hi are still inside out and the bounds are left empty.
  pose_->bounds = lo.x <= hi.x ? Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f} : Bounds{};
  // Raised only after bones and bounds are both in place, and never for an unchanged pose, so a
  // new number means new matrices.
  ++pose_->version;
}

}  // namespace engine
