#pragma once

#include "aircraft/ColorSelect.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The paint shop: six colour buttons that paint all ten aircraft models and mark the chosen colour with its
// frame. The choice is stored at once and applies to every aircraft wherever it is shown.
class ColorPicker : public ColorSelect {
    VOLANTIS_COMPONENT(ColorPicker)
public:
    engine::Ref<engine::SceneObject> Wframe, Blueframe, Blackframe, Yframe, Gframe, Rframe;

    void changeWhite();
    void changeBlue();
    void changeBlack();
    void changeYellow();
    void changeGreen();
    void changeRed();

    void reflect(engine::Reflector& r) override;
    void start() override;

private:
    void choose(int paint);
    void showFrame(int paint);
};
