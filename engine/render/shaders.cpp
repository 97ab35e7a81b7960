/*
 * Keeps the passes' GLSL as string literals, with fog and sRGB functions pasted in through macros.
 * Surfaces, particles and lines write linear colour into the scene; the post shader tone-maps and
 * encodes it, and the overlay shaders encode their own colour because they draw afterwards.
 * Occlusion travels through three shaders: the first writes openness in red and view depth in
 * green, the blur weighs its taps by that depth, and the last makes a darkening factor. Uniform
 * names and attribute locations are a contract with the C++ passes that set them.
 */
#include "engine/render/shaders.h"

namespace lk::render::shaders {

// Pieces several shaders share, pasted into their sources.
#define LK_GLSL_FOG                                                                                      \
    "uniform vec4 uFogColor;\n"                                                                          \
    "uniform vec4 uFogParams;   // mode (0 off, 1 linear, 2 exponential), density, start, end\n"         \
    "// How much of a surface at `distance` shows through the fog, 0..1.\n"                              \
    "float FogVisibility(float distance) {\n"                                                            \
    "    float linear = clamp((uFogParams.w - distance) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, " \
    "1.0);\n"                                                                                            \
    "    float exponential = exp(-(uFogParams.y * distance) * (uFogParams.y * distance));\n"             \
    "    return uFogParams.x < 0.5 ? 1.0 : uFogParams.x < 1.5 ? linear : exponential;\n"                 \
    "}\n"
#define LK_GLSL_SRGB                                                                                  \
    "vec3 ToSrgb(vec3 c) {\n"                                                                         \
    "    c = clamp(c, 0.0, 1.0);\n"                                                                   \
    "    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));\n" \
    "}\n"

// The depth pass below must put every vertex exactly where this shader does.
const char* const kMeshVertex = R"(#version 330 core
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uObjectScale;
uniform vec3 uTiling;   // xy repeats, z > 0.5: texture coordinates in metres along the faces
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vec3 p = aPosition * uObjectScale;
    vec3 n = abs(aNormal);
    vec2 metres = (n.x >= n.y && n.x >= n.z) ? p.zy : (n.y >= n.z ? p.xz : p.xy);
    vUv = (uTiling.z > 0.5 ? metres : aUv) * uTiling.xy;
    gl_Position = uViewProjection * world;
}
)";

