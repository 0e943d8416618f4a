/*
 * Supplies the built-in ad cards with their texts and with pictures painted in code. One private
 * list pairs each card with an optional drawing function: registerAdPromoTextures turns the
 * drawings into textures, gameAdPromos hands out the card data alone, and configureBuiltInAds
 * passes that data to the ad provider. Card and drawing are tied by the picture name, which is
 * also the name the texture is registered under.
 */
#include "ads/AdPromos.h"

#include "content/PixelCanvas.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Canvas = content::PixelCanvas;
using engine::Color;
using P = engine::Vector2;

// A jet seen from above and behind, nose up and to the right.
void jet(Canvas& k, P at, float s, Color body) {
    // Maps the jet's own coordinates to the canvas, where y grows downwards: with at = (118, 78)
    // and s = 1.6 the nose (0, -30) lands on (118, 30). The disc radii need the same factor s.
    auto p = [&](float x, float y) { return P{at.x + x * s, at.y + y * s}; };
    k.polygon({p(0, -30), p(6, -10), p(6, 20), p(-6, 20), p(-6, -10)}, body);
    k.polygon({p(-4, -4), p(-34, 10), p(-34, 15), p(-4, 10)}, body);
    k.polygon({p(4, -4), p(34, 10), p(34, 15), p(4, 10)}, body);
    k.polygon({p(-3, 14), p(-14, 24), p(-14, 27), p(-3, 22)}, body);
    k.polygon({p(3, 14), p(14, 24), p(14, 27), p(3, 22)}, body);
    k.disc(p(0, -14), 2.5f * s, Color(0.55f, 0.85f, 1.0f, 0.9f));
    k.disc(p(0, 23), 3.0f * s, Color(1.0f, 0.7f, 0.2f, 0.9f));
}

// A stage picture: sky, sun, two mountain ranges, and an aircraft climbing over them.
void landscape(Canvas& k, Color skyTop, Color skyLow, Color far, Color near, Color sun, bool snow) {
    // Must match the size passed in registerAdPromoTextures. Shapes are painted from back to
    // front, so the order of the calls below decides what covers what.
    const float w = 320, h = 200;
    k.rect({0, 0}, {w, h}, 10,
           [&](P q) { return Color::lerp(skyTop, skyLow, std::clamp(q.y / h, 0.0f, 1.0f)); });
    k.disc({240, 62}, 26, Color(sun.r, sun.g, sun.b, 0.35f));
    k.disc({240, 62}, 18, sun);
    const float farPeaks[][2] = {{-10, 150}, {40, 95},  {90, 140}, {150, 85},
                                 {210, 135}, {270, 90}, {330, 140}};
    // Seven points make six strips, each reaching from the ridge down to the bottom edge. The
    // points start at x = -10 and end at 330 so that the range runs past both sides.
    for (int i = 0; i + 1 < 7; ++i)
        k.polygon({{farPeaks[i][0], farPeaks[i][1]},
                   {farPeaks[i + 1][0], farPeaks[i + 1][1]},
                   {farPeaks[i + 1][0], h},
                   {farPeaks[i][0], h}},
                  far);
    // The odd points are the summits, as a smaller y is higher. The cap on (40, 95) ends at y =
    // 111 for x = 26 and 54, just inside the slopes.
    for (int i = 1; i < 6; i += 2)
        if (snow)
            k.polygon({{farPeaks[i][0], farPeaks[i][1]},
                       {farPeaks[i][0] + 14, farPeaks[i][1] + 16},
                       {farPeaks[i][0] - 14, farPeaks[i][1] + 16}},
                      Color(0.95f, 0.97f, 1.0f, 1));
    const float nearPeaks[][2] = {{-10, 185}, {60, 140}, {130, 180}, {200, 150}, {330, 190}};
    for (int i = 0; i + 1 < 5; ++i)
        k.polygon({{nearPeaks[i][0], nearPeaks[i][1]},
                   {nearPeaks[i + 1][0], nearPeaks[i + 1][1]},
                   {nearPeaks[i + 1][0], h},
                   {nearPeaks[i][0], h}},
                  near);
    jet(k, {118, 78}, 1.6f, Color(0.12f, 0.14f, 0.2f, 1));
}

struct Promo {
    engine::AdPromo promo;
    // Empty for a card whose picture is not drawn here; registration skips such a card.
    std::function<void(Canvas&)> draw;
};

std::vector<Promo> promos() {
    return {
        {{"NEW STAGE", "Arctic", "Dogfight over frozen fjords. Unlock it in story mode!", "promo_arctic",
          Color(0.45f, 0.8f, 1.0f, 1.0f)},
         [](Canvas& k) {
             landscape(k, {0.25f, 0.45f, 0.75f, 1}, {0.75f, 0.87f, 0.97f, 1}, {0.62f, 0.72f, 0.85f, 1},
                       {0.88f, 0.93f, 1.0f, 1}, {1, 0.97f, 0.85f, 1}, true);
         }},
        {{"NEW STAGE", "Desert", "Low passes over red canyons. Clear Woodlands to fly it!", "promo_desert",
          Color(1.0f, 0.65f, 0.25f, 1.0f)},
         [](Canvas& k) {
             landscape(k, {0.35f, 0.55f, 0.85f, 1}, {1.0f, 0.8f, 0.55f, 1}, {0.8f, 0.5f, 0.3f, 1},
                       {0.95f, 0.7f, 0.4f, 1}, {1, 0.9f, 0.5f, 1}, false);
         }},
        {{"NEW AIRCRAFT", "Ten airframes", "Collect skin stars in flight and fly a faster, tougher jet.",
          "promo_alpine", Color(0.75f, 0.5f, 1.0f, 1.0f)},
         [](Canvas& k) {
             landscape(k, {0.15f, 0.2f, 0.45f, 1}, {0.85f, 0.55f, 0.6f, 1}, {0.35f, 0.3f, 0.5f, 1},
                       {0.2f, 0.35f, 0.3f, 1}, {1, 0.75f, 0.55f, 1}, true);
         }},
        {{"FORTUNE WHEEL", "Spin to win", "Coins, diamonds and red diamonds on every spin.", "fortune_wheel",
          Color(1.0f, 0.75f, 0.2f, 1.0f)},
         nullptr},
    };
}

} // namespace

void registerAdPromoTextures() {
    for (const Promo& p : promos())
        if (p.draw) content::addDrawnTexture(p.promo.picture, 320, 200, p.draw);
}

std::vector<engine::AdPromo> gameAdPromos() {
    std::vector<engine::AdPromo> out;
    for (const Promo& p : promos()) out.push_back(p.promo);
    return out;
}

void configureBuiltInAds(engine::Engine& engine) {
    auto* builtIn = dynamic_cast<engine::BuiltInAdProvider*>(&engine::Services::of(engine).ads());
    // Another ad provider is left as it is.
    if (!builtIn) return;
    builtIn->setPromos(gameAdPromos());
    // Reads the flag each time the check runs, so a change counts without a second setup. The
    // engine is held by reference and must still exist whenever the check is called.
    builtIn->setEnabledCheck(
        [&engine] { return profile::get(profile::store(engine), profile::keys::NoAds) != 1; });
}
