/*
 * Paints the HUD pictures from code, one function per picture, using pixel coordinates on a
 * PixelCanvas. A table pairs each name and size with its painter; overlayTextures() exposes the
 * names and sizes, and drawOverlayTexture() finds a row, makes a canvas of that size, runs the
 * painter and turns the result into a texture. The coordinates in a painter are written for the
 * size in its row, so the two have to change together. Many painters go through outlined(), which
 * runs the same drawing code twice and therefore needs it to use the colour it is handed.
 */
#include "content/OverlayTextures.h"

#include "content/PixelCanvas.h"

#include <functional>
#include <string>

namespace content {
namespace {

using engine::Color;
using P = engine::Vector2;

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Shadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color HudGreen{0.45f, 1.0f, 0.55f, 1.0f};
constexpr Color Enemy{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color Ally{0.3f, 0.85f, 1.0f, 1.0f};

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Draws a picture twice: a dark, slightly larger copy first, so it reads over bright sky and snow.
void outlined(PixelCanvas& c, const std::function<void(PixelCanvas&, Color)>& draw, Color color,
              float outline = 1.5f) {
    // Grow widens every shape in the shadow pass: with 1.5, a stroke 2 px wide becomes 5 px. It
    // must go back to 0 before the second pass, or the coloured copy would cover its own outline,
    // and shapes drawn directly afterwards would be enlarged too.
    c.setGrow(outline);
    draw(c, Shadow);
    c.setGrow(0.0f);
    draw(c, color);
}

void crosshair(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{32, 32};
            k.ring(o, 12.0f, 2.0f, col);
            // The ticks start at 17 px, clear of the ring. Their outer end at 28 px, plus 1 px of
            // round cap and 1.5 px of outline, reaches 30.5 px and so stays inside the 32 px half
            // size.
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
                k.line(PixelCanvas::polar(o, 17, a), PixelCanvas::polar(o, 28, a), 2.0f, col);
            k.disc(o, 1.8f, col);
        },
        White);
}

void crosshairCockpit(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{48, 48};
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
                // Each arc spans 60 degrees and leaves a 30 degree gap centred on the axis, for
                // example from 75 to 105, where the tick on the next line passes through.
                k.arc(o, 30.0f, 2.0f, a + 15.0f, a + 75.0f, col);
                k.line(PixelCanvas::polar(o, 22, a), PixelCanvas::polar(o, 38, a), 2.0f, col);
            }
            // These short marks sit just outside the middle of each arc: 45 degrees is halfway
            // between 15 and 75.
            for (float a : {45.0f, 135.0f, 225.0f, 315.0f})
                k.line(PixelCanvas::polar(o, 33, a), PixelCanvas::polar(o, 37, a), 1.5f, col);
            k.line({42, 48}, {54, 48}, 1.5f, col);
            k.line({48, 42}, {48, 54}, 1.5f, col);
        },
        HudGreen);
}

void targetMarker(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            // 4.5 and 43.5 add up to 48, the canvas size, so the corners are symmetric. Half the 3
            // px stroke plus the 1.5 px outline takes up 3 px, which leaves 1.5 px free at the
            // edge.
            const float in = 4.5f, arm = 12.0f, far = 43.5f;
            for (float x : {in, far})
                for (float y : {in, far}) {
                    // The arms always run towards the middle: from x = 4.5 to 16.5 on the left and
                    // from 43.5 to 31.5 on the right, which leaves the centre of each side open.
                    const float dx = x < 24 ? arm : -arm, dy = y < 24 ? arm : -arm;
                    k.line({x, y}, {x + dx, y}, 3.0f, col);
                    k.line({x, y}, {x, y + dy}, 3.0f, col);
                }
        },
        Enemy);
}

void targetMarkerAlly(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P pts[4] = {{24, 6}, {42, 24}, {24, 42}, {6, 24}};
            // The modulo closes the diamond: for i = 3 the line runs from the last corner back to
            // the first.
            for (int i = 0; i < 4; ++i) k.line(pts[i], pts[(i + 1) % 4], 3.0f, col);
            k.disc({24, 24}, 2.5f, col);
        },
        Ally);
}

void lockOn(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{32, 32};
            k.ring(o, 25.0f, 2.5f, col);
            // Each triangle has its tip at 17 px, pointing at the centre, and its base at 29 px.
            // Twelve degrees to either side at that radius makes the base about 12 px wide, lying
            // across the ring.
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
                k.polygon({PixelCanvas::polar(o, 17, a), PixelCanvas::polar(o, 29, a - 12),
                           PixelCanvas::polar(o, 29, a + 12)},
                          col);
            const P d[4] = {{32, 26}, {38, 32}, {32, 38}, {26, 32}};
            for (int i = 0; i < 4; ++i) k.line(d[i], d[(i + 1) % 4], 1.8f, col);
        },
        Enemy);
}

