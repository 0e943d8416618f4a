#pragma once

// Shared pieces of the input tests: an engine-free Input and a readable dump of its touch list.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace inputtest {

inline const char* phaseName(engine::TouchPhase p) {
    switch (p) {
    case engine::TouchPhase::Began: return "Began";
    case engine::TouchPhase::Moved: return "Moved";
    case engine::TouchPhase::Stationary: return "Stationary";
    case engine::TouchPhase::Ended: return "Ended";
    case engine::TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "id:Phase@(x, y)" for each touch, space separated.
inline std::string describe(const engine::Input& input) {
    std::ostringstream os;
    for (const engine::Touch& t : input.touches()) {
        if (os.tellp() > 0) os << ' ';
        os << t.fingerId << ':' << phaseName(t.phase) << '@' << t.position;
    }
    return os.str();
}

inline const engine::Touch* findTouch(const engine::Input& input, int fingerId) {
    for (const engine::Touch& t : input.touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

class InputFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Input& input = engine::Input::of(engine);
    // One frame boundary: what the engine does at the start of the update phase.
    std::string frame() {
        input.beforeUpdate();
        return describe(input);
    }
};

} // namespace inputtest
