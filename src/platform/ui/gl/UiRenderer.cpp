/*
 * Draws the whole UI through one Dear ImGui draw list per frame, using textures uploaded on first
 * use. drawFrame lays out the widgets, has the paint functions turn them into shapes, and draws
 * these in layers: HUD, overlay commands, menus with the focus ring, help, fade, then screen-only
 * commands. beginFrame and endFrame bracket each pass, and the GL context has to be current for
 * them as well as for texture uploads and destruction. shapes_ and widgets_ are scratch buffers
 * refilled for each layer.
 */
#include "platform/ui/gl/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiNavKeys.h"

#include "platform/render/gl/GlApi.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

namespace engine {

namespace {

// The bold face Debian ships with its base fonts; ImGui's built-in face stands in when it is missing.
constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are rasterised once at this pixel size and scaled to the size each text asks for.
constexpr float FontBakeSize = 32.0f;
// Overlay labels are sized for the 720-pixel reference height.
constexpr float OverlayLabelSize = 18.0f;

// Out-of-range channels are clamped, since they would spill into neighbouring bytes of the packed
// colour. Adding 0.5 rounds to nearest, so 0.5 becomes 128.
ImU32 toImColor(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

ImVec2 vec(Vector2 v) { return {v.x, v.y}; }

// Widens the 32-bit GL name to pointer size before the cast to ImGui's texture handle.
ImTextureID asTexId(unsigned gl) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gl)); }

// Top-left corner of a block of `size` placed in `r` by `a`.
ImVec2 aligned(const Rect& r, ImVec2 size, TextAnchor a) {
    // Relies on TextAnchor listing its values row by row, three to a row: value 5 gives column 2
    // and row 1, so fx is 1 and fy is 0.5, the middle of the right edge. A block larger than the
    // rectangle gets a negative remainder and spills out on the side away from its anchor, or on
    // both sides when centred.
    const int i = static_cast<int>(a);
    const float fx = static_cast<float>(i % 3) * 0.5f;
    const float fy = static_cast<float>(i / 3) * 0.5f;
    return {r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy};
}

} // namespace

UiRenderer::UiRenderer(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

std::unique_ptr<UiRenderer> UiRenderer::create(Engine& engine, SDL_Window* window, SDL_GLContext context) {
    if (!window || !context) {
        Log::line("UiRenderer: no window or GL context");
        return nullptr;
    }
    std::unique_ptr<UiRenderer> r(new UiRenderer(engine, window));
    // A failed init drops the object here, and the destructor undoes just the steps that
    // succeeded.
    if (!r->init(context)) return nullptr;
    return r;
}

bool UiRenderer::init(SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the game
    io.LogFilename = nullptr;
    // The game drives the cursor (Input::setCursorVisible); ImGui must not change it.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The error_code overload makes a filesystem error count as a missing font instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::exists(BoldFontPath, ec)) {
        // Latin text, and the cross of the colour-blind-safe price marks.
        static ImVector<ImWchar> ranges;
        // ImGui keeps the pointer to these ranges until it builds the font atlas, which happens
        // after init returns, so the array is static. It is filled once and reused by later
        // renderers.
        if (ranges.empty()) {
            ImFontGlyphRangesBuilder builder;
            builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
            builder.AddChar(0x2717);
            builder.BuildRanges(&ranges);
        }
        font_ = io.Fonts->AddFontFromFileTTF(BoldFontPath, FontBakeSize, nullptr, ranges.Data);
    }
    // Covers both a missing file and one that could not be loaded, so font_ is set before any text
    // is measured.
    if (!font_) font_ = io.Fonts->AddFontDefault();

    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window_, context);
    // The GL backend is tried only after the SDL one succeeded; the two flags tell the destructor
    // which to shut down.
    glBackend_ = sdlBackend_ && ImGui_ImplOpenGL3_Init(glsl::ContextVersion);
    if (!glBackend_) {
        Log::line("UiRenderer: Dear ImGui could not be set up on this GL context");
        return false;
    }
    return true;
}

