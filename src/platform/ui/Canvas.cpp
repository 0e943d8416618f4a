/*
 * Works out screen pixels per reference pixel from the ratios of the screen's sides to the
 * reference's, times Screen::uiScale().
 */
#include "platform/ui/Canvas.h"

#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scale() const { return scaleFor(Screen::width(), Screen::height()); }

float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    // A reference size of zero or less would scale by infinity; treat that side as matching the screen.
    const float byWidth =
        referenceResolution.x > 0.0f ? static_cast<float>(screenWidth) / referenceResolution.x : 1.0f;
    const float byHeight =
        referenceResolution.y > 0.0f ? static_cast<float>(screenHeight) / referenceResolution.y : 1.0f;
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A side of zero has no finite logarithm, so the interface scale alone is returned.
    if (byWidth <= 0.0f || byHeight <= 0.0f) return Screen::uiScale();
    // Blending the logarithms gives a weighted geometric mean: ratios 4 and 1 at t 0.5 give 2, not
    // 2.5.
    const float blend = std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
    // With fitReference, a 960 x 720 screen against a 1280 x 720 reference at match 1 has a blend
    // of 1, but the width ratio 0.75 wins.
    return (fitReference ? std::min(byWidth, blend) : blend) * Screen::uiScale();
}

void Canvas::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("referenceResolution", referenceResolution)
        .help("Screen size the layout is written for, reference pixels");
    r.field("matchWidthOrHeight", matchWidthOrHeight)
        .help("Scale by the width (0), the height (1) or a blend");
    r.field("sortingOrder", sortingOrder)
        .help("Layer: up to 0 under the HUD marks, above 0 over them, higher over lower");
    r.field("fitReference", fitReference)
        .help("Keep the reference width on narrow screens, so the layout is never squeezed");
}

} // namespace engine
