#pragma once
// GLSL 3.30 sources of the scene and text passes.

namespace engine::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;      // 3..6
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iParams;     // texture scale xy, texture layer, specular

uniform mat4 uViewProj;
uniform int uBoxUV;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec2 vLayerSpecular;

void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vec3 s = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  vNormal = mat3(iModel) * (aNormal / max(s * s, vec3(1e-8)));
  vec2 uv = aUV;
  if (uBoxUV != 0) {
    // Scaled local position on the face's plane: textures tile per world unit.
    vec3 p = aPos * s;
    vec3 n = abs(aNormal);
    if (n.x >= n.y && n.x >= n.z) uv = vec2(p.z * sign(aNormal.x), p.y);
    else if (n.y >= n.z) uv = vec2(p.x, p.z * sign(aNormal.y));
    else uv = vec2(-p.x * sign(aNormal.z), p.y);
  }
  vUV = uv * iParams.xy;
  vWorldPos = world.xyz;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vLayerSpecular = iParams.zw;
  gl_Position = uViewProj * world;
}
)";

// Compiled with NUM_DIR, NUM_POINT and NUM_SPOT (the lights of one draw, those
// that reach its objects, in that order; NUM_LIGHTS is their sum), TEXTURED
// when its objects have a texture, SPECULAR when one of them shines and GAMMA when the output is not
// linear. Every light runs the same branch-free code with fixed indices, which
// suits software rasterisers: they run both sides of a branch and gather
// per pixel for a computed index.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec2 vLayerSpecular;

uniform sampler2DArray uTextures;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec4 uFog;        // colour, density
uniform vec2 uOutput;     // 1 / gamma, brightness
#if NUM_LIGHTS > 0
// Point and spot: position; directional: the direction towards the light.
uniform vec4 uLightPos[NUM_LIGHTS];
uniform vec4 uLightColor[NUM_LIGHTS];  // colour * intensity, 1 / range^2 (0 for directional)
uniform vec4 uLightDir[NUM_LIGHTS];    // spot: direction it shines, cos of the outer half-angle
uniform float uLightSpotScale[NUM_LIGHTS];
#endif

out vec4 fragColor;

void AddLight(vec3 N, vec3 V, vec3 L, float att, vec3 color, inout vec3 diffuse, inout vec3 highlight) {
  float ndl = max(dot(N, L), 0.0);
  diffuse += color * (ndl * att);
#ifdef SPECULAR
  float h = max(dot(N, normalize(L + V)), 0.0);
  h *= h; h *= h; h *= h; h *= h; h *= h;  // ^32
  highlight += color * (h * att * step(1e-4, ndl));
#endif
}

void main() {
#ifdef TEXTURED
  vec4 tex = texture(uTextures, vec3(vUV, vLayerSpecular.x));
#else
  const vec4 tex = vec4(1.0);
#endif
  vec3 albedo = tex.rgb * vColor.rgb;
  vec3 N = normalize(vNormal);
  vec3 toCamera = uCameraPos - vWorldPos;
  float camDist = length(toCamera);
  vec3 diffuse = uAmbient;
  vec3 highlight = vec3(0.0);
#if NUM_LIGHTS > 0
  vec3 V = toCamera / max(camDist, 1e-5);
#endif
#if NUM_DIR > 0
  for (int i = 0; i < NUM_DIR; ++i) AddLight(N, V, uLightPos[i].xyz, 1.0, uLightColor[i].rgb, diffuse, highlight);
#endif
#if NUM_POINT > 0
  for (int i = NUM_DIR; i < NUM_DIR + NUM_POINT; ++i) {
    vec3 d = uLightPos[i].xyz - vWorldPos;
    float d2 = max(dot(d, d), 1e-8);
    float att = clamp(1.0 - d2 * uLightColor[i].w, 0.0, 1.0);
    AddLight(N, V, d * inversesqrt(d2), att * att, uLightColor[i].rgb, diffuse, highlight);
  }
#endif
#if NUM_SPOT > 0
  for (int i = NUM_DIR + NUM_POINT; i < NUM_LIGHTS; ++i) {
    vec3 d = uLightPos[i].xyz - vWorldPos;
    float d2 = max(dot(d, d), 1e-8);
    float att = clamp(1.0 - d2 * uLightColor[i].w, 0.0, 1.0);
    vec3 L = d * inversesqrt(d2);
    att *= att * clamp((dot(-L, uLightDir[i].xyz) - uLightDir[i].w) * uLightSpotScale[i], 0.0, 1.0);
    AddLight(N, V, L, att, uLightColor[i].rgb, diffuse, highlight);
  }
#endif
  vec3 c = albedo * diffuse + highlight * vLayerSpecular.y + vEmission;
  c = mix(uFog.rgb, c, exp(-uFog.w * camDist));
  c *= uOutput.y;
#ifdef GAMMA
  c = pow(max(c, vec3(0.0)), vec3(uOutput.x));
#endif
  fragColor = vec4(c, vColor.a * tex.a);
}
)";

inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUV;
out vec4 vColor;
void main() {
  vWorldPos = aPos;
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kTextFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec2 uOutput;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUV).r * vColor.a;
  if (a < 0.01) discard;
  float fog = exp(-uFog.w * length(uCameraPos - vWorldPos));
  vec3 c = mix(uFog.rgb, vColor.rgb, fog);
  c = pow(max(c * uOutput.y, vec3(0.0)), vec3(uOutput.x));
  fragColor = vec4(c, a);
}
)";

}  // namespace engine::shaders
