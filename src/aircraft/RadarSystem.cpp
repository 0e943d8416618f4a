/*
 * Places the radar on the screen and draws it. Every frame update() settles the defaults and works
 * out inposition, the corner that both mapPosition() and onGui() measure from. onGui() then
 * collects the objects of each tag, and drawBlips() drops those out of range and places the rest
 * through mapPosition(). One transform pushed on the overlay carries the interface scaling and the
 * turns for the whole picture.
 */
#include "aircraft/RadarSystem.h"

#include "platform/window/DesktopDisplay.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"

#include <algorithm>

namespace Ordnexcomponent {

using engine::Overlay;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

void RadarSystem::reflect(engine::Reflector& r) {
    r.field("inposition", inposition).help("Top-left corner of the radar on screen, pixels");
    r.field("Size", Size).help("Side of the radar square, pixels");
    r.field("Distance", Distance).help("Range, times Scale");
    r.field("Alpha", Alpha).help("Opacity, 0 to 1");
    r.field("Navtexture", Navtexture).help("Blip texture per entry of EnemyTag");
    r.field("EnemyTag", EnemyTag).help("Tags of the objects shown");
    r.field("NavCompass", NavCompass).help("Compass texture");
    r.field("NavBG", NavBG).help("Background texture");
    r.field("PositionOffset", PositionOffset).help("Moves the radar from its corner, pixels");
    r.field("Scale", Scale).help("World units per radar pixel");
    r.field("PositionAlignment", PositionAlignment).help("Screen corner or edge the radar sits at");
    r.field("MapRotation", MapRotation).help("Turn the map with the heading");
    r.field("Player", Player).help("Centre of the radar; this object when empty");
    r.field("Show", Show).help("Draw the radar");
    r.field("ColorMult", ColorMult).help("Tint");
    r.field("list", list).help("Not used");
}

void RadarSystem::update() {
    // Runs every frame, so a Player that becomes empty later also falls back to this object. Until
    // the first update it may be empty, which is why mapPosition() and drawBlips() test it
    // themselves.
    if (!Player) Player = &object();
    // mapPosition() divides by Scale, so zero must not get through, and a negative value would
    // mirror the map.
    if (Scale <= 0.0f) Scale = 1.0f;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float middle = static_cast<float>(engine::Screen::width() / 2) - Size * 0.5f;
    Vector2 anchor;
    // None shares the top-left corner. On a 1920 x 1080 screen with Size 400, RightBot gives
    // (1520, 680) and MiddleBot gives (760, 680).
    switch (PositionAlignment) {
    case Alignment::None:
    case Alignment::LeftTop: anchor = {0.0f, 0.0f}; break;
    case Alignment::RightTop: anchor = {w - Size, 0.0f}; break;
    case Alignment::LeftBot: anchor = {0.0f, h - Size}; break;
    case Alignment::RightBot: anchor = {w - Size, h - Size}; break;
    case Alignment::MiddleTop: anchor = {middle, Size}; break; // one radar size down from the top edge
    case Alignment::MiddleBot: anchor = {middle, h - Size}; break;
    }
    // The offset is added as it is for every alignment: positive values move right and down, so a
    // radar at the right or bottom edge needs negative ones to move inwards.
    inposition = anchor + PositionOffset;
}

// Shifts the offset from the player by half the covered width, then divides by Scale. With Size
// 400 and Scale 2, half is 400 units: an object 100 east and 50 north lands 250 pixels right of
// the corner and 175 below it, the player at 200, 200. z is subtracted because GUI y grows
// downwards. The result is not clamped to the square.
Vector2 RadarSystem::mapPosition(const Vector3& p) const {
    if (!Player) return Vector2::zero();
    const Vector3 centre = Player->transform().position();
    const float half = Size * Scale * 0.5f;
    return {inposition.x + ((p.x - centre.x) + half) / Scale,
            inposition.y + (half - (p.z - centre.z)) / Scale};
}

void RadarSystem::drawBlips(const std::vector<engine::SceneObject*>& objects, const std::string& texture) {
    if (!Player) return;
    const Vector3 centre = Player->transform().position();
    const Vector2 middle = inposition + Vector2(Size / 2, Size / 2);
    const int w = Overlay::textureWidth(texture);
    const int h = Overlay::textureHeight(texture);
    // Zoomed out, blips shrink so that they do not cover one another.
    const float k = std::max(Scale / 1.1f, 1.0f);
    // At Scale 2.2 the divisor is 2, so a 32-pixel texture is drawn 16 wide; up to Scale 1.1 it
    // keeps its full size.
    const float bw = static_cast<float>(w) / k;
    const float bh = static_cast<float>(h) / k;
    for (engine::SceneObject* o : objects) {
        const Vector3 p = o->transform().position();
        // Measured in three dimensions, so height counts as well: with Distance 100 and Scale 2,
        // an object 250 units straight above the player is left out although it would map to the
        // centre.
        if (Vector3::distance(p, centre) > Distance * Scale) continue;
        const Vector2 q = mapPosition(p);
        // Only blips lying wholly inside the round scope.
        if ((q - middle).length() + static_cast<float>(w / 2) >= Size * 0.5f) continue;
        Overlay::of(engine()).drawTexture(Rect(q.x - bw * 0.5f, q.y - bh * 0.5f, bw, bh), texture);
    }
}

void RadarSystem::onGui() {
    if (!Show) return;
    Overlay& overlay = Overlay::of(engine());
    overlay.pushTransform();
    overlay.setTint(engine::Color(ColorMult.r, ColorMult.g, ColorMult.b, Alpha));
    const Rect panel(inposition.x, inposition.y, Size, Size);
    overlay.scaleMarks(Overlay::anchorOf(panel, static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height())));
    const Vector2 centre = inposition + Vector2(Size / 2, Size / 2);
    // The turns are about the radar's middle where the interface size put it.
    const Vector2 middle = overlay.transform().apply(centre);
    const float heading = transform().eulerAngles().y;
    // The heading is read from this object's own transform, while the blips are centred on Player.
    if (MapRotation) overlay.rotateAroundPivot(-heading, middle);
    // Colour-blind-safe marks: each kind of blip in a shape of its own (the "_marked" textures).
    const auto* display = engine().findSystem<engine::DesktopDisplay>();
    const bool colourBlind = display && display->settings().colourBlindMarks;
    for (std::size_t i = 0; i < EnemyTag.size(); ++i) {
        // Tags and textures pair up by index; with five tags and three textures only the first
        // three tags are drawn.
        if (i >= Navtexture.size()) break;
        drawBlips(scene().findAllWithTag(EnemyTag[i]), colourBlind ? Navtexture[i] + "_marked" : Navtexture[i]);
    }
    // Drawn before the second turn, so with MapRotation the background turns together with the
    // blips.
    if (!NavBG.empty()) overlay.drawTexture(panel, NavBG);
    // With MapRotation this undoes the first turn; without it the compass alone turns with the heading.
    overlay.rotateAroundPivot(heading, middle);
    // The compass keeps its texture's own pixel size, whatever Size is, and is centred on the
    // radar.
    if (!NavCompass.empty()) {
        const int w = Overlay::textureWidth(NavCompass);
        const int h = Overlay::textureHeight(NavCompass);
        overlay.drawTexture(Rect(centre.x - static_cast<float>(w / 2), centre.y - static_cast<float>(h / 2),
                                 static_cast<float>(w), static_cast<float>(h)),
                            NavCompass);
    }
    // Matches the push at the top, so the scaling and turns do not carry over to later drawing.
    // The early return for a hidden radar comes before that push, which keeps the pair balanced.
    overlay.popTransform();
}

} // namespace Ordnexcomponent
