#pragma once

// GLSL 3.30 sources of the GL backend's programs.
namespace engine::glsl {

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

inline constexpr const char* meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* meshFragment = "#version 330 core\n" VOLANTIS_GLSL_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uHasNormals;
uniform vec3 uToLight;    // unit, from the surface towards the light
uniform vec3 uLightColor; // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 toEye = uCameraPosition - vWorld;
    vec3 n = uHasNormals ? vNormal : cross(dFdx(vWorld), dFdy(vWorld));
    // Meshes without normals are shaded flat, facing whichever way the viewer sees them.
    if (!uHasNormals && dot(n, toEye) < 0.0) n = -n;
    n = length(n) > 1e-8 ? normalize(n) : normalize(toEye);
    vec4 albedo = vColor * uColor;
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0));
    fragColor = vec4(mix(lit, uFogColor, fogAmount(length(toEye))), albedo.a);
}
)";

// One triangle over the whole screen; the fragment's view direction picks the colour by its elevation.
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

inline constexpr const char* skyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    float elevation = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, elevation), 1.0);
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

} // namespace engine::glsl
