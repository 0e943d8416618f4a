/*
 * Paints the reward pictures in code from discs, rings, lines, rectangles and polygons, and hands
 * each one's name, size and painter to the texture library. Small painters such as coin, gem and
 * star take a centre and a size, so the wheel and the single icons share them. Later shapes cover
 * earlier ones, so each painter works from the back (dark outline) to the front (highlights).
 * Coordinates are pixels with y growing downwards. The grow setting stays on the canvas between
 * calls, so a painter that raises it sets it back to 0.
 */
#include "rewards/RewardTextures.h"

#include "content/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using Canvas = content::PixelCanvas;
using engine::Color;
using P = engine::Vector2;

constexpr Color Gold{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color DarkGold{0.72f, 0.48f, 0.08f, 1.0f};
// Translucent, so the rim darkens whatever lies behind the picture instead of hiding it.
constexpr Color Outline{0.0f, 0.0f, 0.0f, 0.45f};

// Builds a pie slice as a polygon: the centre, then nine points along the arc from a0 to a1 in
// eight equal steps. A 30 degree slice gets a point every 3.75 degrees, close enough to look
// round.
std::vector<P> sector(P c, float r, float a0, float a1) {
    std::vector<P> pts{c};
    for (int i = 0; i <= 8; ++i)
        pts.push_back(Canvas::polar(c, r, a0 + (a1 - a0) * static_cast<float>(i) / 8.0f));
    return pts;
}

// All parts scale with r except the outline, which stays 1.5 pixels wide at any size. With r = 28
// the outline disc has radius 29.5 and the gold face about 24.
void coin(Canvas& k, P c, float r) {
    k.disc(c, r + 1.5f, Outline);
    k.disc(c, r, DarkGold);
    k.disc(c, r * 0.86f, Gold);
    k.ring(c, r * 0.62f, r * 0.1f, DarkGold);
    k.disc({c.x - r * 0.3f, c.y - r * 0.35f}, r * 0.16f, Color(1, 1, 0.85f, 0.9f));
}

// The five outer points run from the left corner over the flat top to the right corner and down to
// the tip. The shape reaches 0.8 r above c but a full r below it, so c is not its vertical middle.
void gem(Canvas& k, P c, float r, Color body, Color light) {
    const std::vector<P> outer{{c.x - r, c.y - r * 0.35f},
                               {c.x - r * 0.55f, c.y - r * 0.8f},
                               {c.x + r * 0.55f, c.y - r * 0.8f},
                               {c.x + r, c.y - r * 0.35f},
                               {c.x, c.y + r}};
    // Growing the same polygon by 1.5 gives the outline without a second set of points; the grow
    // must be back at 0 before the body is drawn, or the body would cover the outline.
    k.setGrow(1.5f);
    k.polygon(outer, Outline);
    k.setGrow(0.0f);
    k.polygon(outer, body);
    k.polygon({{c.x - r * 0.55f, c.y - r * 0.8f},
               {c.x + r * 0.55f, c.y - r * 0.8f},
               {c.x + r * 0.3f, c.y - r * 0.35f},
               {c.x - r * 0.3f, c.y - r * 0.35f}},
              light);
    // The lower facet reuses the light colour at 0.45 alpha, so the body shows through and it
    // looks darker than the top facet.
    k.polygon({{c.x - r * 0.3f, c.y - r * 0.35f}, {c.x + r * 0.3f, c.y - r * 0.35f}, {c.x, c.y + r}},
              Color(light.r, light.g, light.b, 0.45f));
}

// The star is a five-sided core plus five triangular tips. Core corners sit at 36, 108, 180, 252
// and 324 degrees, halfway between the tips at 0, 72, 144, 216 and 288.
void star(Canvas& k, P c, float r, Color col) {
    std::vector<P> inner;
    for (int i = 0; i < 5; ++i)
        inner.push_back(Canvas::polar(c, r * 0.42f, 36.0f + 72.0f * static_cast<float>(i)));
    // The whole outline goes down in the first pass and the whole fill in the second. Doing both
    // piece by piece would let the outline of a later tip darken the fill of an earlier piece.
    for (int pass = 0; pass < 2; ++pass) {
        k.setGrow(pass == 0 ? 1.5f : 0.0f);
        const Color fill = pass == 0 ? Outline : col;
        k.polygon(inner, fill);
        for (int i = 0; i < 5; ++i) {
            const P tip = Canvas::polar(c, r, 72.0f * static_cast<float>(i));
            // Tip i stands between core corners i and i - 1; adding 4 modulo 5 steps back one
            // without going negative. For i = 0 these are corners 0 and 4, at 36 and 324 degrees,
            // on either side of the tip at 0.
            k.polygon({tip, inner[static_cast<std::size_t>(i)], inner[static_cast<std::size_t>((i + 4) % 5)]},
                      fill);
        }
    }
    k.setGrow(0.0f);
}

const Color RedGem{0.9f, 0.12f, 0.22f, 1.0f};
const Color RedLight{1.0f, 0.55f, 0.6f, 1.0f};
const Color BlueGem{0.2f, 0.6f, 1.0f, 1.0f};
const Color BlueLight{0.75f, 0.92f, 1.0f, 1.0f};

// Paints twelve sectors of 30 degrees, sector s centred on 30 * s, so sector 0 spans -15 to 15.
// The backing disc has radius 252 and stays inside the 512 pixel picture, whose centre is at 256.
void wheel(Canvas& k) {
    const P c{256, 256};
    const float R = 244.0f;
    k.disc(c, R + 8, Color(0.05f, 0.04f, 0.08f, 0.6f));
    k.disc(c, R, DarkGold);
    const Color palette[4] = {
        {0.13f, 0.32f, 0.78f, 1}, {0.5f, 0.2f, 0.7f, 1}, {0.1f, 0.6f, 0.62f, 1}, {0.9f, 0.42f, 0.12f, 1}};
    for (int s = 0; s < 12; ++s) {
        const float mid = 30.0f * static_cast<float>(s);
        // Twelve is a multiple of the four colours, so neighbours differ even where sector 11
        // (colour 3) meets sector 0 (colour 0).
        k.polygon(sector(c, R - 16, mid - 15.0f, mid + 15.0f), palette[s % 4]);
        // A faint strip two degrees wide lightens one edge of the sector.
        k.polygon(sector(c, R - 16, mid - 15.0f, mid - 13.0f), Color(1, 1, 1, 0.08f));
        const P icon = Canvas::polar(c, (R - 16) * 0.42f, mid);
        // Even sectors carry coins; sectors 1, 5 and 9 a red gem; sectors 3, 7 and 11 a blue one.
        if (s % 2 == 0)
            coin(k, icon, 20);
        else if (s % 4 == 1)
            gem(k, icon, 20, RedGem, RedLight);
        else
            gem(k, icon, 20, BlueGem, BlueLight);
    }
    // The dividers need their own loop: drawn with the sectors, each would be half covered by the
    // next sector. They start at radius 40, which the hub disc of radius 44 hides later.
    for (int s = 0; s < 12; ++s) {
        const float edge = 30.0f * static_cast<float>(s) + 15.0f;
        k.line(Canvas::polar(c, 40, edge), Canvas::polar(c, R - 16, edge), 3.0f, Color(1, 0.93f, 0.7f, 1));
    }
    k.ring(c, R - 8, 16, Gold);
    for (int b = 0; b < 24; ++b) {
        const P at = Canvas::polar(c, R - 8, 15.0f * static_cast<float>(b));
        // Bulbs sit every 15 degrees, so even ones (orange) line up with sector centres and odd
        // ones (pale) with the dividers.
        k.disc(at, 5.5f, b % 2 ? Color(1, 1, 0.85f, 1) : Color(1, 0.55f, 0.2f, 1));
    }
    k.disc(c, 44, DarkGold);
    k.disc(c, 38, Gold);
    star(k, c, 26, Color(1, 0.97f, 0.85f, 1));
}

// The arrow's tip is at the bottom, (32, 70), so the picture points down. The paler triangle
// covers only the left half, as a lit side.
void pointer(Canvas& k) {
    const std::vector<P> arrow{{8, 8}, {56, 8}, {32, 70}};
    k.setGrow(3.0f);
    k.polygon(arrow, Outline);
    k.setGrow(0.0f);
    k.polygon(arrow, Color(0.95f, 0.15f, 0.2f, 1));
    k.polygon({{14, 12}, {32, 12}, {32, 58}}, Color(1, 0.5f, 0.5f, 0.6f));
    k.disc({32, 16}, 9, Gold);
}

void chest(Canvas& k) {
    const Color wood{0.55f, 0.3f, 0.12f, 1}, woodLight{0.72f, 0.42f, 0.18f, 1};
    k.rect({6, 40}, {116, 78}, 8, Outline);
    k.rect({10, 58}, {108, 58}, 6, wood);
    // The lid overlaps the body by six pixels (58 to 64) and hides its rounded top corners; the
    // dark strip drawn below then covers the seam.
    k.rect({10, 30}, {108, 34}, 12, woodLight);
    for (float x : {22.0f, 94.0f}) k.rect({x, 30}, {12, 86}, 2, Gold);
    k.rect({10, 56}, {108, 8}, 2, DarkGold);
    k.rect({52, 52}, {24, 28}, 4, Gold);
    k.disc({64, 64}, 4, Color(0.2f, 0.12f, 0.05f, 1));
    for (int i = 0; i < 5; ++i)
        k.disc(Canvas::polar({64, 26}, 22, -60.0f + 30.0f * static_cast<float>(i)), 3,
               Color(1, 1, 0.7f, 0.9f));
}

void giftBox(Canvas& k) {
    const Color box{0.85f, 0.16f, 0.3f, 1}, lid{0.95f, 0.25f, 0.38f, 1}, ribbon{1, 0.85f, 0.3f, 1};
    k.rect({12, 50}, {104, 70}, 6, Outline);
    k.rect({16, 54}, {96, 64}, 5, box);
    k.rect({10, 40}, {108, 20}, 5, lid);
    k.rect({56, 40}, {16, 78}, 2, ribbon);
    k.disc({48, 32}, 14, ribbon);
    k.disc({80, 32}, 14, ribbon);
    // The holes of the bow are painted in the box colour, not cut out, so they stay opaque on any
    // background.
    k.disc({48, 32}, 7, box);
    k.disc({80, 32}, 7, box);
    k.disc({64, 40}, 8, ribbon);
}

void tick(Canvas& k) {
    k.disc({32, 32}, 30, Outline);
    k.disc({32, 32}, 27, Color(0.2f, 0.75f, 0.4f, 1));
    // The two strokes share the point (28, 43), which makes them read as one bent line.
    k.line({18, 33}, {28, 43}, 6, Color::white());
    k.line({28, 43}, {47, 22}, 6, Color::white());
}

void buttonFace(Canvas& k, Color top, Color bottom) {
    k.rect({2, 4}, {252, 92}, 22, Outline);
    // The fill is a function of the point, giving a vertical blend from top to bottom. At y = 44,
    // t is 0.5 and the colour is halfway; the clamp holds t at 1 for the last rows, which lie
    // beyond 88.
    k.rect({2, 2}, {252, 88}, 20, [top, bottom](P p) {
        const float t = std::clamp(p.y / 88.0f, 0.0f, 1.0f);
        return Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, 1);
    });
    k.rect({14, 8}, {228, 24}, 12, Color(1, 1, 1, 0.18f));
}

