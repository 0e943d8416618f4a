/*
 * Paints the menu's icons and stage pictures from simple shapes, in canvas units with y growing
 * downwards. One table pairs a name and size with a painting function: menuIcons() lists the names
 * and sizes, while drawMenuIcon() finds an entry, runs its painter on a new canvas and returns the
 * texture. Later shapes cover earlier ones, so shadows come first and highlights last. Painters
 * use fixed coordinates, so changing a size in the table does not scale the picture.
 */
#include "content/MenuIcons.h"

#include "content/PixelCanvas.h"

#include <cmath>
#include <functional>
#include <string>

namespace content {
namespace {

using engine::Color;
using P = engine::Vector2;

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Shadow{0.0f, 0.0f, 0.0f, 0.4f};
constexpr Color GoldLight{1.0f, 0.93f, 0.55f, 1.0f};

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// A soft drop shadow under the picture: the same shapes, dark, a little lower.
void dropShadow(PixelCanvas& c, const std::function<void(PixelCanvas&, Color)>& draw) {
    // The grow setting stays on the canvas, so it has to return to 0 before the picture is drawn;
    // otherwise the picture would grow as well and hide the rim of its shadow.
    c.setGrow(1.5f);
    draw(c, Shadow);
    c.setGrow(0.0f);
}

// A star of `points` points as convex pieces: the inner polygon and one triangle per point.
void star(PixelCanvas& c, P o, float outer, float inner, int points, Color col, float turn = 0.0f) {
    // Collects the inner corners for the middle polygon. With 5 points the tips are at 0, 72, 144
    // degrees and so on, and the inner corners 36 degrees to either side, so neighbouring
    // triangles share a corner and leave no gap.
    std::vector<P> core;
    for (int i = 0; i < points; ++i) {
        const float a = turn + 360.0f * static_cast<float>(i) / static_cast<float>(points);
        const float half = 180.0f / static_cast<float>(points);
        core.push_back(PixelCanvas::polar(o, inner, a + half));
        c.polygon({PixelCanvas::polar(o, outer, a), PixelCanvas::polar(o, inner, a - half),
                   PixelCanvas::polar(o, inner, a + half)},
                  col);
    }
    c.polygon(core, col);
}

void skinStar(PixelCanvas& c) {
    const P o{48, 50};
    // The shadow is a slightly larger star, 3 units lower. The paler star on top is shifted up and
    // to the left, so the light seems to come from there.
    star(c, {48, 53}, 42, 19, 5, Shadow);
    star(c, o, 40, 18, 5, {0.75f, 0.35f, 1.0f, 1.0f});
    star(c, {46, 47}, 26, 11, 5, {0.9f, 0.65f, 1.0f, 1.0f});
    c.disc({40, 40}, 5, {1, 1, 1, 0.85f});
}

void gear(PixelCanvas& c) {
    const P o{48, 48};
    // The shape takes its colour as a parameter so that shadow and picture are drawn from the same
    // outline.
    auto shape = [&](PixelCanvas& k, Color col) {
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i);
            // A tooth narrows outwards, from 15 degrees either side at radius 30 to 9 degrees at
            // radius 42.
            k.polygon({PixelCanvas::polar(o, 30, a - 15), PixelCanvas::polar(o, 42, a - 9),
                       PixelCanvas::polar(o, 42, a + 9), PixelCanvas::polar(o, 30, a + 15)},
                      col);
        }
        // The band reaches 24 + 7 = 31, just past the foot of the teeth at 30, so they join it;
        // the middle stays open.
        k.ring(o, 24, 14, col);
    };
    dropShadow(c, shape);
    shape(c, White);
}

