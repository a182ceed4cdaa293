/*
 * Supplies the GLSL text for lit meshes, depth-only shadow maps and text. The scene vertex stages
 * carry their own #version line, while kSceneFragment takes its #version and NUM_ defines from the
 * prefix built in ScenePrograms::Compile. D1 to S2 cut the light indices into nine runs, so the
 * uniform arrays must be filled in that order: one soft directional and two plain spots put every
 * bound at 1, and the last loop runs lights 1 and 2. CubePoint numbers faces +x, -x, +y, -y, +z,
 * -z, so direction (0, -2, 1) gives face 3, in column 0 of row 1.
 */
#pragma once
// GLSL 3.30 sources of the scene, shadow and text passes.

#include <string>

namespace engine::shaders {

// What every vertex stage feeding kSceneFragment shares: the mesh and
// instance inputs, the outputs the fragment stage reads, and the helpers that
// fill them. A stage is this followed by its own body (SceneVertexSource), so
// no stage can leave an output the fragment stage reads unwritten (unwritten,
// Mesa reads it as 0).
inline constexpr const char* kSceneVertexCommon = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;      // 3..6
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 13) in vec4 iLightScale;  // of each light the draw runs, in its order
layout(location = 14) in vec3 iGlow;        // linear colour of the lights it does not run
layout(location = 15) in vec4 iGlowDirection;  // their direction; w: how much reaches every side

uniform mat4 uViewProj;
uniform int uBoxUV;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec2 vLayerSpecular;
flat out vec4 vLightScale;
flat out vec3 vGlow;
flat out vec4 vGlowDirection;

// Materials give their colours as they look on screen (sRGB); light adds up in linear terms.
vec3 ToLinear(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

// The texture coordinates of a vertex at `pos` (mesh space) facing `normal`:
// the mesh's own, or with uBoxUV the scaled position on the face's plane, so
// textures tile per world unit. `s`: the instance's scale.
vec2 SurfaceUV(vec3 pos, vec3 normal, vec3 s) {
  if (uBoxUV == 0) return aUV;
  vec3 p = pos * s;
  vec3 n = abs(normal);
  if (n.x >= n.y && n.x >= n.z) return vec2(p.z * sign(normal.x), p.y);
  if (n.y >= n.z) return vec2(p.x, p.z * sign(normal.y));
  return vec2(-p.x * sign(normal.z), p.y);
}

vec3 InstanceScale() { return vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz)); }

// The lights' shares, chosen per instance on the CPU, go through unchanged.
void PassLightShares() {
  vLightScale = iLightScale;
  vGlow = iGlow;
  vGlowDirection = iGlowDirection;
}
)";

// The rigid vertex stage, appended to kSceneVertexCommon, which does not declare iParams. The
// normal is divided by the squared scale before the model matrix multiplies the scale back in,
// leaving one division, as a normal needs under uneven scale. With scale (2, 1, 1), normal (1, 1,
// 0) becomes (0.25, 1, 0) and then (0.5, 1, 0), still square to the stretched surface. The 1e-8
// floor avoids dividing by zero on a flattened axis, and the fragment stage restores unit length.
// PassLightShares has to be called here, or the light outputs stay unwritten.
inline constexpr const char* kSceneVertexBody = R"(
layout(location = 9) in vec4 iParams;     // texture scale xy, texture layer, specular

void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vec3 s = InstanceScale();
  vNormal = mat3(iModel) * (aNormal / max(s * s, vec3(1e-8)));
  vUV = SurfaceUV(aPos, aNormal, s) * iParams.xy;
  vWorldPos = world.xyz;
  vColor = vec4(ToLinear(iColor.rgb), iColor.a);
  vEmission = ToLinear(iEmission.rgb);
  vLayerSpecular = iParams.zw;
  PassLightShares();
  gl_Position = uViewProj * world;
}
)";

// A whole scene vertex stage: the shared part and `body` (kSceneVertexBody,
// kSkinnedSceneVertexBody).
inline std::string SceneVertexSource(const char* body) { return std::string(kSceneVertexCommon) + body; }

