#include "platform/ui/Image.h"

#include "platform/reflect/Reflector.h"
#include "platform/ui/UiMessages.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("sprite", sprite);
    r.field("color", color);
    r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    r.field("fillMethod", fillMethod);
    r.field("rounding", rounding);
    r.field("outlineColor", outlineColor);
    r.field("outlineWidth", outlineWidth);
    r.method(engine::msgs::SetFillAmount, &Image::setFillAmount);
}

} // namespace engine