void lock(PixelCanvas& c) {
    auto shape = [](PixelCanvas& k, Color col) {
        // The arc's ends are centred on x = 30 and 66 and are 8 wide, which gives 26 to 34 and 62
        // to 70: exactly the two straight legs below. The legs run on to y = 46, into the body
        // that starts at 44.
        k.arc({48, 40}, 18, 8, -90, 90, col);
        k.rect({26, 40}, {8, 6}, 2, col);
        k.rect({62, 40}, {8, 6}, 2, col);
        k.rect({20, 44}, {56, 42}, 8, col);
    };
    dropShadow(c, shape);
    shape(c, {0.95f, 0.95f, 1.0f, 1.0f});
    // Disc and slot overlap between y = 62 and 66, so they read as one keyhole.
    c.disc({48, 60}, 6, {0.2f, 0.22f, 0.3f, 1.0f});
    c.rect({45, 62}, {6, 12}, 2, {0.2f, 0.22f, 0.3f, 1.0f});
}

void tick(PixelCanvas& c) {
    // Being 2 larger and 2 lower, the shadow has its top edge at 10 like the green disc, but its
    // bottom at 90 instead of 86, so it shows mainly below.
    c.disc({48, 50}, 40, Shadow);
    c.disc({48, 48}, 38, {0.2f, 0.78f, 0.38f, 1.0f});
    c.line({28, 50}, {42, 64}, 10, White);
    c.line({42, 64}, {68, 34}, 10, White);
}

void chevron(PixelCanvas& c, bool right) {
    auto shape = [right](PixelCanvas& k, Color col) {
        // The left values are the right ones mirrored about the middle, x = 48: 96 - 62 = 34 and
        // 96 - 38 = 58. Change them in pairs.
        const float tip = right ? 62.0f : 34.0f, back = right ? 38.0f : 58.0f;
        k.line({back, 24}, {tip, 48}, 13, col);
        k.line({tip, 48}, {back, 72}, 13, col);
    };
    dropShadow(c, shape);
    shape(c, White);
}

void back(PixelCanvas& c) {
    auto shape = [](PixelCanvas& k, Color col) {
        k.line({26, 48}, {72, 48}, 11, col);
        k.line({26, 48}, {46, 28}, 11, col);
        k.line({26, 48}, {46, 68}, 11, col);
    };
    dropShadow(c, shape);
    shape(c, White);
}

void shield(PixelCanvas& c, Color col) {
    auto shape = [](PixelCanvas& k, Color cc) {
        // The rectangle ends at y = 54 and its corners start to round at 46, where the triangle
        // begins at full width; the overlap hides the joint.
        k.rect({20, 14}, {56, 40}, 8, cc);
        k.polygon({{20, 46}, {76, 46}, {48, 86}}, cc);
    };
    dropShadow(c, shape);
    shape(c, col);
    // A lighter panel on the right half only, from the middle to 6 units inside the edge, makes
    // the shield look folded.
    c.rect({48, 20}, {22, 30}, 4, mix(col, White, 0.35f));
    c.polygon({{48, 50}, {70, 50}, {48, 78}}, mix(col, White, 0.35f));
}

void attack(PixelCanvas& c) {
    // The turn of 22.5 degrees is half the 45 between points, which puts a gap rather than a point
    // at angle 0.
    star(c, {48, 51}, 42, 16, 8, Shadow, 22.5f);
    star(c, {48, 48}, 40, 15, 8, {1.0f, 0.45f, 0.2f, 1.0f}, 22.5f);
    star(c, {48, 48}, 24, 10, 8, {1.0f, 0.85f, 0.35f, 1.0f}, 22.5f);
}

void upgrade(PixelCanvas& c) {
    auto shape = [](PixelCanvas& k, Color col) {
        // The same chevron twice, the second 26 units lower.
        for (float y : {0.0f, 26.0f}) {
            k.line({24, 50 + y}, {48, 26 + y}, 12, col);
            k.line({48, 26 + y}, {72, 50 + y}, 12, col);
        }
    };
    dropShadow(c, shape);
    shape(c, White);
}

void talent(PixelCanvas& c) {
    c.disc({48, 51}, 40, Shadow);
    c.disc({48, 48}, 38, {0.35f, 0.3f, 0.85f, 1.0f});
    c.ring({48, 48}, 36, 4, {0.7f, 0.65f, 1.0f, 1.0f});
    star(c, {48, 50}, 26, 11, 5, GoldLight);
}

