#pragma once

// GLSL 3.30 sources of the GL backend's programs.
#include <string>

namespace engine::glsl {

// How far from the camera the ground's fine and middle detail layers have faded out completely (world units).
inline constexpr float GroundFineEnd = 260.0f;
inline constexpr float GroundMidEnd = 1800.0f;
// How far from the camera the water's ripples have faded out completely.
inline constexpr float WaterRippleEnd = 1800.0f;

// The shadings the lit program is built in, one program each. Ground beyond the middle detail's fade is
// GroundBroad, lit per pixel (lit per vertex, steep far ridges came out visibly softer). Ground that reaches
// across a fade is drawn in bands of distance, each with the shading its detail needs.
// WaterCalm is water beyond its ripples' fade: still mirrored and glinting, without the ripples' reads.
enum class MeshShading { Plain, Water, GroundBroad, GroundMid, GroundFull, WaterCalm, Count };

// Linear distance fog shared by the lit and effect programs.
#define VOLANTIS_GLSL_FOG                                                                                    \
    "uniform bool uFog;\n"                                                                                   \
    "uniform vec3 uFogColor;\n"                                                                              \
    "uniform float uFogStart;\n"                                                                             \
    "uniform float uFogEnd;\n"                                                                               \
    "float fogAmount(float distance) {\n"                                                                    \
    "    if (!uFog) return 0.0;\n"                                                                           \
    "    return clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);\n"                 \
    "}\n"

// The lit surface's vertex program.
inline constexpr const char* meshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
// The distances from the camera this draw keeps (the renderer turns the clip planes on only when it draws a
// mesh in bands, each with its own shading).
uniform vec2 uClipRange;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifndef GL_ES // WebGL2 has no clip planes: the browser draws each mesh in one band
out float gl_ClipDistance[2];
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
    float fromEye = length(uCameraPosition - vWorld);
#ifndef GL_ES
    gl_ClipDistance[0] = fromEye - uClipRange.x;
    gl_ClipDistance[1] = uClipRange.y - fromEye;
#endif
}
)";

// The lit surface's fragment program, built once per shading (see meshShadingDefines): SURFACE 0 plain, 1
// ground, 2 water; for ground, GROUND_DETAIL 0..2 says how many of the finer detail layers it keeps (the
// broad one always shows). A finer layer fades out completely by GROUND_MID_END / GROUND_FINE_END, so ground
// wholly beyond that distance looks the same without it. One program per shading rather than a branch on a
// uniform: the software rasteriser runs both sides of a branch for every pixel.
//
// The detail texture (see GlRenderBackend): three channels of smooth tiling noise, fine to broad, about
// 0..1, sampled at several scales for ground detail, ripples and clouds.
inline constexpr const char* meshFragmentBody = VOLANTIS_GLSL_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uHasNormals;
uniform vec3 uToLight;    // unit, from the surface towards the light
uniform vec3 uLightColor; // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uRipple; // how far the ripples have drifted, world units
uniform sampler2D uDetail;
out vec4 fragColor;

// Tilts the normal as a height field of `height` (world units) over the surface would, from the screen-space
// derivatives of the position and the height.
vec3 bumped(vec3 n, float height) {
    vec3 dpdx = dFdx(vWorld), dpdy = dFdy(vWorld);
    float dhx = dFdx(height), dhy = dFdy(height);
    vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    if (abs(det) < 1e-8) return n;
    vec3 grad = sign(det) * (dhx * r1 + dhy * r2);
    return normalize(abs(det) * n - grad);
}

void main() {
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    vec3 n = uHasNormals ? vNormal : cross(dFdx(vWorld), dFdy(vWorld));
    // Meshes without normals are shaded flat, facing whichever way the viewer sees them.
    if (!uHasNormals && dot(n, toEye) < 0.0) n = -n;
    n = length(n) > 1e-8 ? normalize(n) : normalize(toEye);
    vec4 albedo = vColor * uColor;
    vec3 lit;
#if SURFACE == 2
    // Water: two drifting ripple layers, the sky mirrored more at grazing angles, and the sun's glint.
#if WATER_RIPPLES
    vec2 p = vWorld.xz;
    float near = 1.0 - smoothstep(150.0, WATER_RIPPLE_END, distance);
    float ripple = texture(uDetail, (p + uRipple) / 160.0).r * 0.65 +
                   texture(uDetail, (p - 1.7 * uRipple) / 61.0).g * 0.35;
    n = bumped(vec3(0.0, 1.0, 0.0), ripple * 3.0 * near);
#else
    n = vec3(0.0, 1.0, 0.0);
#endif
    vec3 v = toEye / max(distance, 1e-4);
    float facing = max(dot(n, v), 0.0);
    float grazing = (1.0 - facing) * (1.0 - facing);
    float fresnel = 0.15 + 0.85 * grazing * grazing;
    vec3 mirrored = reflect(-v, n);
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(mirrored.y * 1.5, 0.0, 1.0));
    vec3 body = albedo.rgb * (uAmbient + uLightColor * (0.35 + 0.5 * max(dot(n, uToLight), 0.0)));
    float toSun = max(dot(mirrored, uToLight), 0.0);
    float s2 = toSun * toSun, s4 = s2 * s2, s16 = s4 * s4 * s4 * s4;
    float glint = smoothstep(0.994, 0.9995, toSun) * 3.0 + s16 * 0.12;
    lit = mix(body, sky, fresnel * 0.8) + uLightColor * glint;
#else
    float relief = 1.0;
#if SURFACE == 1
    // Ground: speckle and bumps at three sizes, each fading before it would shimmer.
    vec2 p = vWorld.xz;
    float detail = 0.0, height = 0.0;
