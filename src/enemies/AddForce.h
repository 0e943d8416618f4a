#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class RigidBody;
}

namespace VolantisKit {

// One push and one spin when the object starts (debris): fixed, or drawn per axis within the given size.
class AddForce : public engine::Component {
    VOLANTIS_COMPONENT(AddForce)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    engine::Vector3 Force;
    bool RandomForce = false;
    engine::Vector3 TurqueForce;
    bool RandomTurque = false;
    engine::Ref<engine::RigidBody> rigidBody;
};

} // namespace VolantisKit