// Textures and backends need a live GL context, so the renderer has to be destroyed before that
// context. The backends go in reverse order of their setup, and before the ImGui context that
// holds their state.
UiRenderer::~UiRenderer() {
    forgetTextures();
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool UiRenderer::handleEvent(const SDL_Event& e) {
    // Key repeats are ignored, otherwise holding F1 would make the panel flicker.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && e.key.repeat == 0) {
        UiSystem::of(engine_).toggleHelp();
        return true;
    }
    if (NavCommand c; navCommandFor(e, c)) {
        // The command is only queued here; UiFocus acts on it later.
        UiFocus::of(engine_).queue(c);
        return true;
    }
    return false;
}

// Returns the GL name for a library texture, uploading it on first use, or 0 when there is nothing
// to draw with. Failures are not remembered, so a texture added to the library later is picked up
// on the next call.
unsigned UiRenderer::textureFor(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(std::string(name)); it != textures_.end()) return it->second;
    auto tex = TextureLibrary::instance().find(name);
    // Four bytes per pixel are required, 8192 for a 64x32 texture; with fewer, glTexImage2D would
    // read past the end of the data.
    if (!tex || tex->width <= 0 || tex->height <= 0 ||
        tex->rgba.size() != static_cast<std::size_t>(tex->width) * static_cast<std::size_t>(tex->height) * 4)
        return 0;
    // The caller's texture binding is put back after the upload.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Unpack settings are global GL state that other code may have changed; these values describe
    // tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Row 0 is the top row, so texture coordinate t = 0 is the top edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    textures_.emplace(std::string(name), id);
    return id;
}

void UiRenderer::forgetTextures() {
    for (auto& [name, id] : textures_) {
        const GLuint gl = id;
        glDeleteTextures(1, &gl);
    }
    // Clearing the map makes the next use of each name upload it again, instead of handing out a
    // deleted GL name.
    textures_.clear();
}

ImDrawList& UiRenderer::beginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Draw in GUI pixels of the Screen size, mapped onto the whole drawable.
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend has just written its own display size from the window, so the override must
    // come after its NewFrame and before ImGui::NewFrame. With a 1280x720 Screen on a 2560x1440
    // drawable the framebuffer scale is 2; a drawable size of 0 falls back to 1.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    io.DisplaySize = ImVec2(sw, sh);
    io.DisplayFramebufferScale =
        ImVec2(dw > 0 ? static_cast<float>(dw) / sw : 1.0f, dh > 0 ? static_cast<float>(dh) / sh : 1.0f);
    ImGui::NewFrame();
    // The foreground list needs no ImGui window and isn't clipped by one. The reference is good
    // for this frame only.
    return *ImGui::GetForegroundDrawList();
}

void UiRenderer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::drawScreenOnlyCommands(ImDrawList& dl) {
    // Scales with screen height: 18 at 720 pixels, 27 at 1080.
    const float labelSize = OverlayLabelSize * static_cast<float>(Screen::height()) / 720.0f;
    if (Overlay* overlay = engine_.findSystem<Overlay>())
        for (const OverlayCommand& c : overlay->commands())
            if (c.screenOnly) drawCommand(dl, c, labelSize);
}

// Draws the screen-only commands in an ImGui frame of their own, for when drawFrame has left them
// out because holdScreenOnly_ is set. With none to draw it returns before opening a frame.
void UiRenderer::drawScreenOnly() {
    const Overlay* overlay = engine_.findSystem<Overlay>();
    if (!overlay || std::none_of(overlay->commands().begin(), overlay->commands().end(),
                                 [](const OverlayCommand& c) { return c.screenOnly; }))
        return;
    drawScreenOnlyCommands(beginFrame());
    endFrame();
}

