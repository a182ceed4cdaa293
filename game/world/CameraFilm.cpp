/*
 * Raises the camera at 0.1 units per second and turns it to PromoSphere, with the height carried
 * in StartPos between frames.
 */
#include "game/world/CameraFilm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void CameraFilm::Start() {
  StartPos = transform().position().y;
  PromoSphere = Find("PromoSphere");
}

void CameraFilm::Update() {
  float dt = deltaTime();
  StartPos += 0.1f * dt;
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x, StartPos, p.z});
  Timer1 -= dt;
  // Without the sphere the camera still rises but does not turn.
  if (!PromoSphere) return;
  if (Timer1 < 0.0f)
    PromoSphere->transform().SetPosition(PromoSphere->transform().position() + engine::Vec3{0.1f * dt, 0.1f * dt, 0.0f});
  // Comes after both moves, so the aim uses this frame's positions.
  transform().LookAt(PromoSphere->transform());
}

ENGINE_REGISTER_COMPONENT(CameraFilm, [](engine::Fields<CameraFilm>& f) {
  f.Add("StartPos", &CameraFilm::StartPos);
  f.Add("Timer1", &CameraFilm::Timer1);
  f.NeedsObject("PromoSphere");
});

}  // namespace game
