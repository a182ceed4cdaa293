/*
 * Keeps the active cameras of each world in a list, picks the one that renders, and converts
 * between screen pixels, world space and OpenGL clip space. The activation callbacks maintain the
 * list and Active scans it by depth. Picking and projecting share one tangent-of-half-angle model,
 * which must stay in step with Perspective or clicks drift from what is drawn.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, [](Fields<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView);
  f.Add("nearClipPlane", &Camera::nearClipPlane);
  f.Add("farClipPlane", &Camera::farClipPlane);
  f.Add("depth", &Camera::depth);
  f.Add("backgroundColor", &Camera::backgroundColor);
});

namespace {

// The cameras of a world that are active and enabled, in the order they became so.
class CameraList : public System {
 public:
  explicit CameraList(World& world) : System(world) {}
  std::vector<Camera*> cameras;
  void Remove(Camera* c) { std::erase(cameras, c); }
};

}  // namespace

void Camera::OnBecameActive() {
  auto& list = world().GetSystem<CameraList>();
  // Removing first prevents a duplicate entry and moves the camera to the end, where it wins ties
  // in depth.
  list.Remove(this);
  list.cameras.push_back(this);
}

void Camera::OnBecameInactive() {
  // The list holds raw pointers that Active dereferences, so a camera has to leave it. Leaving
  // twice is harmless, because erasing an absent pointer does nothing.
  if (auto* list = world().FindSystem<CameraList>()) list->Remove(this);
}

void Camera::OnRemoved() { OnBecameInactive(); }

Camera* Camera::Active(const World& world) {
  auto* list = world.FindSystem<CameraList>();
  if (!list) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : list->cameras)
    if (!best || c->depth >= best->depth) best = c;  // the later one wins a tie
  return best;
}

Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 size) const {
  float aspect = size.y > 0 ? size.x / size.y : 1.0f;
  float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float nx = (screen.x / std::max(size.x, 1.0f)) * 2.0f - 1.0f;
  float ny = (screen.y / std::max(size.y, 1.0f)) * 2.0f - 1.0f;
  // A point on the plane one unit ahead: at 60 degrees and 1280x720, the middle of the right edge
  // has nx = 1 and gives about (1.03, 0, 1).
  Vec3 local{nx * ty * aspect, ny * ty, 1.0f};
  const Transform& t = transform();
  Ray r;
  r.direction = (t.rotation() * local).Normalized();
  r.origin = t.position() + r.direction * nearClipPlane;
  return r;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 size) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().Inverse() * (world - t.position());
  float aspect = size.y > 0 ? size.x / size.y : 1.0f;
  float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point level with the eye has no projection, and this avoids dividing by almost zero. Behind
  // the eye x and y come out mirrored, so callers must check z.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
  float nx = local.x / (local.z * ty * aspect), ny = local.y / (local.z * ty);
  return {(nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, local.z};
}

Mat4 Camera::ViewMatrix() const { return ViewFrom(transform().position(), transform().rotation()); }

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Mat4 Camera::ViewFrom(Vec3 position, Quat rotation) {
  // World to camera, then flip z so that the camera looks down -z as OpenGL expects.
  Mat4 worldToCam = Mat4::TRS(position, rotation, Vec3::One()).Inverse();
  Mat4 flip = Mat4::TRS({}, Quat::Identity(), {1, 1, -1});
  return flip * worldToCam;
}

Mat4 Camera::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  float f = 1.0f / std::tan(fovDegrees * 0.5f * kDeg2Rad);
  float n = nearPlane, fa = farPlane;
  Mat4 p;
  p.m[0][0] = f / aspect; p.m[0][1] = 0; p.m[0][2] = 0; p.m[0][3] = 0;
  p.m[1][0] = 0; p.m[1][1] = f; p.m[1][2] = 0; p.m[1][3] = 0;
  // Maps view z = -n to depth -1 and z = -fa to +1 after the divide by w, which is -z. The planes
  // must differ and aspect must not be zero.
  p.m[2][0] = 0; p.m[2][1] = 0; p.m[2][2] = (fa + n) / (n - fa); p.m[2][3] = -1;
  p.m[3][0] = 0; p.m[3][1] = 0; p.m[3][2] = 2 * fa * n / (n - fa); p.m[3][3] = 0;
  return p;
}

}  // namespace engine