void paint(PixelCanvas& c) {
    auto shape = [](PixelCanvas& k, Color col) {
        // The triangle's lower corners are 21 from the middle at y = 48, where the disc is about
        // 21.8 wide to each side, so they stay inside it and the drop has no notches.
        k.disc({48, 58}, 24, col);
        k.polygon({{27, 48}, {48, 12}, {69, 48}}, col);
    };
    dropShadow(c, shape);
    c.disc({48, 58}, 24, {0.2f, 0.7f, 1.0f, 1.0f});
    c.polygon({{27, 48}, {48, 12}, {69, 48}}, {0.2f, 0.7f, 1.0f, 1.0f});
    c.disc({40, 60}, 7, {0.75f, 0.92f, 1.0f, 1.0f});
}

void wheel(PixelCanvas& c) {
    const P o{48, 48};
    c.disc({48, 51}, 42, Shadow);
    const Color slices[4] = {
        {1.0f, 0.35f, 0.35f, 1}, {1.0f, 0.8f, 0.25f, 1}, {0.35f, 0.8f, 1.0f, 1}, {0.5f, 0.9f, 0.4f, 1}};
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        // The extra point halfway along the slice keeps its edge near the circle. A single
        // straight edge would dip to about 35.1, inside the white ring's inner side at 35.5; with
        // the point it dips only to about 37.3.
        c.polygon({o, PixelCanvas::polar(o, 38, a), PixelCanvas::polar(o, 38, a + 22.5f),
                   PixelCanvas::polar(o, 38, a + 45)},
                  slices[i % 4]);
    }
    // Drawn after the slices to cover their flat outer edges. The pointer comes last, its tip at y
    // = 20 reaching over the rim onto the slices.
    c.ring(o, 38, 5, White);
    c.disc(o, 8, White);
    c.polygon({{40, 4}, {56, 4}, {48, 20}}, White);
}

void gift(PixelCanvas& c) {
    const Color box{0.95f, 0.3f, 0.45f, 1.0f}, ribbon = GoldLight;
    // Back to front: shadow, box, lid, then the ribbon over both. The ribbon ends at y = 84, level
    // with the bottom of the box.
    c.rect({16, 40}, {64, 46}, 6, Shadow);
    c.rect({18, 42}, {60, 42}, 5, box);
    c.rect({14, 30}, {68, 16}, 5, mix(box, White, 0.2f));
    c.rect({43, 30}, {10, 54}, 2, ribbon);
    // The loops are centred 10 to either side of the ribbon's middle and reach 8 + 2.5 = 10.5, so
    // they just meet there.
    c.ring({38, 24}, 8, 5, ribbon);
    c.ring({58, 24}, 8, 5, ribbon);
}

void playIcon(PixelCanvas& c) {
    c.polygon({{32, 22}, {76, 48}, {32, 74}}, Shadow);
    c.polygon({{30, 20}, {72, 46}, {30, 72}}, White);
}

void heal(PixelCanvas& c) {
    c.disc({48, 51}, 40, Shadow);
    c.disc({48, 48}, 38, {0.25f, 0.8f, 0.45f, 1.0f});
    c.rect({40, 24}, {16, 48}, 4, White);
    c.rect({24, 40}, {48, 16}, 4, White);
}

void speed(PixelCanvas& c) {
    auto shape = [](PixelCanvas& k, Color col) {
        // Two chevrons side by side, the second 24 units to the right.
        for (float x : {0.0f, 24.0f}) {
            k.line({22 + x, 26}, {44 + x, 48}, 11, col);
            k.line({44 + x, 48}, {22 + x, 70}, 11, col);
        }
    };
    dropShadow(c, shape);
    shape(c, {1.0f, 0.85f, 0.3f, 1.0f});
}

