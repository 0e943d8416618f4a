#include "content/AppIcon.h"

#include "content/PixelCanvas.h"

#include <vector>

namespace content {

std::shared_ptr<engine::Texture> drawAppIcon(int size) {
    using engine::Color;
    using P = engine::Vector2;
    PixelCanvas c(size, size);
    const float k = static_cast<float>(size) / 256.0f;
    auto at = [k](float x, float y) { return P{x * k, y * k}; };
    auto poly = [&](std::vector<P> corners, Color col) {
        for (P& p : corners) p = at(p.x, p.y);
        c.polygon(corners, col);
    };

    // The ground: a rounded square, darker towards the bottom, with a pale sun.
    const Color top{0.30f, 0.62f, 0.95f, 1.0f};
    const Color bottom{0.07f, 0.24f, 0.55f, 1.0f};
    c.rect(at(8, 8), at(240, 240), 44 * k,
           [&](P p) { return Color::lerp(top, bottom, p.y / static_cast<float>(size)); });
    c.disc(at(186, 70), 30 * k, {1.0f, 0.95f, 0.70f, 0.9f});

    // The aircraft seen from above, nose to the upper right: a shadow first, then the body.
    auto aircraft = [&](float dx, float dy, Color body, Color wing) {
        auto q = [&](std::vector<P> pts, Color col) {
            for (P& p : pts) p = {p.x + dx, p.y + dy};
            poly(std::move(pts), col);
        };
        q({{70, 200}, {176, 86}, {194, 96}, {88, 214}}, body);           // fuselage
        q({{176, 86}, {206, 54}, {202, 80}, {194, 96}}, body);           // nose
        q({{112, 150}, {146, 118}, {214, 176}, {196, 190}}, wing);       // right wing
        q({{112, 150}, {146, 118}, {92, 52}, {78, 68}}, wing);           // left wing
        q({{76, 196}, {90, 182}, {122, 214}, {112, 224}}, wing);         // right tail
        q({{76, 196}, {90, 182}, {52, 156}, {44, 164}}, wing);           // left tail
    };
    aircraft(6, 8, {0.0f, 0.0f, 0.1f, 0.35f}, {0.0f, 0.0f, 0.1f, 0.35f});
    aircraft(0, 0, {0.97f, 0.97f, 1.0f, 1.0f}, {0.98f, 0.45f, 0.20f, 1.0f});
    c.line(at(192, 80), at(186, 88), 5 * k, {0.15f, 0.25f, 0.45f, 1.0f}); // canopy
    return c.texture("app_icon");
}

} // namespace content