void panelGlow(Canvas& k) {
    for (int i = 0; i < 24; ++i) {
        const float a0 = 15.0f * static_cast<float>(i);
        // Drawing only the odd steps gives twelve rays 7.5 degrees wide, one every 30 degrees: 15
        // to 22.5, 45 to 52.5 and so on.
        if (i % 2) k.polygon(sector({128, 128}, 128, a0, a0 + 7.5f), Color(1, 0.9f, 0.5f, 0.18f));
    }
    k.disc({128, 128}, 70, Color(1, 0.9f, 0.5f, 0.15f));
}

void roundButton(Canvas& k) {
    k.disc({64, 66}, 62, Outline);
    k.disc({64, 64}, 61, Gold);
    k.disc({64, 64}, 54, DarkGold);
    // A square of side 104 with corner radius 52 is a circle, drawn as a rectangle so that it can
    // take a shading function. It leaves a two pixel ring of the dark gold disc visible.
    k.rect({12, 12}, {104, 104}, 52, [](P p) {
        const float t = std::clamp((p.y - 12.0f) / 104.0f, 0.0f, 1.0f);
        return Color(0.2f + 0.05f * t, 0.32f - 0.12f * t, 0.62f - 0.25f * t, 1.0f);
    });
    k.rect({28, 18}, {72, 26}, 13, Color(1, 1, 1, 0.16f));
}

