#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>

// The paint shop: six colour buttons that paint all ten aircraft models and mark the chosen colour with its
// frame. The choice is stored at once and applies to every aircraft wherever it is shown.
class ColorPicker : public engine::Component {
    VOLANTIS_COMPONENT(ColorPicker)
public:
    engine::Ref<engine::SceneObject> Plane, Plane1, Plane2, Plane3, Plane4, Plane5, Plane6, Plane7, Plane8,
        Plane9;
    std::string mat; // carried, not used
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
    void paintAll(int paint);
    void showFrame(int paint);
};
