/*
 * Registers the image's look with the reflector and keeps its fill share in range. Most values are
 * plain fields written directly, while the fill share goes through its setter, both as a property
 * and as a message method.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/Reflector.h"
#include "platform/ui/UiMessages.h"

#include <algorithm>

namespace engine {

// Every write ends here, so 1.5 is stored as 1 and -0.2 as 0.
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("sprite", sprite).help("Texture name; empty draws a rounded panel in color");
    r.field("color", color).help("Tint, or the panel's colour");
    r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .help("Share of the image shown, 0 to 1");
    r.field("fillMethod", fillMethod).help("How fillAmount cuts it: Horizontal, Vertical or Radial");
    r.field("rounding", rounding).help("Panel corner radius, reference pixels; negative keeps the style's");
    r.field("outlineColor", outlineColor).help("Panel outline colour");
    r.field("outlineWidth", outlineWidth).help("Panel outline width, reference pixels; 0 draws none");
    r.method(engine::msgs::SetFillAmount, &Image::setFillAmount);
}

} // namespace engine