// Compiled with the light counts of one draw (those that reach its objects),
// in this order: directional, point, spot, each kind with its soft-shadowed
// lights first, then its hard-shadowed ones, then the rest (NUM_DIR_SOFT,
// NUM_DIR_HARD, NUM_DIR and so on; NUM_LIGHTS is the sum), TEXTURED when its
// objects have a texture, SPECULAR when one of them shines, FOLDED (below) and GAMMA when the
// output curve has an extra gamma. Every light runs the same branch-free code
// with fixed indices, which suits software rasterisers: they run both sides of
// a branch and gather per pixel for a computed index.
//
// Colour: surfaces and lights in linear terms, summed, scaled by the exposure
// and put through a filmic curve (linear through the mid-tones, a soft
// shoulder for highlights); emission and fog then go on top as authored, and
// the result is encoded as sRGB.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec2 vLayerSpecular;
flat in vec4 vLightScale;  // of the draw's first four lights, in its order (the rest: 1)
flat in vec3 vGlow;            // linear colour of the lights the object does not run,
flat in vec4 vGlowDirection;   // from this direction (w: how much reaches every side)

uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadowAtlas;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;    // linear
uniform vec4 uFog;        // linear colour, density
uniform vec3 uOutput;     // 1 / gamma, exposure, brightness of emission and fog
#if NUM_LIGHTS > 0
// Point and spot: position; directional: the direction towards the light.
uniform vec4 uLightPos[NUM_LIGHTS];
uniform vec4 uLightColor[NUM_LIGHTS];  // linear colour * intensity, 1 / range^2 (0 for directional)
uniform vec4 uLightDir[NUM_LIGHTS];    // spot: direction it shines, cos of the outer half-angle
uniform float uLightSpotScale[NUM_LIGHTS];
// Shadowed lights. Directional and spot: world to shadow-atlas (uv, depth) as
// a projective matrix. Point: uShadowTile = atlas corner of its six faces
// (3 x 2), one face's size; uShadowDepth = depth = x - y / distance along the
// face's axis, half a texel, unused.
uniform mat4 uShadowMatrix[NUM_LIGHTS];
uniform vec4 uShadowTile[NUM_LIGHTS];
uniform vec4 uShadowDepth[NUM_LIGHTS];
uniform vec4 uShadowBias[NUM_LIGHTS];  // normal offset: constant, per metre from the light; PCF radius (uv)
#endif

out vec4 fragColor;

// FOLDED: the draw's objects fade some of their lights or glow with others
// (walls and floors never do, and pay nothing for it).
#ifdef FOLDED
float LightScale(int i) { return i < 4 ? vLightScale[i] : 1.0; }
#else
float LightScale(int i) { return 1.0; }
#endif

void AddLight(vec3 N, vec3 V, vec3 L, float att, vec3 color, inout vec3 diffuse, inout vec3 highlight) {
  float ndl = max(dot(N, L), 0.0);
  diffuse += color * (ndl * att);
#ifdef SPECULAR
  float h = max(dot(N, normalize(L + V)), 0.0);
  h *= h; h *= h; h *= h; h *= h; h *= h;  // ^32
  highlight += color * (h * att * step(1e-4, ndl));
#endif
}

// Linear through the mid-tones, then a soft shoulder that bends the highlights
// towards white (filmic: the slope is 1 where it starts, 0 at infinity). A
// division rather than an exponential: a software rasteriser pays dearly for
// transcendental functions on every pixel.
vec3 ToneMap(vec3 x) {
  const float knee = 0.53;
  vec3 t = max(x - knee, 0.0) / (1.0 - knee);
  return min(x, knee + (1.0 - knee) * t / (1.0 + t));
}

// sRGB encoding from three square roots (within about half a grey level of
// the exact curve, for a fraction of the cost of pow).
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}

