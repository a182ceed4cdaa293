#pragma once
// GLSL 3.30 vertex stages for skinned meshes: the scene pass's and the shadow
// pass's vertex shaders with every vertex first moved by up to four weighted
// bone matrices (uBones) and its material read from the per-draw material
// table by the vertex's material index. The scene variant is a body after
// kSceneVertexCommon (Shaders.h), like the plain scene stage.

namespace engine::shaders {

// Follows kSceneVertexCommon (SceneVertexSource).
inline constexpr const char* kSkinnedSceneVertexBody = R"(
layout(location = 10) in uvec4 aBones;
layout(location = 11) in vec4 aWeights;
layout(location = 12) in float aMaterial;

uniform mat4 uBones[32];
uniform vec4 uSkinColor[16];
uniform vec4 uSkinEmission[16];
uniform vec4 uSkinParams[16];  // texture scale xy, texture layer, specular

void main() {
  mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
              uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
  vec4 world = iModel * (skin * vec4(aPos, 1.0));
  vec3 s = InstanceScale();
  vNormal = mat3(iModel) * ((mat3(skin) * aNormal) / max(s * s, vec3(1e-8)));
  int m = int(aMaterial + 0.5);
  // Textures are laid on by the position at rest, so they stay on the skin.
  vUV = SurfaceUV(aPos, aNormal, s) * uSkinParams[m].xy;
  vWorldPos = world.xyz;
  vColor = vec4(ToLinear(uSkinColor[m].rgb * iColor.rgb), uSkinColor[m].a * iColor.a);
  vEmission = ToLinear(uSkinEmission[m].rgb + iEmission.rgb);
  vLayerSpecular = uSkinParams[m].zw;
  PassLightShares();
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSkinnedShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
layout(location = 10) in uvec4 aBones;
layout(location = 11) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uBones[32];
void main() {
  mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
              uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
  gl_Position = uViewProj * (iModel * (skin * vec4(aPos, 1.0)));
}
)";

}  // namespace engine::shaders