void calendar(Canvas& k) {
    k.rect({6, 10}, {52, 50}, 7, Outline);
    k.rect({8, 10}, {48, 46}, 6, Color(0.97f, 0.97f, 1.0f, 1));
    k.rect({8, 10}, {48, 14}, 6, Color(0.9f, 0.2f, 0.3f, 1));
    // Squares off the lower corners of the red header, which the rounded rectangle above would
    // leave curved against the page.
    k.rect({8, 18}, {48, 6}, 0, Color(0.9f, 0.2f, 0.3f, 1));
    for (float x : {20.0f, 44.0f}) k.rect({x - 3, 5}, {6, 12}, 3, Color(0.35f, 0.38f, 0.45f, 1));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const P at{15.0f + 11.5f * static_cast<float>(col), 31.0f + 8.5f * static_cast<float>(row)};
            // Cells are centred on the grid point; the one in the middle row, third column, at
            // (38, 39.5), is highlighted.
            k.rect({at.x - 3, at.y - 3}, {6, 6}, 1.5f,
                   row == 1 && col == 2 ? Color(0.98f, 0.72f, 0.18f, 1) : Color(0.55f, 0.6f, 0.7f, 1));
        }
}

struct Picture {
    const char* name;
    int w, h;
    std::function<void(Canvas&)> draw;
};

} // namespace