// A stage's landscape: sky, sun, two mountain ranges and the ground, in its colours.
struct Landscape {
    Color skyTop, skyHorizon, far, near, ground;
    // When set, a fixed blue replaces `ground`, and a pale line marks the shore.
    bool water;
    // When set, the three far peaks get white caps.
    bool snow;
};

void landscape(PixelCanvas& c, const Landscape& l) {
    const float w = 256, h = 144;
    // The sky reaches its horizon colour at y = 100, behind the mountains, and is an even mix of
    // both colours at y = 50.
    c.rect({0, 0}, {w, h}, 14, [&](P p) { return mix(l.skyTop, l.skyHorizon, p.y / 100.0f); });
    c.disc({196, 40}, 16, {1.0f, 0.96f, 0.8f, 0.9f});
    c.disc({196, 40}, 24, {1.0f, 0.96f, 0.8f, 0.2f});
    // Both ridges run from x = -10 to 266, past the 256-wide picture, so that they meet its sides
    // without a gap.
    const P farPeaks[] = {{-10, 100}, {30, 62}, {70, 92}, {110, 54}, {160, 96}, {200, 66}, {266, 100}};
    // One four-sided piece per pair of neighbouring points keeps each polygon convex. The 7 is the
    // number of points and must follow the array; the feet at y = 124 vanish behind the ground,
    // which starts at 112.
    for (int i = 0; i + 1 < 7; ++i)
        c.polygon({farPeaks[i], farPeaks[i + 1], {farPeaks[i + 1].x, 124}, {farPeaks[i].x, 124}}, l.far);
    // Odd entries are the peaks, even ones the valleys. A cap falls 12 over 10 units, steeper than
    // the steepest slope here (38 over 40), so its lower corners stay on the mountain.
    for (int i = 1; i < 6; i += 2)
        if (l.snow)
            c.polygon({farPeaks[i],
                       {farPeaks[i].x - 10, farPeaks[i].y + 12},
                       {farPeaks[i].x + 10, farPeaks[i].y + 12}},
                      {0.97f, 0.98f, 1.0f, 1.0f});
    const P nearHills[] = {{-10, 120}, {50, 94}, {120, 114}, {180, 90}, {266, 116}};
    // The feet stop at y = 130, where the picture's rounded bottom corners begin, so the hills do
    // not fill those corners.
    for (int i = 0; i + 1 < 5; ++i)
        c.polygon({nearHills[i], nearHills[i + 1], {nearHills[i + 1].x, 130}, {nearHills[i].x, 130}}, l.near);
    const Color ground = l.water ? Color{0.15f, 0.45f, 0.7f, 1.0f} : l.ground;
    c.rect({0, 112}, {w, h - 112}, 14, ground); // the picture's rounded bottom corners
    // A height of 16 is enough to square off the 14-unit rounding at the top of the rectangle
    // before it.
    c.rect({0, 112}, {w, 16}, 0, ground);       // a straight shore line
    if (l.water) c.rect({0, 112}, {w, 4}, 0, {0.6f, 0.85f, 1.0f, 0.6f});
}

struct Entry {
    OverlayTextureInfo info;
    std::function<void(PixelCanvas&)> draw;
};