#if NUM_LIGHTS > 0
float Compare(vec3 p) { return textureLod(uShadowAtlas, p, 0.0); }
// Two filtered taps across the edge: each compares four texels and blends
// them, so eight depths soften the edge for twice the price of a hard one.
float Soft(vec3 p, float r) {
  return 0.5 * (Compare(p + vec3(-r, -0.5 * r, 0.0)) + Compare(p + vec3(r, 0.5 * r, 0.0)));
}
// The shadow-map point of a directional or spot light, from a position pushed off the surface.
vec3 ProjectedPoint(int i, vec3 N, float distToLight) {
  vec3 p = vWorldPos + N * (uShadowBias[i].x + uShadowBias[i].y * distToLight);
  vec4 q = uShadowMatrix[i] * vec4(p, 1.0);
  return q.xyz / q.w;
}
// The same for a point light: the face of the direction from the light, in its 3 x 2 block.
vec3 CubePoint(int i, vec3 N, float distToLight) {
  vec3 d = vWorldPos + N * (uShadowBias[i].x + uShadowBias[i].y * distToLight) - uLightPos[i].xyz;
  vec3 a = abs(d);
  bool xMajor = a.x >= a.y && a.x >= a.z;
  bool yMajor = !xMajor && a.y >= a.z;
  float major = max(xMajor ? a.x : (yMajor ? a.y : a.z), 1e-5);
  vec2 st = xMajor ? vec2(-sign(d.x) * d.z, d.y) : (yMajor ? vec2(d.x, -sign(d.y) * d.z) : vec2(sign(d.z) * d.x, d.y));
  float face = xMajor ? (d.x > 0.0 ? 0.0 : 1.0) : (yMajor ? (d.y > 0.0 ? 2.0 : 3.0) : (d.z > 0.0 ? 4.0 : 5.0));
  vec2 cell = vec2(mod(face, 3.0), floor(face / 3.0));
  vec2 inFace = clamp(st / major * 0.5 + 0.5, vec2(uShadowDepth[i].z), vec2(1.0 - uShadowDepth[i].z));
  vec2 uv = uShadowTile[i].xy + (cell + inFace) * uShadowTile[i].zw;
  return vec3(uv, uShadowDepth[i].x - uShadowDepth[i].y / major);
}

// `shadow`: 0 none, 1 hard, 2 soft (a constant in every call, so it folds away).
float Shadowed(int shadow, vec3 p, float radius) {
  return shadow == 0 ? 1.0 : (shadow == 1 ? Compare(p) : Soft(p, radius));
}

void DirLight(int i, int shadow, vec3 N, vec3 V, inout vec3 diffuse, inout vec3 highlight) {
  float att = LightScale(i);
  if (shadow != 0) att *= Shadowed(shadow, ProjectedPoint(i, N, 0.0), uShadowBias[i].z);
  AddLight(N, V, uLightPos[i].xyz, att, uLightColor[i].rgb, diffuse, highlight);
}

void PointLight(int i, int shadow, vec3 N, vec3 V, inout vec3 diffuse, inout vec3 highlight) {
  vec3 d = uLightPos[i].xyz - vWorldPos;
  float d2 = max(dot(d, d), 1e-8);
  float att = clamp(1.0 - d2 * uLightColor[i].w, 0.0, 1.0);
  att *= att * LightScale(i);
  if (shadow != 0) att *= Shadowed(shadow, CubePoint(i, N, sqrt(d2)), uShadowBias[i].z);
  AddLight(N, V, d * inversesqrt(d2), att, uLightColor[i].rgb, diffuse, highlight);
}

void SpotLight(int i, int shadow, vec3 N, vec3 V, inout vec3 diffuse, inout vec3 highlight) {
  vec3 d = uLightPos[i].xyz - vWorldPos;
  float d2 = max(dot(d, d), 1e-8);
  float att = clamp(1.0 - d2 * uLightColor[i].w, 0.0, 1.0);
  vec3 L = d * inversesqrt(d2);
  att *= att * LightScale(i) * clamp((dot(-L, uLightDir[i].xyz) - uLightDir[i].w) * uLightSpotScale[i], 0.0, 1.0);
  if (shadow != 0) att *= Shadowed(shadow, ProjectedPoint(i, N, sqrt(d2)), uShadowBias[i].z);
  AddLight(N, V, L, att, uLightColor[i].rgb, diffuse, highlight);
}
#endif

