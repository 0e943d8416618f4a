#pragma once

#include <array>

// Which view the cockpit aids draw for.
enum class NavMode { Third = 0, Cockpit = 1, None = 2 };
constexpr std::array<const char*, 3> enumNames(NavMode) { return {"Third", "Cockpit", "None"}; }