#if GROUND_DETAIL >= 2
    float fine = 1.0 - smoothstep(40.0, GROUND_FINE_END, distance);
    float d1 = texture(uDetail, p / 28.0).r - 0.5;
    detail += d1 * fine * 0.45;
    height += d1 * fine * 0.5;
#endif
#if GROUND_DETAIL >= 1
    float mid = 1.0 - smoothstep(250.0, GROUND_MID_END, distance);
    float d2 = texture(uDetail, p / 150.0).g - 0.5;
    detail += d2 * mid * 0.8;
    height += d2 * mid * 1.6;
#endif
    float d3 = texture(uDetail, p / 1100.0).b - 0.5;
    detail += d3 * 0.9;
    albedo.rgb *= 1.0 + 0.42 * detail;
#if GROUND_DETAIL >= 1
    n = bumped(n, height);
#endif
    // Hollows and the undersides of slopes get less of the open sky.
    relief = 0.8 + 0.2 * n.y;
#endif
    lit = albedo.rgb * (uAmbient * relief + uLightColor * max(dot(n, uToLight), 0.0));
#endif
    fragColor = vec4(mix(lit, uFogColor, fogAmount(distance)), albedo.a);
}
)";

// One triangle over the whole screen at the far plane, drawn after the opaque geometry so only the pixels
// nothing covers run it; the fragment's view direction picks the colour by its elevation.
inline constexpr const char* skyVertex = R"(#version 330 core
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalfFov; // horizontal, vertical
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uForward + p.x * uTanHalfFov.x * uRight + p.y * uTanHalfFov.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* skyFragment = "#version 330 core\n"
                                           R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec3 uToLight;
uniform vec3 uSunColor;
uniform float uSunGlow;
uniform float uCloudCover;
uniform vec3 uCloudColor;
uniform float uCloudAltitude;
uniform float uCloudScale;
uniform vec2 uCloudOffset; // camera position plus the wind's drift, world units
uniform sampler2D uDetail;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float elevation = d.y;
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(elevation, 0.0, 1.0));
    float sun = max(dot(d, uToLight), 0.0);
    // Powers by multiplication: the software rasteriser's pow costs more than the whole gradient.
    float sun2 = sun * sun, sun4 = sun2 * sun2, sun10 = sun4 * sun4 * sun2;
    sky += uSunColor * uSunGlow * (smoothstep(0.9986, 0.9994, sun) * 3.0 + sun10 * 0.3);
    if (uCloudCover > 0.0 && elevation > 0.0) {
        // A ceiling of cloud: where the view ray meets it, a few octaves of noise thresholded by the cover.
        vec2 p = (d.xz / max(elevation, 0.04) * uCloudAltitude + uCloudOffset) / uCloudScale;
        float c = texture(uDetail, p * 0.11).b * 0.62 + texture(uDetail, p * 0.37 + 0.3).g * 0.38;
        float edge = 1.0 - uCloudCover;
        float cover = smoothstep(edge * 0.9, edge * 0.9 + 0.22, c) * smoothstep(0.0, 0.16, elevation);
        // Thick cores are shaded grey underneath; the side towards the sun shines.
        float core = smoothstep(edge, edge + 0.35, c);
        vec3 cloud = mix(uCloudColor, uCloudColor * vec3(0.8, 0.84, 0.9), core * 0.7) +
                     uSunColor * uSunGlow * sun4 * sun2 * 0.35;
        sky = mix(sky, cloud, cover * 0.92);
    }
    // The far ground fades into fog; the sky meets it at the horizon without a seam.
    if (uFog) sky = mix(uFogColor, sky, smoothstep(-0.01, 0.14, elevation));
    fragColor = vec4(sky, 1.0);
}
)";

// Particles and ribbons: unlit coloured geometry built on the CPU, already facing the camera.
inline constexpr const char* effectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vCorner;
out float vDistance;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* effectFragment = "#version 330 core\n" VOLANTIS_GLSL_FOG R"(
in vec4 vColor;
in vec2 vCorner;
in float vDistance;
uniform bool uAdditive;
out vec4 fragColor;
void main() {
    // Particles fade out towards their rim, so a square billboard reads as a soft round puff.
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner)));
    float fog = fogAmount(vDistance);
    vec3 rgb = vColor.rgb;
    if (uAdditive) alpha *= 1.0 - fog;
    else rgb = mix(rgb, uFogColor, fog);
    fragColor = vec4(rgb, alpha);
}
)";

#undef VOLANTIS_GLSL_FOG

// The defines that pick one shading out of the lit programs' sources.
inline std::string meshDefines(MeshShading shading) {
    int surface = 0, detail = 0, ripples = 1;
    switch (shading) {
    case MeshShading::Plain:
    case MeshShading::Count: break;
    case MeshShading::Water: surface = 2; break;
    case MeshShading::GroundBroad: surface = 1; break;
    case MeshShading::GroundMid: surface = 1, detail = 1; break;
    case MeshShading::GroundFull: surface = 1, detail = 2; break;
    case MeshShading::WaterCalm: surface = 2, ripples = 0; break;
    }
    return "#version 330 core\n#define SURFACE " + std::to_string(surface) + "\n#define GROUND_DETAIL " +
           std::to_string(detail) + "\n#define WATER_RIPPLES " + std::to_string(ripples) +
           "\n#define WATER_RIPPLE_END " + std::to_string(WaterRippleEnd) + "\n#define GROUND_FINE_END " +
           std::to_string(GroundFineEnd) + "\n#define GROUND_MID_END " + std::to_string(GroundMidEnd) + "\n";
}

// The lit programs' sources for one shading.
inline std::string meshVertex(MeshShading shading) { return meshDefines(shading) + meshVertexBody; }
inline std::string meshFragment(MeshShading shading) { return meshDefines(shading) + meshFragmentBody; }

} // namespace engine::glsl
