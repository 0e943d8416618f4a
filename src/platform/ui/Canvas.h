#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

// The root of a widget tree. Its rectangle is the whole screen; widgets below it are laid out in reference
// pixels, which the canvas scales to the screen: matchWidthOrHeight 0 follows the width, 1 the height, and
// values between blend the two (geometrically, so that 0.5 on a screen twice as wide and equally high scales
// by the square root of two).
class Canvas : public Component {
    VOLANTIS_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 1.0f;
    // Draw order between canvases and against the overlay's HUD marks (crosshairs, lock marks, warnings):
    // canvases up to 0 lie under the marks, those above 0 (menus, the pause panel) over them; higher
    // orders over lower ones. A canvas below another canvas starts a layer of its own with its order.
    int sortingOrder = 0;
    // Never scale so far that the reference width no longer fits: on a screen narrower than the reference's
    // shape (4:3 against 16:9) the layout keeps its width and gains height, so widgets anchored to the left
    // and to the right edge do not run into one another.
    bool fitReference = false;

    // Screen pixels per reference pixel at the current screen size.
    float scale() const;
    float scaleFor(int screenWidth, int screenHeight) const;

    void reflect(Reflector& r) override;
};

} // namespace engine