// No #version line: the surface pass puts it first with LK_LIGHTS (the draw's light slots),
// LK_SHADOWED_LIGHTS (the first slots, each of which looks its shadow up) and LK_SOFT_SHADOWS,
// one build for each count of lights and shadows a draw uses. llvmpipe runs both sides of every
// branch and gathers for every array index it cannot see, so the loops have fixed lengths and
// no branches; point and directional lights use a cone that lets every direction through.
const char* const kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uSpecular;        // strength, glossiness
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowAtlas;
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uLightPositionRange[8];   // range 0: a directional light, no falloff
uniform vec4 uLightColor[8];
uniform vec4 uLightDirection[8];       // where the light shines
uniform vec4 uLightSpot[8];            // cos of the outer half-angle, 1 / (cos inner - cos outer)
uniform vec4 uLightShadow[8];          // the first cube face's atlas tile: origin xy, size zw (uv)
uniform vec2 uShadowTexel;             // one atlas texel in atlas uv
out vec4 oColor;
)" LK_GLSL_FOG R"(

float SampleTile(vec4 tile, vec2 faceUv, float depth) {
    // Keep the filter footprint inside the tile so faces do not bleed into each other.
    vec2 margin = 1.5 * uShadowTexel / tile.zw;
    vec2 uv = tile.xy + clamp(faceUv, margin, 1.0 - margin) * tile.zw;
#ifdef LK_SOFT_SHADOWS
    vec2 o = 0.75 * uShadowTexel;
    return 0.25 * (texture(uShadowAtlas, vec3(uv - o, depth)) + texture(uShadowAtlas, vec3(uv + o, depth)) +
                   texture(uShadowAtlas, vec3(uv + vec2(o.x, -o.y), depth)) +
                   texture(uShadowAtlas, vec3(uv + vec2(-o.x, o.y), depth)));
#else
    return texture(uShadowAtlas, vec3(uv, depth));
#endif
}

// The face the direction leaves the cube through, and the point on it; the same axes as the
// table the CPU renders the faces with (view_math.cpp).
float CubeShadow(int i, vec3 d, float depth) {
    vec3 a = abs(d);
    bool xMajor = a.x >= a.y && a.x >= a.z;
    bool yMajor = !xMajor && a.y >= a.z;
    float major = xMajor ? a.x : yMajor ? a.y : a.z;
    float positive = (xMajor ? d.x : yMajor ? d.y : d.z) > 0.0 ? 1.0 : 0.0;
    float face = (xMajor ? 0.0 : yMajor ? 2.0 : 4.0) + 1.0 - positive;
    float sign = positive * 2.0 - 1.0;
    vec2 st = xMajor ? vec2(-sign * d.z, d.y) : yMajor ? vec2(d.x, -sign * d.z) : vec2(sign * d.x, d.y);
    vec4 tile = uLightShadow[i];
    tile.x += face * tile.z;
    return SampleTile(tile, st / major * 0.5 + 0.5, depth);
}

// Light reaching `world` from light i (window × inverse square × cone), and its direction.
float Falloff(int i, vec3 world, out vec3 l) {
    vec4 pr = uLightPositionRange[i];
    vec3 fromLight = world - pr.xyz;
    float d2 = dot(fromLight, fromLight);
    float x = min(d2 / max(pr.w * pr.w, 1e-8), 1.0);
    float window = 1.0 - x * x;
    bool local = pr.w > 0.0;
    l = local ? -fromLight * inversesqrt(max(d2, 1e-8)) : -uLightDirection[i].xyz;
    float cone = smoothstep(0.0, 1.0, (dot(-l, uLightDirection[i].xyz) - uLightSpot[i].x) * uLightSpot[i].y);
    return local ? window * window / (1.0 + d2) * cone : 1.0;
}

// The shadow lookup starts a little off the surface, more at grazing angles, against acne.
float ShadowDepth(int i, vec3 at, float ndl) {
    float range = uLightPositionRange[i].w;
    return length(at - uLightPositionRange[i].xyz) / range - (0.015 + 0.04 * (1.0 - ndl)) / range;
}

// Lambert diffuse and a normalised Blinn-Phong highlight.
void AddLight(int i, vec3 l, float attenuation, vec3 n, vec3 v, float shininess, inout vec3 diffuse,
              inout vec3 highlight) {
    float ndl = max(dot(n, l), 0.0);
    vec3 radiance = uLightColor[i].rgb * attenuation * ndl;
    diffuse += radiance;
    highlight += radiance * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * ((shininess + 8.0) / 25.0);
}

void main() {
    vec4 albedo = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
    vec3 toEye = uCameraPosition - vWorldPosition;
    float eyeDistance = length(toEye);
    vec3 v = toEye / max(eyeDistance, 1e-4);
    vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 highlight = vec3(0.0);
    float shininess = exp2(uSpecular.y * 10.0 + 1.0);
    vec3 shadowAt = vWorldPosition + n * 0.02;
    vec3 l;
    for (int k = 0; k < LK_SHADOWED_LIGHTS; ++k) {
        float a = Falloff(k, vWorldPosition, l);
        a *= CubeShadow(k, shadowAt - uLightPositionRange[k].xyz, ShadowDepth(k, shadowAt, max(dot(n, l), 0.0)));
        AddLight(k, l, a, n, v, shininess, diffuse, highlight);
    }
    for (int k = LK_SHADOWED_LIGHTS; k < LK_LIGHTS; ++k) {
        float a = Falloff(k, vWorldPosition, l);
        AddLight(k, l, a, n, v, shininess, diffuse, highlight);
    }
    vec3 color = albedo.rgb * diffuse + highlight * uSpecular.x + uEmission;
    oColor = vec4(mix(uFogColor.rgb, color, FogVisibility(eyeDistance)), albedo.a);
}
)";

// Depth only: the opaque surfaces' depth before they are shaded, so each pixel is shaded once.
const char* const kDepthVertex = R"(#version 330 core
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Writes nothing, so the depth buffer gets the rasterised depth of gl_Position. Setting
// gl_FragDepth here, as the shadow shader does, would break the match with the depths the mesh
// shader is tested against. A colour output that a shader leaves unset is undefined, so a pass
// using this one needs colour writes masked or no colour attachment.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Shadow maps hold the distance from the light over its range, the same for every face and
// for spot lights, so one comparison serves both.
const char* const kShadowFragment = R"(#version 330 core
in vec3 vWorldPosition;
uniform vec4 uLightPositionRange;
void main() {
    gl_FragDepth = length(vWorldPosition - uLightPositionRange.xyz) / uLightPositionRange.w;
}
)";

// Needs a draw of three vertices and no attributes, as the corners come from the bits of
// gl_VertexID: 0, 1 and 2 give (0,0), (2,0) and (0,2), which the last line maps to (-1,-1), (3,-1)
// and (-1,3). The part inside the clip range is exactly the viewport, and there vUv runs from 0 to
// 1. The depth is 0.5 under the default range, so a depth test left on could reject pixels.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Hemisphere samples around the normal rebuilt from depth, on a spiral that covers the hemisphere
// for any sample count, turned by a 4×4 pattern of angles that the blur below removes exactly.
const char* const kAoFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec4 uProjection;   // P[0][0], P[1][1], P[2][2], P[3][2] of the camera's projection
uniform int uSamples;
uniform float uRadius;
out vec4 oAo;

