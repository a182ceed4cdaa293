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

inline constexpr const char* kSceneFragment = R"(#version 330 core
const int MAX_LIGHTS = 16;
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
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // position, 1 / range^2
uniform vec4 uLightColor[MAX_LIGHTS];  // colour * intensity, type (0 directional, 1 point, 2 spot)
uniform vec4 uLightDir[MAX_LIGHTS];    // direction the light shines, cos of the outer half-angle
uniform float uLightSpotScale[MAX_LIGHTS];

out vec4 fragColor;

void main() {
  vec4 tex = texture(uTextures, vec3(vUV, vLayerSpecular.x));
  vec3 albedo = tex.rgb * vColor.rgb;
  vec3 N = normalize(vNormal);
  vec3 toCamera = uCameraPos - vWorldPos;
  float camDist = length(toCamera);
  vec3 V = toCamera / max(camDist, 1e-5);
  vec3 diffuse = uAmbient;
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 L;
    float att = 1.0;
    float type = uLightColor[i].w;
    if (type < 0.5) {
      L = -uLightDir[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float d2 = dot(d, d);
      att = clamp(1.0 - d2 * uLightPos[i].w, 0.0, 1.0);
      if (att <= 0.0) continue;
      att *= att;
      L = d * inversesqrt(max(d2, 1e-8));
      if (type > 1.5) att *= clamp((dot(-L, uLightDir[i].xyz) - uLightDir[i].w) * uLightSpotScale[i], 0.0, 1.0);
    }
    float ndl = max(dot(N, L), 0.0);
    diffuse += uLightColor[i].rgb * (ndl * att);
    if (vLayerSpecular.y > 0.0 && ndl > 0.0) {
      vec3 H = normalize(L + V);
      highlight += uLightColor[i].rgb * (pow(max(dot(N, H), 0.0), 32.0) * att);
    }
  }
  vec3 c = albedo * diffuse + highlight * vLayerSpecular.y + vEmission;
  float fog = exp(-uFog.w * camDist);
  c = mix(uFog.rgb, c, fog);
  c = pow(max(c * uOutput.y, vec3(0.0)), vec3(uOutput.x));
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