void horizonLine(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            // The line is broken from x = 216 to 296 to make room for the shallow V drawn below,
            // whose tip is at the centre, x = 256.
            k.line({8, 8}, {216, 8}, 3.0f, col);
            k.line({296, 8}, {504, 8}, 3.0f, col);
            k.line({8, 8}, {8, 14}, 2.5f, col);
            k.line({504, 8}, {504, 14}, 2.5f, col);
            k.line({238, 4}, {256, 12}, 2.5f, col);
            k.line({256, 12}, {274, 4}, 2.5f, col);
        },
        HudGreen, 1.0f);
}

void pitchLadder(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            // A major rung in the middle; a minor one on the seam, drawn on both edges so the tiles join.
            k.line({40, 64}, {108, 64}, 3.0f, col);
            k.line({148, 64}, {216, 64}, 3.0f, col);
            k.line({40, 64}, {40, 74}, 2.5f, col);
            k.line({216, 64}, {216, 74}, 2.5f, col);
            // Only half of each stroke falls on the canvas: the one at y = 0 shows its lower half,
            // the one at y = 128 its upper half. When the texture repeats vertically they meet as
            // one 2 px rung, which is why this picture's table row sets repeat.
            for (float y : {0.0f, 128.0f}) {
                // Scaling the alpha of col, rather than setting a fixed one, keeps the shadow pass
                // fainter as well: 0.45 becomes 0.36 there, while the green pass gets 0.8.
                k.line({80, y}, {112, y}, 2.0f, withAlpha(col, col.a * 0.8f));
                k.line({144, y}, {176, y}, 2.0f, withAlpha(col, col.a * 0.8f));
            }
        },
        HudGreen, 1.0f);
}

void radarFrame(PixelCanvas& c) {
    const P o{128, 128};
    // The translucent disc goes down first because everything after it is blended on top. It also
    // serves as the dark backing, so this picture does without outlined().
    c.disc(o, 124.0f, {0.0f, 0.12f, 0.06f, 0.45f});
    // The two inner rings lie at about two thirds and one third of the rim's radius of 123.
    c.ring(o, 83.0f, 1.5f, withAlpha(HudGreen, 0.45f));
    c.ring(o, 41.0f, 1.5f, withAlpha(HudGreen, 0.45f));
    c.line({128, 6}, {128, 250}, 1.2f, withAlpha(HudGreen, 0.3f));
    c.line({6, 128}, {250, 128}, 1.2f, withAlpha(HudGreen, 0.3f));
    c.ring(o, 123.0f, 3.0f, withAlpha(HudGreen, 0.9f));
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        c.line(PixelCanvas::polar(o, 113, a), PixelCanvas::polar(o, 121, a), 2.0f, withAlpha(HudGreen, 0.9f));
    }
}

void compass(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{64, 64};
            k.ring(o, 60.0f, 2.0f, col);
            for (int i = 0; i < 36; ++i) {
                const float a = 10.0f * static_cast<float>(i);
                // Multiples of 9 are also multiples of 3, so the longer length has to be tested
                // first. i = 9 (90 degrees) gives 12 px, i = 3 (30 degrees) gives 8 px and i = 1
                // gives 4.5 px.
                const float len = i % 9 == 0 ? 12.0f : (i % 3 == 0 ? 8.0f : 4.5f);
                // The outer end stays at 59 px and the extra length grows inwards. The north tick
                // therefore ends at y = 17, above the letter, which starts at y = 24.
                k.line(PixelCanvas::polar(o, 59 - len, a), PixelCanvas::polar(o, 59, a),
                       i % 9 == 0 ? 2.5f : 1.5f, col);
            }
        },
        White, 1.0f);
    // North: a red letter N under the top tick.
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            k.line({58, 24}, {58, 36}, 2.4f, col);
            k.line({58, 24}, {70, 36}, 2.4f, col);
            k.line({70, 36}, {70, 24}, 2.4f, col);
        },
        Enemy, 1.0f);
}

void blip(PixelCanvas& c, Color color) {
    // The larger disc leaves a dark rim 1.5 px wide around the coloured one.
    c.disc({8, 8}, 6.5f, Shadow);
    c.disc({8, 8}, 5.0f, color);
}

