#pragma once
// A camera: field of view, clip planes and depth. The enabled camera with the
// highest depth (in an active object) is the one that renders the view, so a
// camera switched on takes over and switched off gives the view back.

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.05f;
  float farClipPlane = 500.0f;
  float depth = 0.0f;
  Color backgroundColor{0.02f, 0.02f, 0.03f, 1.0f};

  // The camera that renders the view, or null.
  static Camera* Active(const World& world);

  // Screen pixels (origin bottom-left) to a world ray, for a screen of the given size.
  Ray ScreenPointToRay(Vec2 screen, Vec2 screenSize) const;
  // World point to screen pixels (z: distance in front of the camera, negative behind).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  // Right-handed OpenGL view and projection for the engine's left-handed frame.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // The same for any eye: world to view (looking down -z), and a perspective
  // of `fovDegrees` vertically.
  static Mat4 ViewFrom(Vec3 position, Quat rotation);
  static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

 protected:
  // Active cameras are listed per world, so finding the view's camera is cheap
  // (the audio listener and the pointer ask every frame).
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;
};

}  // namespace engine