// Built on first use and kept, so references to it stay valid. The order here is also the order in
// which menuIcons() lists the pictures.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {{"icon_skinstar", 96, 96}, skinStar},
        {{"icon_settings", 96, 96}, gear},
        {{"icon_lock", 96, 96}, lock},
        {{"icon_tick", 96, 96}, tick},
        {{"icon_arrow_left", 96, 96}, [](PixelCanvas& c) { chevron(c, false); }},
        {{"icon_arrow_right", 96, 96}, [](PixelCanvas& c) { chevron(c, true); }},
        {{"icon_back", 96, 96}, back},
        {{"icon_armor", 96, 96},
         [](PixelCanvas& c) {
             shield(c, {0.35f, 0.6f, 1.0f, 1.0f});
         }},
        {{"icon_attack", 96, 96}, attack},
        {{"icon_upgrade", 96, 96}, upgrade},
        {{"icon_talent", 96, 96}, talent},
        {{"icon_paint", 96, 96}, paint},
        {{"icon_wheel", 96, 96}, wheel},
        {{"icon_gift", 96, 96}, gift},
        {{"icon_play", 96, 96}, playIcon},
        {{"icon_heal", 96, 96}, heal},
        {{"icon_speed", 96, 96}, speed},
        {{"map_woodlands", 256, 144},
         [](PixelCanvas& c) {
             // The values follow the fields of Landscape: sky top, sky horizon, far range, near
             // hills, ground, then the water and snow flags.
             landscape(c, {{0.3f, 0.55f, 0.9f, 1},
                           {0.75f, 0.88f, 0.95f, 1},
                           {0.35f, 0.5f, 0.45f, 1},
                           {0.2f, 0.45f, 0.22f, 1},
                           {0.28f, 0.55f, 0.25f, 1},
                           false,
                           false});
         }},
        {{"map_desert", 256, 144},
         [](PixelCanvas& c) {
             landscape(c, {{0.45f, 0.65f, 0.95f, 1},
                           {0.98f, 0.88f, 0.7f, 1},
                           {0.8f, 0.6f, 0.4f, 1},
                           {0.88f, 0.7f, 0.42f, 1},
                           {0.93f, 0.8f, 0.55f, 1},
                           false,
                           false});
         }},
        {{"map_lonely_island", 256, 144},
         [](PixelCanvas& c) {
             // Water is on here, so the fifth colour does not show.
             landscape(c, {{0.2f, 0.55f, 0.95f, 1},
                           {0.7f, 0.9f, 1.0f, 1},
                           {0.3f, 0.55f, 0.4f, 1},
                           {0.25f, 0.6f, 0.3f, 1},
                           {0.2f, 0.5f, 0.7f, 1},
                           true,
                           false});
         }},
        {{"map_alpine", 256, 144},
         [](PixelCanvas& c) {
             landscape(c, {{0.25f, 0.45f, 0.85f, 1},
                           {0.8f, 0.88f, 0.95f, 1},
                           {0.45f, 0.5f, 0.6f, 1},
                           {0.3f, 0.5f, 0.32f, 1},
                           {0.35f, 0.55f, 0.35f, 1},
                           false,
                           true});
         }},
        {{"map_arctic", 256, 144},
         [](PixelCanvas& c) {
             landscape(c, {{0.4f, 0.6f, 0.85f, 1},
                           {0.88f, 0.94f, 1.0f, 1},
                           {0.75f, 0.82f, 0.92f, 1},
                           {0.88f, 0.92f, 0.98f, 1},
                           {0.95f, 0.97f, 1.0f, 1},
                           false,
                           true});
         }},
        {{"map_asia", 256, 144},
         [](PixelCanvas& c) {
             landscape(c, {{0.55f, 0.45f, 0.75f, 1},
                           {1.0f, 0.75f, 0.6f, 1},
                           {0.45f, 0.4f, 0.55f, 1},
                           {0.3f, 0.45f, 0.35f, 1},
                           {0.25f, 0.45f, 0.6f, 1},
                           true,
                           false});
         }},
    };
    return list;
}

} // namespace

const std::vector<OverlayTextureInfo>& menuIcons() {
    // Copied out of the table once, so callers can keep the reference without seeing the painters.
    static const std::vector<OverlayTextureInfo> infos = [] {
        std::vector<OverlayTextureInfo> out;
        for (const Entry& e : entries()) out.push_back(e.info);
        return out;
    }();
    return infos;
}

std::shared_ptr<engine::Texture> drawMenuIcon(std::string_view name) {
    for (const Entry& e : entries()) {
        if (e.info.name != name) continue;
        // Each call paints afresh on its own canvas; nothing is cached here.
        PixelCanvas c(e.info.width, e.info.height);
        e.draw(c);
        return c.texture(std::string(name));
    }
    // A name that is not in the table gives null, not a blank texture.
    return nullptr;
}

} // namespace content