// The names are the keys the pictures are looked up by, so renaming one here means changing its
// users, such as the defaults in WheelFace. The painters capture nothing, so they do not depend on
// the local list outliving this call.
void registerRewardTextures() {
    const std::vector<Picture> pictures = {
        {"fortune_wheel", 512, 512, wheel},
        {"wheel_pointer", 64, 80, pointer},
        {"icon_coin", 64, 64,
         [](Canvas& k) {
             coin(k, {32, 32}, 28);
         }},
        {"icon_diamond", 64, 64,
         [](Canvas& k) {
             gem(k, {32, 34}, 27, BlueGem, BlueLight);
         }},
        {"icon_red_diamond", 64, 64,
         [](Canvas& k) {
             gem(k, {32, 34}, 27, RedGem, RedLight);
         }},
        {"icon_skin_star", 64, 64,
         [](Canvas& k) {
             star(k, {32, 34}, 29, Color(0.7f, 0.45f, 1.0f, 1));
         }},
        {"chest", 128, 128, chest},
        {"gift_box", 128, 128, giftBox},
        {"reward_tick", 64, 64, tick},
        {"button_gold", 256, 96,
         [](Canvas& k) {
             buttonFace(k, {1, 0.86f, 0.35f, 1}, {0.9f, 0.5f, 0.08f, 1});
         }},
        {"button_green", 256, 96,
         [](Canvas& k) {
             buttonFace(k, {0.45f, 0.9f, 0.5f, 1}, {0.1f, 0.55f, 0.25f, 1});
         }},
        {"button_blue", 256, 96,
         [](Canvas& k) {
             buttonFace(k, {0.45f, 0.7f, 1, 1}, {0.15f, 0.3f, 0.75f, 1});
         }},
        {"reward_glow", 256, 256, panelGlow},
        {"reward_button", 128, 128, roundButton},
        {"icon_calendar", 64, 64, calendar},
    };
    for (const Picture& p : pictures) content::addDrawnTexture(p.name, p.w, p.h, p.draw);
}
