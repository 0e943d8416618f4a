#pragma once

// The GL functions: through libepoxy on the desktop (OpenGL 3.3 core); in the browser WebGL2, whose OpenGL
// ES 3.0 calls emscripten links directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// ES 3 names the draw buffer of the default framebuffer by its index.
#ifndef GL_DRAW_BUFFER
#define GL_DRAW_BUFFER GL_DRAW_BUFFER0
#endif
#else
#include <epoxy/gl.h>
#endif

namespace engine::glsl {

// The version line the shaders are written with, and the one the context takes: the same language, given
// in the browser as GLSL ES 3.00 with the precision desktop GL has by default.
inline constexpr const char* DesktopVersionLine = "#version 330 core\n";
#ifdef __EMSCRIPTEN__
inline constexpr const char* ContextVersion = "#version 300 es";
inline constexpr const char* ContextVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* ContextVersion = "#version 330 core";
inline constexpr const char* ContextVersionLine = DesktopVersionLine;
#endif

} // namespace engine::glsl