void UiRenderer::drawFrame() {
    ImDrawList& dl = beginFrame();
    const float sh = static_cast<float>(Screen::height());

    // The HUD's widgets, the overlay's marks over them, then the menus over both.
    UiSystem& ui = UiSystem::of(engine_);
    const std::vector<UiElement>& elements = ui.layout();
    // Splits at the first element above the overlay's layer, which relies on the layout being
    // ordered by layer. The iterator is used again for the menus further down, so elements must
    // not be laid out again in between.
    const auto menus = std::find_if(elements.begin(), elements.end(),
                                    [](const UiElement& e) { return e.layer > OverlayLayer; });
    widgets_.assign(elements.begin(), menus);
    shapes_.clear();
    paintWidgets(widgets_, shapes_);
    for (const UiShape& s : shapes_) drawShape(dl, s);

    const float labelSize = OverlayLabelSize * sh / 720.0f;
    if (Overlay* overlay = engine_.findSystem<Overlay>())
        for (const OverlayCommand& c : overlay->commands())
            if (!c.screenOnly) drawCommand(dl, c, labelSize);

    widgets_.assign(menus, elements.end());
    shapes_.clear();
    paintWidgets(widgets_, shapes_);
    // The keyboard focus over everything it can sit on.
    if (const UiFocus* focus = engine_.findSystem<UiFocus>(); focus && focus->ringVisible()) {
        Rect ring;
        float scale = 1.0f;
        // The ring follows the corners of the focused widget's Image; without one, -1 selects the
        // style's rounding.
        const Image* look = focus->focused() ? focus->focused()->object().getComponent<Image>() : nullptr;
        // Added to the menu shapes, so the ring is drawn after them, even when the focused widget
        // belongs to the HUD.
        if (focus->focusRect(ring, scale))
            paintFocusRing(ring, scale, shapes_, look ? look->rounding : -1.0f);
    }
    for (const UiShape& s : shapes_) drawShape(dl, s);

    if (ui.helpVisible()) {
        shapes_.clear();
        paintHelp(ui.helpLines(), Screen::width(), Screen::height(), shapes_);
        for (const UiShape& s : shapes_) drawShape(dl, s);
    }
    shapes_.clear();
    // Comes after the help so that the fade covers it too; only the screen-only commands below
    // stay visible over a full fade.
    paintFade(engine_.scenes().fadeColour(), Screen::width(), Screen::height(), shapes_);
    for (const UiShape& s : shapes_) drawShape(dl, s);

    if (!holdScreenOnly_) drawScreenOnlyCommands(dl);
    endFrame();
}