vec3 ViewPosition(vec2 uv) {
    float ndcZ = texture(uDepth, uv).r * 2.0 - 1.0;
    float z = uProjection.w / (ndcZ - uProjection.z);
    vec2 ndc = uv * 2.0 - 1.0;
    return vec3(ndc.x * z / uProjection.x, ndc.y * z / uProjection.y, z);
}

void main() {
    float raw = texture(uDepth, vUv).r;
    vec3 p = ViewPosition(vUv);
    if (raw >= 1.0) { oAo = vec4(1.0, p.z, 0.0, 0.0); return; }
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float turn = float(cell.x * 4 + cell.y) * (6.2831853 / 16.0);
    vec3 helper = abs(n.z) < 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 t = normalize(cross(helper, n));
    vec3 b = cross(n, t);
    float occlusion = 0.0;
    // The spiral turns by the golden angle each sample: a rotation applied step by step, so the
    // loop needs no trigonometry.
    vec2 around = vec2(cos(turn), sin(turn));
    const vec2 step = vec2(-0.7373688, 0.6754903);   // cos and sin of 2.3999632
    for (int i = 0; i < uSamples; ++i) {
        float k = (float(i) + 0.5) / float(uSamples);
        float cosElevation = 1.0 - k;                 // even over the hemisphere
        float sinElevation = sqrt(1.0 - cosElevation * cosElevation);
        float reach = mix(0.2, 1.0, fract(float(i) * 0.618034 + 0.3));
        vec3 dir = (t * around.x + b * around.y) * sinElevation + n * cosElevation;
        around = vec2(around.x * step.x - around.y * step.y, around.x * step.y + around.y * step.x);
        vec3 s = p + dir * (uRadius * reach);
        vec2 suv = vec2(s.x * uProjection.x / s.z, s.y * uProjection.y / s.z) * 0.5 + 0.5;
        float sceneZ = uProjection.w / (texture(uDepth, suv).r * 2.0 - 1.0 - uProjection.z);
        // Occluders much nearer than the radius are something in front, not a crease: fade them
        // out, so objects do not cast dark halos on the wall behind them.
        float range = 1.0 - smoothstep(0.5 * uRadius, 1.5 * uRadius, p.z - sceneZ);
        occlusion += (sceneZ <= s.z - 0.01 * p.z ? 1.0 : 0.0) * range;
    }
    oAo = vec4(clamp(1.0 - 1.6 * occlusion / float(uSamples), 0.0, 1.0), p.z, 0.0, 0.0);
}
)";

// Four filtered taps, each the mean of a 2×2 block, cover the 4×4 block around the pixel: every
// rotation of the pattern once. A tap across a depth edge (its mean depth far from the centre's)
// counts less, so occlusion does not bleed from one object onto another.
const char* const kAoBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAo;   // occlusion, view depth
uniform vec2 uTexel;     // one texel of uAo
out vec4 oAo;
void main() {
    float centre = texture(uAo, vUv).g;
    float sum = 0.0, weight = 0.0;
    for (int k = 0; k < 4; ++k) {
        // Between texels -2 and -1 or 0 and 1 on each axis: -1.5 or +0.5 texels from the centre.
        vec2 offset = vec2(k & 1, k >> 1) * 2.0 - 1.5;
        vec2 tap = texture(uAo, vUv + offset * uTexel).rg;
        float w = max(0.0, 1.0 - abs(tap.g - centre) / (0.05 + 0.03 * centre));
        sum += tap.r * w;
        weight += w;
    }
    oAo = vec4(weight > 0.0 ? sum / weight : texture(uAo, vUv).r);
}
)";

// Does not read the scene: it outputs a grey factor, which darkens the picture only when the blend
// state multiplies it into the target. An intensity of 0 changes nothing, 1 applies the blurred
// value in full, and 0.5 turns an openness of 0.6 into 0.8. Intensity belongs in 0..1, because mix
// extrapolates above that: 1.5 with an openness of 0.2 gives 1 - 0.8 × 1.5 = -0.2. Alpha is 1 so
// that a multiply leaves the target's alpha alone.
const char* const kAoApplyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAo;
uniform float uIntensity;
out vec4 oColor;
void main() {
    oColor = vec4(vec3(mix(1.0, texture(uAo, vUv).r, uIntensity)), 1.0);
}
)";

