#pragma once

#include "platform/ui/UiPaint.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace engine {

class Engine;

// Draws the widgets, the overlay's commands and the help panel with Dear ImGui on the window's GL context,
// in GUI pixels of the Screen size. Textures of the TextureLibrary are uploaded on first use and kept by
// name.
//
// One at a time (the ImGui backends are global). Make it, draw with it and destroy it with its GL context
// current. See UiHookup.h for wiring it to the render system and the window's events.
class UiRenderer {
public:
    // Null, with one log line, when ImGui cannot be set up on that context.
    static std::unique_ptr<UiRenderer> create(Engine& engine, SDL_Window* window, SDL_GLContext context);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out and draws this frame's widgets, then the overlay commands, then the help panel when shown,
    // then the screen-only overlay commands (Overlay::setScreenOnly) unless they are held back.
    void drawFrame();
    // Held back, the screen-only commands are drawn by drawScreenOnly(), which a program that captures its
    // frames calls after the capture.
    void holdScreenOnly(bool on) { holdScreenOnly_ = on; }
    void drawScreenOnly();
    // F1 shows and hides the help panel. True when the event was used.
    bool handleEvent(const SDL_Event& event);

    // The GL texture of a TextureLibrary entry, uploaded on first use; 0 when there is none of that name.
    unsigned textureFor(std::string_view name);
    std::size_t uploadedTextures() const { return textures_.size(); }
    // Deletes the uploaded textures (the library changed); they upload again when next drawn.
    void forgetTextures();

private:
    UiRenderer(Engine& engine, SDL_Window* window);
    bool init(SDL_GLContext context);

    // Starts an ImGui frame in GUI pixels of the Screen size; its draw list.
    ImDrawList& beginFrame();
    void endFrame();
    void drawScreenOnlyCommands(ImDrawList& dl);
    void drawShape(ImDrawList& dl, const UiShape& s);
    void drawCommand(ImDrawList& dl, const OverlayCommand& c, float labelSize);
    // The font size at which `text` is no wider than `width` (`size` when it already fits).
    float fittedSize(std::string_view text, float size, float width) const;
    // Text placed in `rect` by `alignment`, with a soft shadow; then `transform` applied to its vertices.
    void drawText(ImDrawList& dl, std::string_view text, float size, const Rect& rect, TextAnchor alignment,
                  Color color, const GuiTransform& transform);

    Engine& engine_;
    SDL_Window* window_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
    bool holdScreenOnly_ = false;
    std::unordered_map<std::string, unsigned> textures_;
    std::vector<UiShape> shapes_;
    std::vector<UiElement> widgets_; // one layer range of the frame's layout
};

} // namespace engine
