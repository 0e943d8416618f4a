#pragma once

#include <array>

namespace Ordnexcomponent {

// The screen corner or edge a screen element is anchored to.
enum class Alignment {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6
};
constexpr std::array<const char*, 7> enumNames(Alignment) {
    return {"None", "LeftTop", "RightTop", "LeftBot", "RightBot", "MiddleTop", "MiddleBot"};
}

} // namespace Ordnexcomponent