// The order matters: exposure and vignette scale linear light, the curve then squeezes it into
// 0..1, and only its result is encoded. A scene value of 1 in the centre at exposure 1 becomes
// 2.54 / 3.16 ≈ 0.804, then about 0.908 in sRGB. In a corner the weighted distance is length(0.5,
// 0.4) ≈ 0.64 and smoothstep gives about 0.90, so a vignette of 0.5 removes some 45% of the light.
// The dither comes after encoding because the encoded value is the one rounded to 8 bits.
const char* const kPostFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposureScale;
uniform float uVignette;
out vec4 oColor;

vec3 Tonemap(vec3 x) {   // a filmic curve: soft shoulder for lamps, deep toe for the dark
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);
}
)" LK_GLSL_SRGB R"(
float Noise(vec2 p) { return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715)))); }

void main() {
    vec3 c = texture(uScene, vUv).rgb * uExposureScale;
    vec2 fromCentre = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.2, 0.75, length(fromCentre * vec2(1.0, 0.8)));
    vec3 s = ToSrgb(Tonemap(c));
    // Dither by a fraction of a step so dark gradients do not band; the same every frame, so a
    // still scene gives the same pixels.
    s += (Noise(gl_FragCoord.xy) - 0.5) / 255.0;
    oColor = vec4(s, 1.0);
}
)";

// Expects a four-vertex triangle strip for each particle, with the attributes shared by its
// corners: the two low bits of gl_VertexID give (-1,-1), (1,-1), (-1,1) and (1,1). The offset is
// halved, so w is the full edge length: a size of 2 reaches 1 unit each way, provided uCameraRight
// and uCameraUp have unit length. The position uses the turned corner but vCorner keeps the
// unturned one, so a pattern computed from it rotates with the quad.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aRotationSeed;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vSeed;
out vec3 vWorldPosition;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    float c = cos(aRotationSeed.x), s = sin(aRotationSeed.x);
    vec2 r = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    vec3 world = aPositionSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * aPositionSize.w * 0.5;
    vCorner = corner;
    vColor = aColor;
    vSeed = aRotationSeed.y;
    vWorldPosition = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog differs by blend mode. An additive particle fades towards black, since adding the fog colour
// would brighten what is behind it: at visibility 0.25 it adds a quarter of its light. That colour
// is already multiplied by shape and alpha, so it needs a one-plus-one blend. A blended particle
// keeps its opacity and mixes its colour towards the fog, leaving alpha to the blend state. Sparks
// fall off faster than flames: half-way out, 0.5³ = 0.125 against 0.5^1.6 ≈ 0.33. The seed shifts
// the noise so puffs differ.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vSeed;
in vec3 vWorldPosition;
uniform int uLook;         // 0 flame, 1 spark, 2 puff
uniform int uAdditive;
uniform vec3 uCameraPosition;
out vec4 oColor;
)" LK_GLSL_FOG R"(
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    float r = length(vCorner);
    if (r >= 1.0) discard;
    float shape;
    vec3 color = vColor.rgb;
    if (uLook == 1) {
        shape = pow(1.0 - r, 3.0);
    } else if (uLook == 0) {
        shape = pow(1.0 - r, 1.6);
        color *= mix(1.0, 2.2, pow(1.0 - r, 3.0));   // a hotter core
    } else {
        float n = Noise(vCorner * 2.5 + vSeed * 17.0) * 0.6 + Noise(vCorner * 5.0 - vSeed * 9.0) * 0.4;
        shape = smoothstep(1.0, 0.2, r) * (0.45 + 0.55 * n);
    }
    float visible = FogVisibility(length(uCameraPosition - vWorldPosition));
    if (uAdditive == 1) {
        oColor = vec4(color * shape * vColor.a * visible, 1.0);
    } else {
        oColor = vec4(mix(uFogColor.rgb, color, visible), shape * vColor.a);
    }
}
)";

// Points are already in world space, so the view-projection is the only transform and there is no
// model matrix to set. Colour belongs to each vertex and is interpolated, so ends of different
// colour give a gradient along the line.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Applies no light or fog, so a line keeps its strength at any distance. The value is still linear
// scene colour: the post pass runs later, so exposure, vignette and the tone curve change what
// appears on screen, and a line of 1.0 at exposure 1 does not come out as full white. Alpha
// matters only while blending is on.
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Overlay quads come in screen pixels (bottom-left origin) and linear colours; the target already
// holds sRGB, so the colour is encoded before it multiplies the texel.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
)" LK_GLSL_SRGB R"(
void main() {
    vUv = aUv;
    vColor = vec4(ToSrgb(aColor.rgb), aColor.a);
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace lk::render::shaders