#define D1 (NUM_DIR_SOFT)
#define D2 (D1 + NUM_DIR_HARD)
#define D3 (NUM_DIR)
#define P1 (D3 + NUM_POINT_SOFT)
#define P2 (P1 + NUM_POINT_HARD)
#define P3 (D3 + NUM_POINT)
#define S1 (P3 + NUM_SPOT_SOFT)
#define S2 (S1 + NUM_SPOT_HARD)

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
#ifdef FOLDED
  diffuse += vGlow * clamp(dot(N, vGlowDirection.xyz) + vGlowDirection.w, 0.0, 1.0);
#endif
  vec3 highlight = vec3(0.0);
#if NUM_LIGHTS > 0
  vec3 V = toCamera / max(camDist, 1e-5);
  for (int i = 0; i < D1; ++i) DirLight(i, 2, N, V, diffuse, highlight);
  for (int i = D1; i < D2; ++i) DirLight(i, 1, N, V, diffuse, highlight);
  for (int i = D2; i < D3; ++i) DirLight(i, 0, N, V, diffuse, highlight);
  for (int i = D3; i < P1; ++i) PointLight(i, 2, N, V, diffuse, highlight);
  for (int i = P1; i < P2; ++i) PointLight(i, 1, N, V, diffuse, highlight);
  for (int i = P2; i < P3; ++i) PointLight(i, 0, N, V, diffuse, highlight);
  for (int i = P3; i < S1; ++i) SpotLight(i, 2, N, V, diffuse, highlight);
  for (int i = S1; i < S2; ++i) SpotLight(i, 1, N, V, diffuse, highlight);
  for (int i = S2; i < NUM_LIGHTS; ++i) SpotLight(i, 0, N, V, diffuse, highlight);
#endif
  vec3 lit = albedo * diffuse + highlight * vLayerSpecular.y;
  vec3 c = ToneMap(lit * uOutput.y) + vEmission * uOutput.z;
  c = mix(uFog.rgb * uOutput.z, c, exp(-uFog.w * camDist));
  c = ToSrgb(c);
#ifdef GAMMA
  c = pow(c, vec3(uOutput.x));
#endif
  fragColor = vec4(c, vColor.a * tex.a);
}
)";

// Depth only, for the shadow maps: the same vertex layout as the scene.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPos, 1.0)); }
)";

// Empty because the GL writes the depth interpolated from gl_Position by itself, and no colour
// output is declared. Leaving gl_FragDepth alone also lets the GL test depth before running the
// stage. It reads no texture or alpha, so whatever is drawn with it casts a solid shadow over its
// whole triangles, see-through texels included.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Takes vertices already placed in world space: there is no model matrix, so text with different
// placements can share one draw, but moving it means writing its vertices again. Locations 1 and 2
// hold texture coordinates and colour here, where the scene stages have normal and texture
// coordinates, so text needs a vertex layout of its own. The world position is passed on for the
// fog distance. The colour goes through as authored in sRGB and is made linear per pixel in
// kTextFragment, after interpolation.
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

// The atlas's red channel is the glyph's coverage, and multiplied by the vertex alpha it becomes
// the output alpha. Pixels below 0.01 are discarded, so the empty part of a glyph's quad writes
// neither colour nor depth. Fog is mixed in linear terms before encoding: density 0.05 at distance
// 20 gives exp(-1), about 0.37 of the text colour and 0.63 of the fog's. Exposure and tone curve
// are not applied, as text is unlit. The gamma power has no #ifdef here, so uOutput.x must be 1
// for no extra gamma. ToLinear and ToSrgb must match the scene's copies.
inline constexpr const char* kTextFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec3 uCameraPos;
uniform vec4 uFog;        // linear colour, density
uniform vec3 uOutput;     // 1 / gamma, exposure, brightness of unlit colours
out vec4 fragColor;
vec3 ToLinear(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}
void main() {
  float a = texture(uAtlas, vUV).r * vColor.a;
  if (a < 0.01) discard;
  float fog = exp(-uFog.w * length(uCameraPos - vWorldPos));
  vec3 c = mix(uFog.rgb, ToLinear(vColor.rgb), fog) * uOutput.z;
  c = pow(ToSrgb(c), vec3(uOutput.x));
  fragColor = vec4(c, a);
}
)";

}  // namespace engine::shaders
