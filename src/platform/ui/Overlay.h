#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Where a label's text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr std::array<const char*, 9> enumNames(TextAnchor) {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// A 2x3 affine map of GUI pixels (origin top-left, y down):
//   x' = m[0] x + m[1] y + m[2]
//   y' = m[3] x + m[4] y + m[5]
struct GuiTransform {
    float m[6] = {1, 0, 0, 0, 1, 0};

    static GuiTransform identity() { return {}; }
    // Turns about `pivot`, clockwise on screen for a positive angle (y grows downward).
    static GuiTransform rotation(float degrees, Vector2 pivot);
    // Grows (or shrinks) by `factor` about `pivot`.
    static GuiTransform scaling(float factor, Vector2 pivot);

    Vector2 apply(Vector2 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
    }
    // This map applied after `first`.
    GuiTransform after(const GuiTransform& first) const;
    bool isIdentity() const;
};

// One thing drawn in the overlay pass, as recorded (the GL layer draws these; tests read them).
struct OverlayCommand {
    enum class Kind { Texture, Label };

    Kind kind = Kind::Texture;
    Rect rect;           // GUI pixels, before the transform
    Rect uv{0, 0, 1, 1}; // texture coordinates, (0, 0) = the texture's bottom-left; may exceed 1 (repeat)
    std::string texture; // Texture: the TextureLibrary name
    std::string text;    // Label: the text
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color tint = Color::white();
    float m[6] = {1, 0, 0, 0, 1, 0}; // the GUI transform in force (see GuiTransform)
    bool screenOnly = false;         // drawn after the frame is captured (Overlay::setScreenOnly)

    GuiTransform transform() const;
    // The rect's corners after the transform: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> corners() const;
};

// The immediate-mode overlay: components draw into it from onGui(). One per engine. The state (transform,
// tint, label alignment) and the command list start afresh at each frame's overlay pass; after frame() the
// list holds what that frame drew until the next overlay pass begins.
//
// The state carries over between components within one pass, so a component that rotates or tints should
// bracket its drawing with pushTransform()/popTransform().
class Overlay : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Overlay;
    explicit Overlay(Engine& engine);

    static Overlay& of(Engine& engine);

    // At its own size use Rect(x, y, textureWidth(name), textureHeight(name)). An empty or unknown texture
    // name draws nothing.
    void drawTexture(const Rect& guiRect, std::string_view texture);
    void drawTexture(const Rect& guiRect, std::string_view texture, const Rect& uv);
    void drawLabel(const Rect& guiRect, std::string_view text);

    void setLabelAlignment(TextAnchor alignment) { alignment_ = alignment; }
    TextAnchor labelAlignment() const { return alignment_; }
    // Multiplies everything drawn afterwards.
    void setTint(const Color& tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    // Turns everything drawn afterwards about `pivot` (a point on the screen, GUI pixels), clockwise on
    // screen for a positive angle, on top of the transform already in force.
    void rotateAroundPivot(float degrees, const Vector2& pivot);
    const GuiTransform& transform() const { return transform_; }
    void setTransform(const GuiTransform& t) { transform_ = t; }

    // Draws what follows at the player's interface size (Screen::uiScale) on top of the transform in
    // force, grown or shrunk about `pivot`: the point of the mark that stays where it is (the screen's
    // middle for the crosshair, a target's point for its box, the screen corner a panel sits in). A HUD
    // mark calls it between pushTransform() and popTransform().
    void scaleMarks(const Vector2& pivot);
    // The point a panel at `rect` grows about: in each direction the screen edge it lies against (its
    // side in the outer thirds of the screen) or its middle.
    static Vector2 anchorOf(const Rect& rect, float screenWidth, float screenHeight);

    // Save and restore the transform and the tint. An unmatched pop is ignored (reported once).
    void pushTransform();
    void popTransform();

    // What is drawn while this is on is for the person at the screen, not for the picture the game makes of
    // itself: the desktop's REC mark and short notes. The GL layer draws it over everything else, and a
    // program that captures its frames (a video, a screenshot) draws it after the capture, so no video shows
    // its own REC mark.
    void setScreenOnly(bool on) { screenOnly_ = on; }
    bool screenOnly() const { return screenOnly_; }

    const std::vector<OverlayCommand>& commands() const { return commands_; }
    // Back to an empty list, identity transform, white tint, upper-left labels, not screen-only.
    void reset();

    // Pixel size of a texture of the TextureLibrary; 0 when there is none of that name.
    static int textureWidth(std::string_view texture);
    static int textureHeight(std::string_view texture);

    // The overlay pass is about to run.
    void render() override { reset(); }

private:
    struct Saved {
        GuiTransform transform;
        Color tint;
    };

    void record(OverlayCommand::Kind kind, const Rect& rect, const Rect& uv, std::string_view texture,
                std::string_view text);

    std::vector<OverlayCommand> commands_;
    std::vector<Saved> stack_;
    GuiTransform transform_;
    Color tint_ = Color::white();
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool screenOnly_ = false;
    bool reportedPop_ = false;
};

} // namespace engine
