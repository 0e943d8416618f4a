#pragma once

#include "platform/core/Ref.h"

namespace VolantisKit {

class AIFinderPool;

// The scene's AI target finder, filled by the AIFinderPool when it wakes. Reads as null once its scene is
// gone.
class Volantis {
public:
    Volantis() = delete;

    static inline engine::Ref<AIFinderPool> AIPool;
};

} // namespace VolantisKit
