#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>

// Paints up to ten aircraft models with the stored paint when it starts, for scenes that only show them.
class ColorSelect : public engine::Component {
    VOLANTIS_COMPONENT(ColorSelect)
public:
    engine::Ref<engine::SceneObject> Plane, Plane1, Plane2, Plane3, Plane4, Plane5, Plane6, Plane7, Plane8,
        Plane9;
    std::string mat; // carried, not used

    void reflect(engine::Reflector& r) override;
    void start() override;

protected:
    // Paints every model held (a paint outside the list leaves them as they are).
    void paintAll(int paint);
};