void UiRenderer::drawShape(ImDrawList& dl, const UiShape& s) {
    const ImVec2 a(s.rect.xMin(), s.rect.yMin()), b(s.rect.xMax(), s.rect.yMax());
    switch (s.kind) {
    case UiShape::Kind::Panel:
        dl.AddRectFilled(a, b, toImColor(s.color), s.rounding);
        if (s.borderWidth > 0.0f) dl.AddRect(a, b, toImColor(s.borderColor), s.rounding, 0, s.borderWidth);
        return;
    case UiShape::Kind::Text:
        drawText(dl, s.text, s.fit ? fittedSize(s.text, s.fontSize, s.rect.width) : s.fontSize, s.rect,
                 s.alignment, s.color, GuiTransform::identity());
        return;
    case UiShape::Kind::Image: break;
    }
    const unsigned gl = textureFor(s.texture);
    // A GL name of 0 means either that no texture was asked for, which draws a solid colour, or
    // that the named one is unavailable.
    const bool solid = gl == 0;
    if (solid && !s.texture.empty()) return; // a texture that will not load draws nothing
    // Solid shapes sample the white pixel of the font atlas at every corner, so the tint comes out
    // as plain colour and the same drawing code serves both cases.
    const ImTextureID id = solid ? ImGui::GetIO().Fonts->TexID : asTexId(gl);
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const ImU32 col = toImColor(s.color);
    auto uvOf = [&](Vector2 unit) { return solid ? white : vec(unit); };
    auto posOf = [&](Vector2 unit) {
        return ImVec2(s.rect.x + unit.x * s.rect.width, s.rect.y + unit.y * s.rect.height);
    };
    if (s.fillMethod == FillMethod::Radial && s.fillAmount < 1.0f) {
        const std::vector<Vector2> poly = radialFillPolygon(s.fillAmount);
        if (poly.size() < 3) return;
        const int n = static_cast<int>(poly.size());
        dl.PushTextureID(id);
        // A fan of n points makes n - 2 triangles: 5 points take 5 vertices and 9 indices, as
        // (0,1,2), (0,2,3) and (0,3,4).
        dl.PrimReserve((n - 2) * 3, n);
        // Read after PrimReserve, which may restart the index count, and before PrimWriteVtx,
        // which advances it.
        const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
        for (const Vector2& p : poly) dl.PrimWriteVtx(posOf(p), uvOf(p), col);
        for (int i = 1; i + 1 < n; ++i) {
            dl.PrimWriteIdx(base);
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        dl.PopTextureID();
        return;
    }
    // The same unit coordinates give both position and texture coordinates, so a partial fill cuts
    // the image instead of squeezing it. A part from 0.75 to 1 down a rectangle at y 100 and 200
    // high covers y 250 to 300.
    const Rect part = s.fillAmount < 1.0f ? linearFillRect(s.fillMethod, s.fillAmount) : Rect(0, 0, 1, 1);
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    const Vector2 lo = part.position(), hi{part.xMax(), part.yMax()};
    dl.AddImage(id, posOf(lo), posOf(hi), uvOf(lo), uvOf(hi), col);
}

void UiRenderer::drawCommand(ImDrawList& dl, const OverlayCommand& c, float labelSize) {
    if (c.kind == OverlayCommand::Kind::Label) {
        drawText(dl, c.text, labelSize, c.rect, c.alignment, c.tint, c.transform());
        return;
    }
    const unsigned gl = textureFor(c.texture);
    if (gl == 0) return;
    const auto p = c.corners(); // top-left, top-right, bottom-right, bottom-left
    // The command's uv has its origin at the texture's bottom-left; GL's t = 0 is the top row.
    const float u0 = c.uv.xMin(), u1 = c.uv.xMax();
    // Flips the vertical axis: a uv range of 0.5 to 1, the upper half of the picture, becomes tTop
    // 0 and tBottom 0.5.
    const float tTop = 1.0f - c.uv.yMax(), tBottom = 1.0f - c.uv.yMin();
    dl.AddImageQuad(asTexId(gl), vec(p[0]), vec(p[1]), vec(p[2]), vec(p[3]), ImVec2(u0, tTop),
                    ImVec2(u1, tTop), ImVec2(u1, tBottom), ImVec2(u0, tBottom), toImColor(c.tint));
}

// Text width grows in proportion to font size, so one measurement is enough: text 300 pixels wide
// at size 20 gets size 10 in a 150 pixel rectangle. Text that already fits is never enlarged.
float UiRenderer::fittedSize(std::string_view text, float size, float width) const {
    const float wide = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    return wide > width && wide > 0.0f ? size * width / wide : size;
}

void UiRenderer::drawText(ImDrawList& dl, std::string_view text, float size, const Rect& rect,
                          TextAnchor alignment, Color color, const GuiTransform& transform) {
    if (text.empty() || size <= 0.0f) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    ImVec2 at = aligned(rect, extent, alignment);
    if (transform.isIdentity()) {
        // Text laid out near the right edge (the clock sits 50 pixels from it) is moved left until it fits
        // on screen rather than being cut off; its rectangle in the draw list stays as it was given.
        const float screenWidth = ImGui::GetIO().DisplaySize.x;
        // With 4 pixels of margin, text 100 wide at x 1200 on a 1280 pixel screen overflows by 24
        // and moves to 1176. Text wider than the screen starts at 0 and is cut on the right.
        const float overflow = at.x + extent.x + 4.0f - screenWidth;
        if (overflow > 0.0f) at.x = std::max(0.0f, at.x - overflow);
    }
    // Marks where this text's vertices begin, so the transform below leaves earlier shapes in the
    // list alone.
    const int first = dl.VtxBuffer.Size;
    // The shadow is offset by 6% of the size, at least one pixel, and drawn first so the text lies
    // over it. Its alpha follows the text's, so both fade together.
    const float off = std::max(1.0f, size * 0.06f);
    dl.AddText(font_, size, ImVec2(at.x + off, at.y + off), toImColor(Color(0, 0, 0, 0.55f * color.a)), begin,
               end);
    dl.AddText(font_, size, at, toImColor(color), begin, end);
    if (transform.isIdentity()) return;
    // AddText can't rotate or scale about a point, so the transform is applied to the finished
    // vertices of shadow and text alike.
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer[i];
        const Vector2 q = transform.apply({v.pos.x, v.pos.y});
        v.pos = ImVec2(q.x, q.y);
    }
}

} // namespace engine