// For colour-blind-safe marks: enemies a diamond, allies a ring round a dot; neither needs its colour read.
void blipEnemyMarked(PixelCanvas& c) {
    // The dark corners lie 7.5 px from the centre and the red ones 6 px, which gives a rim of
    // roughly 1 px along the slanted edges.
    c.polygon({{8, 0.5f}, {15.5f, 8}, {8, 15.5f}, {0.5f, 8}}, Shadow);
    c.polygon({{8, 2}, {14, 8}, {8, 14}, {2, 8}}, Enemy);
}

void blipAllyMarked(PixelCanvas& c) {
    c.disc({8, 8}, 7.0f, Shadow);
    c.ring({8, 8}, 5.0f, 2.0f, Ally);
    c.disc({8, 8}, 1.8f, Ally);
}

void blipPlayer(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            k.polygon({{8, 1.5f}, {13.5f, 14}, {2.5f, 14}}, col);
        },
        {1.0f, 0.95f, 0.4f, 1.0f}, 1.0f);
}

void buttonRound(PixelCanvas& c) {
    const P o{64, 64};
    c.disc(o, 60.0f, {0.08f, 0.1f, 0.14f, 0.55f});
    c.ring(o, 59.0f, 4.0f, withAlpha(White, 0.9f));
    c.ring(o, 51.0f, 1.5f, withAlpha(White, 0.35f));
}

void bar(PixelCanvas& c, Color from, Color to) {
    // The dark backing extends 4 px beyond the coloured bar on all four sides.
    c.rect({1, 3}, {254, 26}, 13.0f, {0.0f, 0.0f, 0.0f, 0.55f});
    c.rect({5, 7}, {246, 18}, 9.0f, [=](P p) {
        // The bar starts at x = 5 and is 246 px wide, so the blend factor runs from 0 at its left
        // edge to 1 at x = 251; x = 128 gives exactly 0.5.
        const Color base = Color::lerp(from, to, (p.x - 5.0f) / 246.0f);
        // A lighter band along the top gives the bar some roundness.
        return Color::lerp(base, White, p.y < 12.0f ? 0.35f : 0.0f);
    });
}

void iconGun(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            for (float x : {26.0f, 48.0f, 70.0f}) {
                // x is the centre of a round. A corner radius of 7 is half the 14 px width, so
                // both ends become half circles. The strip below starts 2 px under it, a gap that
                // the 2 px outline fills with shadow.
                k.rect({x - 7, 24}, {14, 44}, 7.0f, col);
                k.rect({x - 8.5f, 70}, {17, 6}, 1.5f, col);
            }
        },
        White, 2.0f);
}

void iconRocket(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            k.line({30, 66}, {60, 36}, 16.0f, col);
            k.polygon({{54, 31}, {65, 42}, {74, 22}}, col);
            k.polygon({{24, 60}, {36, 72}, {18, 82}, {14, 70}}, col);
            k.polygon({{28, 52}, {38, 62}, {28, 68}, {22, 60}}, col);
        },
        White, 2.0f);
    // The flame has its own colour, so it is drawn after outlined() has finished, at its true size
    // and without a shadow.
    c.polygon({{22, 76}, {16, 86}, {12, 80}}, {1.0f, 0.6f, 0.15f, 1.0f});
}

void iconMissile(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            k.line({22, 74}, {66, 30}, 10.0f, col);
            k.polygon({{62, 26}, {70, 34}, {78, 18}}, col);
            k.polygon({{18, 66}, {30, 78}, {14, 84}, {12, 72}}, col);
            k.polygon({{48, 40}, {56, 48}, {50, 56}, {40, 48}}, col);
        },
        White, 2.0f);
}

void iconNuke(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{48, 48};
            k.ring(o, 40.0f, 5.0f, col);
            k.disc(o, 6.5f, col);
            // Each blade spans 60 degrees and is followed by an equal gap. Starting at -30 centres
            // the first one on straight up; the others are centred on 120 and 240 degrees.
            for (float a : {-30.0f, 90.0f, 210.0f}) k.arc(o, 23.0f, 20.0f, a, a + 60.0f, col);
        },
        {1.0f, 0.85f, 0.2f, 1.0f}, 2.0f);
}

void iconBoost(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            // The same chevron is drawn twice, 24 px apart, with the points at y = 32 and y = 56.
            for (float y : {0.0f, 24.0f}) {
                k.line({26, 54 + y}, {48, 32 + y}, 11.0f, col);
                k.line({48, 32 + y}, {70, 54 + y}, 11.0f, col);
            }
        },
        {0.4f, 0.9f, 1.0f, 1.0f}, 2.0f);
}

