#pragma once
// GLSL 3.30 vertex stages for skinned meshes: the scene pass's and the shadow
// pass's vertex shaders with every vertex first moved by up to four weighted
// bone matrices (uBones) and its material read from the per-draw material
// table by the vertex's material index. The scene variant feeds the scene
// fragment shader exactly what kSceneVertex does (same outputs, same meaning).

namespace engine::shaders {

inline constexpr const char* kSkinnedSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;      // 3..6
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 10) in uvec4 aBones;
layout(location = 11) in vec4 aWeights;
layout(location = 12) in float aMaterial;
layout(location = 13) in vec4 iLightScale;     // as in the scene's own vertex stage
layout(location = 14) in vec3 iGlow;
layout(location = 15) in vec4 iGlowDirection;

uniform mat4 uViewProj;
uniform int uBoxUV;
uniform mat4 uBones[32];
uniform vec4 uSkinColor[16];
uniform vec4 uSkinEmission[16];
uniform vec4 uSkinParams[16];  // texture scale xy, texture layer, specular

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec2 vLayerSpecular;
flat out vec4 vLightScale;
flat out vec3 vGlow;
flat out vec4 vGlowDirection;

vec3 ToLinear(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

void main() {
  mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
              uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
  vec4 world = iModel * (skin * vec4(aPos, 1.0));
  vec3 s = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  vNormal = mat3(iModel) * ((mat3(skin) * aNormal) / max(s * s, vec3(1e-8)));
  int m = int(aMaterial + 0.5);
  // Textures are laid on by the position at rest, so they stay on the skin.
  vec2 uv = aUV;
  if (uBoxUV != 0) {
    vec3 p = aPos * s;
    vec3 n = abs(aNormal);
    if (n.x >= n.y && n.x >= n.z) uv = vec2(p.z * sign(aNormal.x), p.y);
    else if (n.y >= n.z) uv = vec2(p.x, p.z * sign(aNormal.y));
    else uv = vec2(-p.x * sign(aNormal.z), p.y);
  }
  vUV = uv * uSkinParams[m].xy;
  vWorldPos = world.xyz;
  vColor = vec4(ToLinear(uSkinColor[m].rgb * iColor.rgb), uSkinColor[m].a * iColor.a);
  vEmission = ToLinear(uSkinEmission[m].rgb + iEmission.rgb);
  vLayerSpecular = uSkinParams[m].zw;
  vLightScale = iLightScale;
  vGlow = iGlow;
  vGlowDirection = iGlowDirection;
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
