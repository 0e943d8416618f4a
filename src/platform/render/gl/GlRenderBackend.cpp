/*
 * Turns the render system's calls into OpenGL draws, holding work back so that it can be sorted
 * and merged. Opaque meshes are culled, uploaded and queued; while a sky is pending, the first
 * blended draw or endCamera draws that queue and then the sky behind it. Particles and ribbons
 * gather as triangles in one list, drawn when the blend mode changes, a blended mesh comes or the
 * camera ends. Cameras draw to the window or to a smaller offscreen target that endScene stretches
 * over it. The methods share GL state, and each puts back the blending, culling and depth writes
 * it changed.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaders.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>

namespace engine {

// init and warmUp walk the shadings by number, so their values must run from 0 without gaps and
// Count must stay last.
constexpr std::size_t MeshShadings = static_cast<std::size_t>(glsl::MeshShading::Count);

// Uniform locations are looked up once in init, so drawing does not search by name. A location
// belongs to the program it came from, which is why each shading carries a full set; one that a
// shading does not use is -1, so shared code can set them without asking.
struct GlRenderBackend::Programs {
    // The lit program in each shading, with its uniforms.
    struct Mesh {
        GlProgram program;
        int model, normalMatrix, viewProjection, color, hasNormals, toLight, lightColor, ambient, camera;
        int fog, fogColor, fogStart, fogEnd;
        int skyTop, skyHorizon, ripple, detail, clipRange;
    };
    std::array<Mesh, MeshShadings> mesh{};
    GlProgram sky, effect;
    // init fills this struct and the next one with positional lists, so the order of the fields
    // must match the order of the uniform() calls there. They are all ints: a swapped pair would
    // still compile and send values to the wrong uniforms.
    struct {
        int right, up, forward, tanHalfFov, top, horizon;
        int fog, fogColor, toLight, sunColor, sunGlow, cloudCover, cloudColor, cloudAltitude, cloudScale,
            cloudOffset, detail;
    } s{};
    struct {
        int viewProjection, camera, additive, fog, fogColor, fogStart, fogEnd;
    } e{};
};

namespace {

constexpr int MeshFloatsPerVertex = 10; // position 3, normal 3, colour 4
// Plain opaque meshes of at most this many vertices are put in place on the CPU and drawn together.
constexpr std::size_t SmallMeshVertices = 300;

// The inverse transpose of the model's upper 3x3, column-major: normals stay perpendicular under
// non-uniform scale.
std::array<float, 9> normalMatrix(const Matrix4& model) {
    auto a = [&](int r, int c) { return model.at(r, c); };
    // Cofactors divided by the determinant already form the inverse transpose, so nothing is
    // transposed afterwards. A scale of (2, 1, 1) has the diagonal cofactors (1, 2, 2) and the
    // determinant 2, which gives (0.5, 1, 1).
    std::array<float, 9> cof{};
    auto set = [&](int r, int c, float v) { cof[static_cast<std::size_t>(c * 3 + r)] = v; };
    set(0, 0, a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1));
    set(0, 1, a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2));
    set(0, 2, a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    set(1, 0, a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2));
    set(1, 1, a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0));
    set(1, 2, a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1));
    set(2, 0, a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1));
    set(2, 1, a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2));
    set(2, 2, a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0));
    // Expansion along the first row: in column-major order its cofactors sit at 0, 3 and 6.
    const float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
    // A model flattened along an axis has no inverse; the identity keeps the normals finite. A
    // uniform scale below 0.0001 lands here too, as its cube is under the limit.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (float& v : cof) v /= det;
    return cof;
}

// The lattices of detailNoise have 4 to 128 cells across, and each of these counts divides 256.
constexpr int DetailSize = 256;

// Three channels of smooth noise that tile across `size` pixels: fine (red), medium (green) and broad (blue)
// octaves of value noise on lattices that divide the size, stretched to fill 0..255. Fixed, so every frame
// and every run look the same.
std::vector<std::uint8_t> detailNoise(int size) {
    // Hashes a lattice point and a seed to a fixed value from 0 to 1, taken from the low 16 bits.
    // The arithmetic is unsigned 32-bit, where overflow wraps in a defined way, so the numbers do
    // not depend on the machine.
    auto lattice = [](std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
        std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    };
    // Blends the four lattice values around the point with smoothstep weights, whose slope is zero
    // at the lattice lines, so no creases show there. The indices wrap by the period: with 16
    // cells, the point after 15 is point 0 again, which makes opposite edges of the texture meet.
    auto valueNoise = [&](float x, float y, int period, std::uint32_t seed) {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const float ux = fx * fx * (3.0f - 2.0f * fx), uy = fy * fy * (3.0f - 2.0f * fy);
        auto at = [&](int i, int k) {
            return lattice(static_cast<std::uint32_t>(((i % period) + period) % period),
                           static_cast<std::uint32_t>(((k % period) + period) % period), seed);
        };
        const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ux;
        const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ux;
        return a + (b - a) * uy;
    };
    const int base[3] = {16, 8, 4}; // lattice cells across the texture for each channel's broadest octave
    std::vector<float> channels[3];
    for (int c = 0; c < 3; ++c) {
        std::vector<float>& v = channels[c];
        v.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
                // Each octave has twice the cells and half the weight of the one before. Red uses
                // 16, 32, 64 and 128 cells with weights 1, 0.5, 0.25 and 0.125, and the sum is
                // divided by their total, 1.875. The seed differs for each octave of each channel,
                // so no two share a pattern.
                for (int o = 0, period = base[c]; o < 4; ++o, period *= 2, amplitude *= 0.5f) {
                    const float scale = static_cast<float>(period) / static_cast<float>(size);
                    sum +=
                        amplitude * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale,
                                               period, static_cast<std::uint32_t>(c * 7 + o + 1));
                    total += amplitude;
                }
                v[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                  static_cast<std::size_t>(x)] = sum / total;
            }
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        // The lower limit on the span keeps a channel of one flat value from dividing by zero.
        const float low = *lo, span = std::max(1e-6f, *hi - *lo);
        for (float& f : v) f = (f - low) / span;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(channels[c][i] * 255.0f));
    return rgba;
}

// Writes to the program in use, so the caller must have called use() on the one these locations
// belong to.
void setFog(int on, int color, int start, int end, const SceneLighting& l) {
    glUniform1i(on, l.fog ? 1 : 0);
    glUniform3f(color, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    glUniform1f(start, l.fogStart);
    glUniform1f(end, l.fogEnd);
}

} // namespace

// Gives null when init fails, after init has logged the reason. The half-made object is then
// destroyed, so the destructor has to cope with objects that were not created yet.
std::unique_ptr<GlRenderBackend> GlRenderBackend::create() {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->init()) return nullptr;
    return backend;
}

// Builds the programs as a chain: the first failure stops it and leaves the later ids at 0, so the
// single test of the effect program covers them all and error still names the one that failed. The
// texture and buffers follow, and warmUp comes last because it draws with everything made before
// it.
bool GlRenderBackend::init() {
    programs_ = std::make_unique<Programs>();
    Programs& p = *programs_;
    std::string error;
    bool built = true;
    for (std::size_t i = 0; i < MeshShadings && built; ++i) {
        const std::string vertex = glsl::meshVertex(static_cast<glsl::MeshShading>(i));
        const std::string fragment = glsl::meshFragment(static_cast<glsl::MeshShading>(i));
        Programs::Mesh& m = p.mesh[i];
        m.program = GlProgram("mesh", vertex.c_str(), fragment.c_str(), error);
        built = m.program.id() != 0;
        const GlProgram& mp = m.program;
        m.model = mp.uniform("uModel");
        m.normalMatrix = mp.uniform("uNormalMatrix");
        m.viewProjection = mp.uniform("uViewProjection");
        m.color = mp.uniform("uColor");
        m.hasNormals = mp.uniform("uHasNormals");
        m.toLight = mp.uniform("uToLight");
        m.lightColor = mp.uniform("uLightColor");
        m.ambient = mp.uniform("uAmbient");
        m.camera = mp.uniform("uCameraPosition");
        m.fog = mp.uniform("uFog");
        m.fogColor = mp.uniform("uFogColor");
        m.fogStart = mp.uniform("uFogStart");
        m.fogEnd = mp.uniform("uFogEnd");
        m.skyTop = mp.uniform("uSkyTop");
        m.skyHorizon = mp.uniform("uSkyHorizon");
        m.ripple = mp.uniform("uRipple");
        m.detail = mp.uniform("uDetail");
        m.clipRange = mp.uniform("uClipRange");
    }
    if (built) p.sky = GlProgram("sky", glsl::skyVertex, glsl::skyFragment, error);
    if (p.sky.id()) p.effect = GlProgram("effect", glsl::effectVertex, glsl::effectFragment, error);
    if (!p.effect.id()) {
        Log::line("GlRenderBackend: cannot build the " + error);
        return false;
    }
    const GlProgram& sp = p.sky;
    p.s = {sp.uniform("uRight"),      sp.uniform("uUp"),
           sp.uniform("uForward"),    sp.uniform("uTanHalfFov"),
           sp.uniform("uSkyTop"),     sp.uniform("uSkyHorizon"),
           sp.uniform("uFog"),        sp.uniform("uFogColor"),
           sp.uniform("uToLight"),    sp.uniform("uSunColor"),
           sp.uniform("uSunGlow"),    sp.uniform("uCloudCover"),
           sp.uniform("uCloudColor"), sp.uniform("uCloudAltitude"),
           sp.uniform("uCloudScale"), sp.uniform("uCloudOffset"),
           sp.uniform("uDetail")};
    const GlProgram& ep = p.effect;
    p.e = {ep.uniform("uViewProjection"), ep.uniform("uCameraPosition"),
           ep.uniform("uAdditive"),       ep.uniform("uFog"),
           ep.uniform("uFogColor"),       ep.uniform("uFogStart"),
           ep.uniform("uFogEnd")};

    makeDetailTexture();
    for (const Programs::Mesh& m : p.mesh) {
        // A sampler's texture unit is stored in the program, so setting it once is enough;
        // bindDetailTexture puts the texture on that same unit 0.
        m.program.use();
        glUniform1i(m.detail, 0);
    }
    p.sky.use();
    glUniform1i(p.s.detail, 0);
    glUseProgram(0);

    // The sky has no vertex attributes, but a core profile still demands a bound vertex array for
    // a draw.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    // Attributes 0, 1 and 2 are position, colour and corner coordinates. Each pointer names only
    // the first float of its group, so the members of a group must stay next to each other in
    // EffectVertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, u)));
    glBindVertexArray(0);
    warmUp();
    return true;
}

// Runs one whole frame through the usual methods. It calls submit directly, because drawMesh would
// cull or queue the mesh and pick the shading from its surface.
void GlRenderBackend::warmUp() {
    // A software driver builds the machine code for a program in each state (blending, depth writes, clip
    // planes) the first time it draws with it, which stalls that frame: every program is drawn here once in
    // every state a frame uses, with triangles that cover no pixel.
    auto speck = std::make_shared<Mesh>();
    speck->name = "warm-up";
    speck->positions.assign(3, Vector3(0.0f, 0.0f, 1.0f));
    speck->normals.assign(3, Vector3::up());
    speck->colors.assign(3, Color::white());
    speck->indices = {0, 1, 2};
    const GpuMesh* gpu = upload(speck);
    CameraView view;
    view.viewProjection = Matrix4::perspective(60.0f, 1.0f, 0.3f, 6000.0f);
    SceneLighting lighting;
    lighting.fog = true;
    lighting.cloudCover = 0.5f;
    beginFrame(1, 1);
    beginCamera(view, lighting);
    for (std::size_t i = 0; i < MeshShadings; ++i)
        for (const bool blended : {false, true})
            for (const bool clipped : {false, true}) {
                const float a = blended ? 0.5f : 1.0f;
                if (blended) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
                // Finite ends make submit switch the clip distances on; infinite ends leave them
                // off.
                submit({speck, gpu, static_cast<glsl::MeshShading>(i), Matrix4(), Color(1, 1, 1, a), 0, 0.0f,
                        clipped ? 0.0f : -std::numeric_limits<float>::infinity(),
                        clipped ? 1.0f : std::numeric_limits<float>::infinity()});
                glDisable(GL_BLEND);
            }
    drawSky();
    const BillboardVertex puff{Vector3(0.0f, 0.0f, 1.0f), 0.0f, Color::white()};
    // The blend mode goes from normal to additive and back to normal with the ribbon. beginEffects
    // flushes at each change, so both modes are really drawn.
    drawParticles({std::span<const BillboardVertex>(&puff, 1), false});
    drawParticles({std::span<const BillboardVertex>(&puff, 1), true});
    const RibbonPoint still{Vector3(0.0f, 0.0f, 1.0f), 0.0f, Color::white()};
    const RibbonPoint ribbon[] = {still, still};
    drawRibbon(RibbonKind::Trail, ribbon);
    endCamera();
    endFrame();
    glFinish();
    // Nothing of it counts as a frame.
    lastStats_ = {};
    // Until a real frame has ended, both read-back methods answer false because of this flag.
    frameDrawn_ = false;
    // The speck's buffers go at the end of the first frame, with the meshes that died.
}

// The context must still be current here, and also after this body, when the member programs_
// deletes its GL programs.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (batchVao_) {
        glDeleteVertexArrays(1, &batchVao_);
        glDeleteBuffers(1, &batchVbo_);
        glDeleteBuffers(1, &batchIbo_);
    }
    // Both buffers are generated by one call, so the first name stands for the pair; the offscreen
    // objects below are likewise made together.
    if (readBuffers_[0]) glDeleteBuffers(2, readBuffers_);
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteRenderbuffers(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
    }
    if (detailTexture_) glDeleteTextures(1, &detailTexture_);
}

void GlRenderBackend::makeDetailTexture() {
    const std::vector<std::uint8_t> rgba = detailNoise(DetailSize);
    glGenTextures(1, &detailTexture_);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    // Unpack settings belong to the context, not the texture, and other drawing code can have
    // changed them. Values of 1 and 0 describe the tightly packed rows of the noise.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, DetailSize, DetailSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filters within the nearest mip level only, which takes four texels a sample where blending
    // two levels would take eight.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The binding on unit 0 is shared by everything that draws in this context, overlay drawers
// included, so beginCamera and drawSky each bind again instead of relying on an earlier call.
void GlRenderBackend::bindDetailTexture() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
}

void GlRenderBackend::beginFrame(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    stats_ = {};
    // The states reset here outlive a frame. glClear obeys the scissor box, the colour mask and
    // the depth mask, so one left over from an overlay drawer would leave part of the picture
    // uncleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // The window's clear waits for the first camera: one whose sky covers every pixel needs only depth.
    windowClearPending_ = true;
    // Rounded to the nearest pixel and never below one: 1280 x 720 at a scale of 0.75 becomes 960
    // x 540. At a scale of 1 the sizes agree and the cameras draw straight into the window.
    sceneWidth_ = std::max(1, static_cast<int>(static_cast<float>(width_) * sceneScale_ + 0.5f));
    sceneHeight_ = std::max(1, static_cast<int>(static_cast<float>(height_) * sceneScale_ + 0.5f));
    sceneOffscreen_ = sceneWidth_ < width_ || sceneHeight_ < height_;
    if (!sceneOffscreen_) return;
    // The window's pixels all come from the stretched scene; the HUD over it draws without depth.
    windowClearPending_ = false;
    if (!sceneFbo_ || sceneFboWidth_ != sceneWidth_ || sceneFboHeight_ != sceneHeight_) {
        if (!sceneFbo_) {
            glGenFramebuffers(1, &sceneFbo_);
            glGenRenderbuffers(1, &sceneColor_);
            glGenRenderbuffers(1, &sceneDepth_);
        }
        // Storage is allocated again only when the scaled size changes; the framebuffer and
        // renderbuffer names are kept.
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sceneWidth_, sceneHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        sceneFboWidth_ = sceneWidth_;
        sceneFboHeight_ = sceneHeight_;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::line(
                "GlRenderBackend: no offscreen framebuffer for the 3D resolution; drawing at full size");
            sceneScale_ = 1.0f;
            sceneOffscreen_ = false;
            sceneWidth_ = width_;
            sceneHeight_ = height_;
            windowClearPending_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    // This target is cleared at once and not on demand, so a frame without a camera stretches
    // plain black over the window.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Clears whichever framebuffer is bound, at most once a frame. The flag is set only while the
// window is the target, so the offscreen picture is not wiped by it.
void GlRenderBackend::clearWindowIfPending() {
    if (!windowClearPending_) return;
    windowClearPending_ = false;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Takes effect at the next beginFrame, where the sizes are worked out; a frame already open keeps
// its own.
void GlRenderBackend::setSceneScale(float scale) { sceneScale_ = std::clamp(scale, 0.5f, 1.0f); }

// Runs twice in a frame that has an overlay pass, from the render system and again from endFrame.
// The second run finds no clear pending and sceneOffscreen_ false, so it does not stretch the
// scene over the HUD.
void GlRenderBackend::endScene() {
    clearWindowIfPending(); // a frame without a camera is black
    // A software rasteriser starts on what it was given only when told to: the cameras' picture is drawn
    // while this thread lays out and submits the HUD, instead of all of it waiting for the buffer swap.
    glFlush();
    if (!sceneOffscreen_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor box too, so it has to be off for the picture to reach the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    // Only colour is copied: GL permits linear filtering for a stretched blit of colour, not of
    // depth.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    sceneOffscreen_ = false;
}

// Keeps the view and lighting for the later methods, clears the target and loads the per-camera
// uniforms into every program. Uniforms stay in a program until they are changed, so submit and
// drawEffect set only what differs from draw to draw. Work left from one camera would therefore be
// drawn with the next one's matrices, which is why endCamera flushes everything.
void GlRenderBackend::beginCamera(const CameraView& view, const SceneLighting& lighting) {
    view_ = view;
    lighting_ = lighting;
    ++stats_.cameras;
    glViewport(0, 0, sceneWidth_ > 0 ? sceneWidth_ : width_, sceneHeight_ > 0 ? sceneHeight_ : height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    skyPending_ = false;
    opaque_.clear();
    if (view.clearDepthOnly) {
        // This camera keeps the colour that is already there, so a clear still owed must happen
        // now or it would draw over undefined pixels.
        clearWindowIfPending();
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (lighting.sky) {
        // The sky fills in behind the opaque geometry, before anything blended is drawn: it covers every
        // pixel the geometry leaves, so the colour needs no clear.
        windowClearPending_ = false;
        glClear(GL_DEPTH_BUFFER_BIT);
        skyPending_ = true;
    } else {
        windowClearPending_ = false;
        const Color& c = view.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    const Programs& p = *programs_;
    bindDetailTexture();
    // Lighting holds the way the light shines; the shaders take the opposite, from the surface
    // towards the light.
    const Vector3 toLight = (lighting.lightDirection * -1.0f).normalized();
    const Color light = lighting.lightColor * lighting.lightIntensity;
    // Folded so the drift stays small enough for float precision in the shader (the noise repeats
    // nowhere, so the fold is over a long period that no flight sees).
    const auto drift = [&](float wind) {
        // The product is formed and folded in double and only then narrowed: a wind of 8 after
        // 20000 seconds gives 160000, which folds to 60000.
        return static_cast<float>(std::fmod(static_cast<double>(wind) * lighting.time, 100000.0));
    };
    for (const Programs::Mesh& m : p.mesh) {
        m.program.use();
        glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, view.viewProjection.data());
        glUniform3f(m.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(m.lightColor, light.r, light.g, light.b);
        glUniform3f(m.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        glUniform3f(m.camera, view.position.x, view.position.y, view.position.z);
        setFog(m.fog, m.fogColor, m.fogStart, m.fogEnd, lighting);
        glUniform3f(m.skyTop, lighting.skyTop.r, lighting.skyTop.g, lighting.skyTop.b);
        glUniform3f(m.skyHorizon, lighting.skyHorizon.r, lighting.skyHorizon.g, lighting.skyHorizon.b);
        glUniform2f(m.ripple, drift(lighting.wind.x), drift(lighting.wind.y));
    }
    p.effect.use();
    glUniformMatrix4fv(p.e.viewProjection, 1, GL_FALSE, view.viewProjection.data());
    glUniform3f(p.e.camera, view.position.x, view.position.y, view.position.z);
    setFog(p.e.fog, p.e.fogColor, p.e.fogStart, p.e.fogEnd, lighting);

    // Opaque geometry state; the effect passes change blending and depth writes for themselves.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // clockwise front faces in the left-handed frame stay clockwise on screen
    glDisable(GL_BLEND);
}

// Acts at most once per camera, when the first blended draw arrives or the camera ends. The opaque
// queue goes first, so its depth rejects the sky's hidden pixels before they are shaded.
void GlRenderBackend::drawSky() {
    if (!skyPending_) return;
    flushOpaque();
    skyPending_ = false;
    const Programs& p = *programs_;
    const SceneLighting& l = lighting_;
    // Dividing by 360 halves the angle and turns degrees into radians in one step. A field of view
    // of 60 gives tan 30 degrees = 0.577 vertically, and at 16:9 about 1.026 sideways.
    const float tanV = std::tan(view_.fieldOfView * static_cast<float>(std::numbers::pi) / 360.0f);
    // At the far plane behind everything drawn so far: depth test on, no depth writes.
    glEnable(GL_DEPTH_TEST);
    // Equality must pass: where nothing was drawn, the depth buffer still holds the far value that
    // the sky is drawn at.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    p.sky.use();
    bindDetailTexture();
    glUniform3f(p.s.right, view_.right.x, view_.right.y, view_.right.z);
    glUniform3f(p.s.up, view_.up.x, view_.up.y, view_.up.z);
    glUniform3f(p.s.forward, view_.forward.x, view_.forward.y, view_.forward.z);
    glUniform2f(p.s.tanHalfFov, tanV * view_.aspect, tanV);
    glUniform3f(p.s.top, l.skyTop.r, l.skyTop.g, l.skyTop.b);
    glUniform3f(p.s.horizon, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    glUniform1i(p.s.fog, l.fog ? 1 : 0);
    glUniform3f(p.s.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    const Vector3 toLight = (l.lightDirection * -1.0f).normalized();
    glUniform3f(p.s.toLight, toLight.x, toLight.y, toLight.z);
    // The sky sees the light at full strength at most, while beginCamera gives the meshes the
    // uncapped product: an intensity of 1.5 counts as 1 here.
    const Color sun = l.lightColor * std::min(1.0f, l.lightIntensity);
    glUniform3f(p.s.sunColor, sun.r, sun.g, sun.b);
    glUniform1f(p.s.sunGlow, l.sunGlow);
    glUniform1f(p.s.cloudCover, l.cloudCover);
    glUniform3f(p.s.cloudColor, l.cloudColor.r, l.cloudColor.g, l.cloudColor.b);
    // The limits of 1 keep a zero or negative setting from reaching the shader.
    glUniform1f(p.s.cloudAltitude, std::max(1.0f, l.cloudAltitude));
    glUniform1f(p.s.cloudScale, std::max(1.0f, l.cloudScale));
    const double period = 1.0e5;
    const auto offset = [&](float position, float wind) {
        // Adds the camera's position to the wind's drift, so the layer slides by for either
        // reason. The second component of the wind acts along world z.
        return static_cast<float>(std::fmod(position + static_cast<double>(wind) * l.time, period));
    };
    glUniform2f(p.s.cloudOffset, offset(view_.position.x, l.wind.x), offset(view_.position.z, l.wind.y));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Returns the GPU copy of a mesh, made at its first use and cached by address. The data is read
// once: changes made to a living mesh afterwards do not reach these buffers. Queue entries hold
// the returned pointer until they are drawn, so the container must not move its elements when
// another mesh is added.
const GlRenderBackend::GpuMesh* GlRenderBackend::upload(const std::shared_ptr<const Mesh>& mesh) {
    if (auto it = meshes_.find(mesh.get()); it != meshes_.end()) {
        const auto& owner = it->second.owner;
        // An equal address does not prove it is the same mesh. When neither pointer orders before
        // the other, both share one control block, so this is the very object that was uploaded.
        if (!owner.expired() && !owner.owner_before(mesh) && !mesh.owner_before(owner)) return &it->second;
        // A new mesh at the address of one that died.
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    GpuMesh gpu;
    gpu.owner = mesh;
    const Mesh& m = *mesh;
    const std::size_t n = m.positions.size();
    gpu.hasNormals = m.normals.size() == n;
    const bool hasColors = m.colors.size() == n;
    std::vector<std::uint32_t> indices = m.indices;
    // Without an index list each three vertices form a triangle: seven vertices give 0 1 2 and 3 4
    // 5, and the last one is left out.
    if (indices.empty())
        for (std::uint32_t i = 0; i + 2 < n; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    // Cuts off an incomplete last triangle, so 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    // Checked once here for both users of the indices: the GPU, and flushOpaque, which copies them
    // on the CPU without a test of its own.
    const bool inRange = std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < n; });
    if (!inRange) {
        Log::line("GlRenderBackend: mesh \"" + m.name + "\" has indices past its " + std::to_string(n) +
                  " vertices; not drawn");
        // Stored without an index count, so drawMesh passes over the mesh from now on and the
        // message is not repeated every frame.
        return &meshes_.emplace(mesh.get(), std::move(gpu)).first->second;
    }

    std::vector<float> vertices;
    vertices.reserve(n * MeshFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& pos = m.positions[i];
        // Normals and colours count only when there is one per position. Otherwise the whole set
        // is ignored: zero normals with hasNormals off, and white as the colour.
        const Vector3 nrm = gpu.hasNormals ? m.normals[i] : Vector3::zero();
        const Color col = hasColors ? m.colors[i] : Color::white();
        vertices.insert(vertices.end(),
                        {pos.x, pos.y, pos.z, nrm.x, nrm.y, nrm.z, col.r, col.g, col.b, col.a});
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers the element buffer bound while it is bound itself, so submit has
    // to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = MeshFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indices.size());
    // Finds the longest triangle edge in the mesh's own units; queue scales it to bound the error
    // of the interpolated distance.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const Vector3& a = m.positions[indices[i + static_cast<std::size_t>(e)]];
            const Vector3& b = m.positions[indices[i + static_cast<std::size_t>((e + 1) % 3)]];
            gpu.longestEdge = std::max(gpu.longestEdge, (a - b).length());
        }
    return &meshes_.emplace(mesh.get(), std::move(gpu)).first->second;
}

// Works in clip space, where a visible point has x, y and z between -w and w. The test leans
// towards drawing: a box just past a corner of the view, with its corners beyond different planes,
// is kept although nothing of it shows.
bool GlRenderBackend::outsideView(const Mesh& mesh, const Matrix4& model) const {
    if (mesh.positions.empty()) return true;
    if (mesh.boundsMin == mesh.boundsMax) return false; // bounds never worked out: always drawn
    // The box's corners in clip space: the mesh is out of sight when all of them lie beyond one plane.
    const Matrix4 mvp = view_.viewProjection * model;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        // The bits of k pick the low or high side on each axis: k = 5 takes the highest x, the
        // lowest y and the highest z.
        const Vector3 p((k & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                        (k & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                        (k & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = mvp.at(r, 0) * p.x + mvp.at(r, 1) * p.y + mvp.at(r, 2) * p.z + mvp.at(r, 3);
        outside[0] += c[0] < -c[3];
        outside[1] += c[0] > c[3];
        outside[2] += c[1] < -c[3];
        outside[3] += c[1] > c[3];
        outside[4] += c[2] < -c[3];
        outside[5] += c[2] > c[3];
    }
    for (const int n : outside)
        if (n == 8) return true;
    return false;
}

GlRenderBackend::Reach GlRenderBackend::reachOf(const Mesh& mesh, const Matrix4& model) const {
    // Without usable bounds the mesh is taken to reach from the camera to infinity, so no band
    // test can rule it out.
    if (mesh.boundsMin == mesh.boundsMax) return {0.0f, std::numeric_limits<float>::infinity()};
    // The mesh's box in the world (a box round the turned box, so never smaller) and how near the camera
    // comes to it: no pixel of the mesh is nearer than that.
    const Vector3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f,
                  half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const Vector3 worldCentre = model.transformPointAffine(centre);
    float gapSquared = 0.0f, spanSquared = 0.0f;
    for (int r = 0; r < 3; ++r) {
        // Absolute matrix entries give the half size of the turned box along one world axis. Half
        // sizes of 2 and 1 turned by 45 degrees reach (2 + 1) * 0.707 = 2.12.
        const float reach = std::fabs(model.at(r, 0)) * half.x + std::fabs(model.at(r, 1)) * half.y +
                            std::fabs(model.at(r, 2)) * half.z;
        const float off = std::fabs(view_.position[r] - worldCentre[r]);
        // With the centre 10 away and a reach of 3, the box runs from 7 to 13 along this axis. A
        // negative gap means the camera lies within the box's extent there and adds nothing, so
        // inside the box the nearest distance is 0.
        const float gap = off - reach, span = off + reach;
        if (gap > 0.0f) gapSquared += gap * gap;
        spanSquared += span * span;
    }
    return {std::sqrt(gapSquared), std::sqrt(spanSquared)};
}

// Adds one entry for each shading band the mesh reaches into. A mesh that lies wholly in one band
// gives a single entry without clipping; one that crosses a boundary is drawn once per band, each
// time cut to that band's distances.
void GlRenderBackend::queue(const std::shared_ptr<const Mesh>& mesh, const GpuMesh& gpu, const Matrix4& model,
                            Color color, std::vector<QueuedMesh>& into) const {
    using glsl::MeshShading;
    const Reach reach = reachOf(*mesh, model);
    // Water lies under the rest and goes last, so the ground in front of it hides it before it is shaded.
    const int layer = mesh->surface == MeshSurface::Water ? 1 : 0;
    constexpr float Unclipped = std::numeric_limits<float>::infinity();
    // The planes cut by the distance interpolated across each triangle, which exceeds the true one by up to
    // edge² / (8 distance): a band ends that much later, so no pixel of it is nearer than its shading allows
    // (a finer shading drawn a little farther than needed looks the same).
    float scale = 0.0f;
    // The columns of a model made from a rotation and a scale have the axis scales as their
    // lengths, so the longest one bounds how much an edge can grow.
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vector3(model.at(0, c), model.at(1, c), model.at(2, c)).length());
    const float edge = gpu.longestEdge * scale;
    // An edge of 40 at a boundary of 200 adds 1600 / 1600 = 1, so the change of shading moves to
    // 201.
    const auto later = [&](float boundary) { return boundary + edge * edge / (8.0f * boundary); };
    auto add = [&](MeshShading shading, float from, float to) {
        // A start of 0 is left alone, as the correction would divide by it, and so are infinite
        // ends. Two neighbouring bands pass the same boundary and get the same moved value, so
        // they meet without a gap or an overlap.
        if (from > 0.0f && std::isfinite(from)) from = later(from);
        if (std::isfinite(to)) to = later(to);
        if (from >= to || reach.nearest >= to || reach.farthest <= from) return;
        // Clip planes are needed only when a limit falls inside the mesh's own range: a mesh from
        // 50 to 150 in a band from 0 to 201 is drawn without them.
        const bool clip = from > reach.nearest || to < reach.farthest;
        into.push_back({mesh, &gpu, shading, model, color, layer, std::max(from, reach.nearest),
                        clip ? from : -Unclipped, clip ? to : Unclipped});
    };
    const bool bounded = mesh->boundsMin != mesh->boundsMax;
    if (mesh->surface == MeshSurface::Plain || !bounded) { // without bounds: the full program everywhere
        // Indexed by the numeric value of the surface, so the order here must follow that enum.
        const MeshShading whole[] = {MeshShading::Plain, MeshShading::GroundFull, MeshShading::Water};
        add(whole[static_cast<int>(mesh->surface)], -Unclipped, Unclipped);
        return;
    }
    // Bands of distance, each drawn without the detail that has faded out completely before it begins.
    struct Band {
        MeshShading shading;
        float from, to;
    };
    const Band ground[] = {
        {MeshShading::GroundFull, 0.0f, glsl::GroundFineEnd},
        {MeshShading::GroundMid, glsl::GroundFineEnd, glsl::GroundMidEnd},
        {MeshShading::GroundBroad, glsl::GroundMidEnd, Unclipped},
    };
    const Band water[] = {
        {MeshShading::Water, 0.0f, glsl::WaterRippleEnd},
        {MeshShading::WaterCalm, glsl::WaterRippleEnd, Unclipped},
    };
    const auto bands =
        mesh->surface == MeshSurface::Water ? std::span<const Band>(water) : std::span<const Band>(ground);
#ifdef __EMSCRIPTEN__
    // WebGL2 has no clip planes: the whole mesh takes the band of its nearest point, the finest it needs.
    for (const Band& band : bands)
        if (!std::isfinite(band.to) || later(band.to) > reach.nearest) {
            // The loop always ends here for some band, since the last one has no end.
            add(band.shading, -Unclipped, Unclipped);
            return;
        }
#else
    for (const Band& band : bands) add(band.shading, band.from, band.to);
#endif
}

// Opaque meshes are only queued, while a blended one is drawn at once, after the effects collected
// so far, so that blended things keep the order they were submitted in. The mesh count includes
// those that are culled.
void GlRenderBackend::drawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4& model, Color color) {
    if (!mesh) return;
    ++stats_.meshes;
    if (outsideView(*mesh, model)) return;
    const GpuMesh* gpu = upload(mesh);
    if (!gpu->indexCount) return;
    // The tint's alpha alone decides; alpha in the mesh's own vertex colours is not looked at.
    if (color.a >= 1.0f) {
        queue(mesh, *gpu, model, color, opaque_);
        return;
    }
    drawSky(); // draws the opaque meshes before it
    flushEffects();
    blended_.clear();
    queue(mesh, *gpu, model, color, blended_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const QueuedMesh& q : blended_) submit(q);
    glDisable(GL_BLEND);
}

// Sorts the queue, then draws it in two parts: the small plain meshes merged into one draw, and
// the others one at a time. The layer outranks the distance, so near water still comes after far
// ground.
void GlRenderBackend::flushOpaque() {
    // Nearest first: the depth test then rejects hidden pixels before the shading runs.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.nearest < b.nearest;
    });
    // Small plain meshes (debris, rounds, rockets) go in one draw, put in place here.
    batchVertices_.clear();
    // Both scratch lists keep their storage from flush to flush and are refilled each time.
    batchIndices_.clear();
    std::int64_t batchTriangles = 0;
    // Chooses entries that a single set of uniforms can serve: plain shading, normals present and
    // no clip planes. The vertex limit bounds the work of transforming them on the CPU.
    const auto batched = [](const QueuedMesh& q) {
        return q.shading == glsl::MeshShading::Plain && q.gpu->hasNormals &&
               q.mesh->positions.size() <= SmallMeshVertices && !std::isfinite(q.clipFrom) &&
               !std::isfinite(q.clipTo);
    };
    for (const QueuedMesh& q : opaque_) {
        if (!batched(q)) continue;
        const Mesh& m = *q.mesh;
        // Shifts this mesh's indices to where its vertices start in the shared list: after a mesh
        // of 24 vertices, index 5 of the next becomes 29.
        const auto first = static_cast<std::uint32_t>(batchVertices_.size() / MeshFloatsPerVertex);
        const auto normals = normalMatrix(q.model);
        const bool hasColors = m.colors.size() == m.positions.size();
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const Vector3 p = q.model.transformPointAffine(m.positions[i]);
            const Vector3& n0 = m.normals[i];
            const Vector3 n(normals[0] * n0.x + normals[3] * n0.y + normals[6] * n0.z,
                            normals[1] * n0.x + normals[4] * n0.y + normals[7] * n0.z,
                            normals[2] * n0.x + normals[5] * n0.y + normals[8] * n0.z);
            // The tint is multiplied into each vertex, because the whole batch is drawn with one
            // white colour uniform.
            const Color c = (hasColors ? m.colors[i] : Color::white()) * q.color;
            batchVertices_.insert(batchVertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        // Follows the same rules as upload, with triples when there are no indices and no
        // incomplete last triangle, so the triangles match the count taken from the GPU copy.
        if (m.indices.empty())
            for (std::uint32_t i = 0; i + 2 < m.positions.size(); i += 3)
                batchIndices_.insert(batchIndices_.end(), {first + i, first + i + 1, first + i + 2});
        else
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
                for (std::size_t k = i; k < i + 3; ++k) batchIndices_.push_back(first + m.indices[k]);
        batchTriangles += q.gpu->indexCount / 3;
    }
    if (!batchIndices_.empty()) drawBatch(batchTriangles);
    for (const QueuedMesh& q : opaque_)
        if (!batched(q)) submit(q);
    opaque_.clear();
}

void GlRenderBackend::drawBatch(std::int64_t triangles) {
    // Made at the first batch. The attribute layout repeats the one in upload, since both feed the
    // same mesh program.
    if (!batchVao_) {
        glGenVertexArrays(1, &batchVao_);
        glGenBuffers(1, &batchVbo_);
        glGenBuffers(1, &batchIbo_);
        glBindVertexArray(batchVao_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        constexpr GLsizei stride = MeshFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    }
    glBindVertexArray(batchVao_);
    // The array buffer binding is not part of the vertex array, so it is set again before filling.
    // The element buffer comes with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(float)),
                 batchVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(std::uint32_t)), batchIndices_.data(),
                 GL_STREAM_DRAW);
    const Programs::Mesh& m = programs_->mesh[static_cast<std::size_t>(glsl::MeshShading::Plain)];
    m.program.use();
    // Positions and normals are already in world space, so both matrices are the identity here.
    const Matrix4 identity;
    constexpr float unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(m.model, 1, GL_FALSE, identity.data());
    glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, unit);
    glUniform4f(m.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1i(m.hasNormals, 1);
    glUniform2f(m.clipRange, -1.0e30f, 1.0e30f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += triangles;
}

void GlRenderBackend::submit(const QueuedMesh& q) {
    const Programs::Mesh& m = programs_->mesh[static_cast<std::size_t>(q.shading)];
    m.program.use();
    const auto normals = normalMatrix(q.model);
    glUniformMatrix4fv(m.model, 1, GL_FALSE, q.model.data());
    glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, normals.data());
    glUniform4f(m.color, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1i(m.hasNormals, q.gpu->hasNormals ? 1 : 0);
    [[maybe_unused]] const bool clip = std::isfinite(q.clipFrom) || std::isfinite(q.clipTo);
    // Finite planes only: the shader's distances stay finite.
    glUniform2f(m.clipRange, std::isfinite(q.clipFrom) ? q.clipFrom : -1.0e30f,
                std::isfinite(q.clipTo) ? q.clipTo : 1.0e30f);
#ifndef __EMSCRIPTEN__
    // The clip distances are switched on for this draw alone, so the programs that follow are not
    // cut by them.
    if (clip) {
        glEnable(GL_CLIP_DISTANCE0);
        glEnable(GL_CLIP_DISTANCE1);
    }
#endif
    glBindVertexArray(q.gpu->vao);
    glDrawElements(GL_TRIANGLES, q.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
#ifndef __EMSCRIPTEN__
    if (clip) {
        glDisable(GL_CLIP_DISTANCE0);
        glDisable(GL_CLIP_DISTANCE1);
    }
#endif
    ++stats_.drawCalls;
    stats_.triangles += q.gpu->indexCount / 3;
}

// Appends two triangles per particle to the shared list without drawing, so that consecutive
// effects of one blend mode go out in a single draw call. Sorting happens within a batch only; the
// batches keep the order in which they came.
void GlRenderBackend::drawParticles(const ParticleBatch& batch) {
    ++stats_.particleEffects;
    stats_.particles += static_cast<int>(batch.particles.size());
    if (batch.particles.empty()) return;
    drawSky();
    std::span<const BillboardVertex> particles = batch.particles;
    if (!batch.additive) {
        // Blended puffs composite correctly only far to near.
        sortScratch_.assign(particles.begin(), particles.end());
        const Vector3 eye = view_.position, ahead = view_.forward;
        // Depth is measured along the view direction, not as straight distance. Additive effects
        // skip this, since a sum does not depend on its order.
        std::sort(sortScratch_.begin(), sortScratch_.end(),
                  [&](const BillboardVertex& a, const BillboardVertex& b) {
                      return Vector3::dot(a.position - eye, ahead) > Vector3::dot(b.position - eye, ahead);
                  });
        particles = sortScratch_;
    }
    beginEffects(batch.additive);
    for (const BillboardVertex& q : particles) {
        const Vector3 r = view_.right * (q.size * 0.5f), u = view_.up * (q.size * 0.5f);
        const Color& c = q.color;
        // The signs place the corner and also travel to the shader as its coordinates, from -1 to
        // 1 with 0 at the centre. A particle of size 2 has its corners 1 unit from the centre
        // along each axis.
        auto corner = [&](float sx, float sy) {
            const Vector3 p = q.position + r * sx + u * sy;
            effectScratch_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, sx, sy});
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    stats_.triangles += 2 * static_cast<std::int64_t>(particles.size());
}

// Builds a strip of two vertices per point, turned to face the camera, then rewrites it as
// separate triangles in the shared list.
void GlRenderBackend::drawRibbon(RibbonKind kind, std::span<const RibbonPoint> points) {
    ++(kind == RibbonKind::Line ? stats_.lines : stats_.trails);
    if (points.size() < 2) return;
    drawSky();
    beginEffects(false);
    const std::size_t first = effectScratch_.size();
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const RibbonPoint& pt = points[i];
        // Runs from the previous point to the next, which averages the direction at a bend; an end
        // point uses the one neighbour it has.
        const Vector3 along = points[std::min(i + 1, last)].position - points[i > 0 ? i - 1 : 0].position;
        // Across the strip: perpendicular to its run and to the line of sight, so it shows its full width.
        Vector3 side = Vector3::cross(along, view_.position - pt.position).normalized();
        // A unit vector has a squared length of 1, so a value below 0.5 means there was no
        // perpendicular: the points coincide or the ribbon runs straight at the camera. The
        // camera's right then gives it a width.
        if (side.sqrLength() < 0.5f) side = view_.right;
        const Vector3 offset = side * (pt.width * 0.5f);
        const Color& c = pt.color;
        // The corner coordinates are 0, the value at a particle's centre, across the whole ribbon.
        for (const Vector3& p : {pt.position - offset, pt.position + offset})
            effectScratch_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, 0.0f, 0.0f});
    }
    // The strip's triangles one by one, in its order, so the ribbon joins the batch.
    ribbonScratch_.assign(effectScratch_.begin() + static_cast<std::ptrdiff_t>(first), effectScratch_.end());
    effectScratch_.resize(first);
    // Three points make 6 strip vertices and so 4 triangles, or 12 vertices in the list. Every
    // second triangle winds the other way, which does no harm because drawEffect turns culling
    // off.
    for (std::size_t i = 0; i + 2 < ribbonScratch_.size(); ++i)
        for (const std::size_t k : {i, i + 1, i + 2}) effectScratch_.push_back(ribbonScratch_[k]);
    stats_.triangles += 2 * static_cast<std::int64_t>(last);
}

// The list holds one blend mode at a time. The flush has to come before the flag changes, as it
// draws with the mode the waiting vertices were added under.
void GlRenderBackend::beginEffects(bool additive) {
    if (!effectScratch_.empty() && effectsAdditive_ != additive) flushEffects();
    effectsAdditive_ = additive;
}

void GlRenderBackend::flushEffects() {
    if (effectScratch_.empty()) return;
    drawEffect(effectScratch_, effectsAdditive_);
    effectScratch_.clear();
}

void GlRenderBackend::drawEffect(const std::vector<EffectVertex>& vertices, bool additive) {
    const Programs& p = *programs_;
    p.effect.use();
    glUniform1i(p.e.additive, additive ? 1 : 0);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex));
    // Capacity counts vertices and at least doubles when it grows: from 1000, a need of 1200
    // allocates 2000 and a need of 5000 allocates 5000. The null pointer only reserves space; the
    // next call fills it.
    if (vertices.size() > effectCapacity_) {
        effectCapacity_ = std::max(vertices.size(), effectCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectCapacity_ * sizeof(EffectVertex)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    glEnable(GL_BLEND);
    // Both modes weigh the new colour by its alpha; the additive one keeps all of what lies
    // behind.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Effects are hidden by solid geometry but write no depth themselves, so overlapping particles
    // do not cut pieces out of each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
}

// Leaves nothing queued for the next camera. Collected effects mean that drawSky has already run,
// so a sky still pending here belongs to a camera that drew nothing blended.
void GlRenderBackend::endCamera() {
    flushEffects();
    drawSky();
    flushOpaque(); // a camera without sky, or opaque meshes after something blended
    glBindVertexArray(0);
}

void GlRenderBackend::endFrame() {
    endScene(); // a frame with no HUD pass still shows its cameras
    // The finished counts are copied, so they stay readable while the next frame counts from zero.
    lastStats_ = stats_;
    frameDrawn_ = true;
    // Runs when the queues are empty, so no entry still points at a mesh that is removed.
    dropDeadMeshes();
    // Only the first error is logged, so one that returns every frame does not flood the log.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !glErrorReported_) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::line(std::string("GlRenderBackend: GL error ") + code + " during a frame");
        glErrorReported_ = true;
    }
}

void GlRenderBackend::dropDeadMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The owner expires when the last shared pointer to the mesh goes; its GL objects remain
        // until this sweep.
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes_.erase(it);
    }
}

void GlRenderBackend::finish() { glFinish(); }

// Two pixel buffers take turns. With start true on every call, the first fills slot 0 and returns
// false, the second fills slot 1 and returns the frame in slot 0, and so on. The delay of one call
// gives the GPU time to finish a copy before it is mapped.
bool GlRenderBackend::readPixelsAsync(bool start, int& width, int& height, std::vector<std::uint8_t>& rgba) {
#ifdef __EMSCRIPTEN__
    return false; // WebGL2 maps no buffers; the browser records no video
#endif
    if (!frameDrawn_) return false;
    if (!readBuffers_[0]) glGenBuffers(2, readBuffers_);
    const int now = readNext_, before = 1 - readNext_;
    if (start) {
        GLint drawBuffer = GL_BACK;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(static_cast<GLenum>(drawBuffer));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, readBuffers_[now]);
        const auto bytes = static_cast<GLsizeiptr>(width_) * height_ * 4;
        // Each slot remembers the size it was filled at, so a frame copied before a resize is
        // still unpacked with its own width and height.
        if (readWidth_[now] != width_ || readHeight_[now] != height_)
            glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
        readWidth_[now] = width_;
        readHeight_[now] = height_;
        // With a pack buffer bound, the null pointer means offset 0 in that buffer, and the call
        // need not wait for the pixels.
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        readPending_[now] = true;
        readNext_ = before;
    }
    // Without a new copy started, the one outstanding is the one begun last.
    const int take = start ? before : 1 - readNext_;
    if (!readPending_[take]) {
        // The pack buffer is unbound here and again after the copy: while one is bound, the
        // glReadPixels in readPixels would take its pointer for an offset.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return false;
    }
    readPending_[take] = false;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, readBuffers_[take]);
    const int w = readWidth_[take], h = readHeight_[take];
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(row * h), GL_MAP_READ_BIT));
    if (mapped) {
        rgba.resize(row * static_cast<std::size_t>(h));
        // GL stores the bottom row first, so with 720 rows the first output row comes from row
        // 719.
        for (int y = 0; y < h; ++y)
            std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                        mapped + static_cast<std::size_t>(h - 1 - y) * row, row);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    width = w;
    height = h;
    return mapped != nullptr;
}

// Waits until the GPU has drawn the frame, unlike the method above, as the pixels go straight to
// memory. It reads the window's framebuffer, whose back buffer is undefined after a swap, so the
// call must come before that.
bool GlRenderBackend::readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (!frameDrawn_) return false;
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads from the same buffer the context draws to, which need not be the back buffer in every
    // window.
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    // The frame on screen is opaque whatever blending left in a framebuffer alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = width_;
    height = height_;
    return true;
}

} // namespace engine