void iconPause(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            k.ring({48, 48}, 41.0f, 5.0f, col);
            // The bars cover x = 33 to 44 and 52 to 63, so they sit evenly about the centre at 48
            // with 8 px between them.
            k.rect({33, 29}, {11, 38}, 2.5f, col);
            k.rect({52, 29}, {11, 38}, 2.5f, col);
        },
        White, 2.0f);
}

// A solid arrow head pointing right: toward an enemy off screen, or where a hit came from.
void hudArrow(PixelCanvas& c) {
    outlined(c, [](PixelCanvas& k, Color col) { k.polygon({{28, 16}, {6, 5}, {11, 16}, {6, 27}}, col); }, White);
}

// Four short ticks round the sight: the player's rounds hit.
void hitMarker(PixelCanvas& c) {
    outlined(
        c,
        [](PixelCanvas& k, Color col) {
            const P o{20, 20};
            // The ticks begin 7 px from the centre, so the point being aimed at stays uncovered.
            for (float a : {45.0f, 135.0f, 225.0f, 315.0f})
                k.line(PixelCanvas::polar(o, 7, a), PixelCanvas::polar(o, 16, a), 2.5f, col);
        },
        White);
}

struct Entry {
    OverlayTextureInfo info;
    std::function<void(PixelCanvas&)> draw;
    // Passed on to PixelCanvas::texture(); rows that leave it out get false.
    bool repeat = false;
};

// Built once, on the first call. A new picture needs a painter and a row here, since
// overlayTextures() and drawOverlayTexture() both read this table. Names must be unique because
// the lookup stops at the first match.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {{"crosshair", 64, 64}, crosshair},
        {{"crosshair_cockpit", 96, 96}, crosshairCockpit},
        {{"target_marker", 48, 48}, targetMarker},
        {{"target_marker_ally", 48, 48}, targetMarkerAlly},
        {{"lock_on", 64, 64}, lockOn},
        {{"hud_arrow", 32, 32}, hudArrow},
        {{"hit_marker", 40, 40}, hitMarker},
        {{"horizon_line", 512, 16}, horizonLine},
        {{"pitch_ladder", 256, 128}, pitchLadder, true},
        {{"radar_frame", 256, 256}, radarFrame},
        {{"compass", 128, 128}, compass},
        {{"blip_enemy", 16, 16}, [](PixelCanvas& c) { blip(c, Enemy); }},
        {{"blip_ally", 16, 16}, [](PixelCanvas& c) { blip(c, Ally); }},
        {{"blip_enemy_marked", 16, 16}, blipEnemyMarked},
        {{"blip_ally_marked", 16, 16}, blipAllyMarked},
        {{"blip_player", 16, 16}, blipPlayer},
        {{"white", 8, 8}, [](PixelCanvas& c) { c.fill(White); }},
        {{"button_round", 128, 128}, buttonRound},
        {{"boost_bar", 256, 32},
         [](PixelCanvas& c) {
             bar(c, {0.2f, 0.6f, 1.0f, 1.0f}, {0.4f, 0.95f, 1.0f, 1.0f});
         }},
        {{"health_bar", 256, 32},
         [](PixelCanvas& c) {
             bar(c, {0.15f, 0.7f, 0.25f, 1.0f}, {0.5f, 1.0f, 0.4f, 1.0f});
         }},
        {{"icon_gun", 96, 96}, iconGun},
        {{"icon_rocket", 96, 96}, iconRocket},
        {{"icon_missile", 96, 96}, iconMissile},
        {{"icon_nuke", 96, 96}, iconNuke},
        {{"icon_boost", 96, 96}, iconBoost},
        {{"icon_pause", 96, 96}, iconPause},
    };
    return list;
}

} // namespace

// The list is copied from the table once and kept for the life of the program, so the returned
// reference stays valid. The name views stay valid too, as they point at string literals.
const std::vector<OverlayTextureInfo>& overlayTextures() {
    static const std::vector<OverlayTextureInfo> list = [] {
        std::vector<OverlayTextureInfo> out;
        for (const Entry& e : entries()) out.push_back(e.info);
        return out;
    }();
    return list;
}

// Paints a fresh picture on each call and keeps nothing, so a caller that wants to reuse the
// result has to hold on to it.
std::shared_ptr<engine::Texture> drawOverlayTexture(std::string_view name) {
    for (const Entry& e : entries()) {
        if (e.info.name != name) continue;
        PixelCanvas canvas(e.info.width, e.info.height);
        e.draw(canvas);
        return canvas.texture(std::string(name), e.repeat);
    }
    return nullptr;
}

} // namespace content
