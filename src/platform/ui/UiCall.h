#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace engine {

class Reflector;

// An operation bound in scene data: a named message to one object, as the scene file writes it:
//     {"target": "/Canvas/Settings", "method": "Gyroscope"}
// Calling it sends the message to the components of the target (a missing target or receiver is no error).
struct UiCall {
    static constexpr const char* RecordName = "UiCall";

    Ref<SceneObject> target;
    std::string method;

    void reflect(Reflector& r);
    // Sends the message; true when some component handled it.
    bool invoke() const;
};

// Calls every binding in order.
void invokeAll(const std::vector<UiCall>& calls);

} // namespace engine
