#pragma once

#include "platform/prefs/PrefStore.h"

#include <initializer_list>
#include <string_view>

namespace engine {
class Engine;
}

// Access to the player profile. There is no profile object: callers read the keys they need when they need
// them and write a key the moment it changes.
namespace profile {

// The engine's profile store; without one (a scene run on its own) the engine's own in-memory store, so the
// game still runs and simply forgets.
engine::PrefStore& store(engine::Engine& engine);

inline int readInt(const engine::PrefStore& s, std::string_view key, int def = 0) {
    return s.getInt(key, def);
}
inline float readFloat(const engine::PrefStore& s, std::string_view key, float def = 0.0f) {
    return s.getFloat(key, def);
}

// Sum of integer keys, each missing one counting 0 (bonus totals fed by several shops).
int sumInts(const engine::PrefStore& s, std::initializer_list<std::string_view> keys);

// Read, add, write back.
void addInt(engine::PrefStore& s, std::string_view key, int delta);

// A key with a starting value: when it reads 0 the starting value is written. Returns the value now held.
int initialised(engine::PrefStore& s, std::string_view key, int startValue);
float initialisedFloat(engine::PrefStore& s, std::string_view key, float startValue);

// The control settings the menu's settings screen writes on its first start, for a profile that never ran
// it (a stage started straight from the command line): the flight model reads "Sensivity" and "axis"
// without defaults, and a missing pair leaves an aircraft that cannot turn. Keys already set stay as they are.
inline constexpr float DefaultSensivity = 0.85f;
inline constexpr float DefaultCamDistance = 0.2f;
void ensureControlSettings(engine::PrefStore& s);

// A purchase: subtracts the price when the balance covers it (spending it all is allowed).
bool spend(engine::PrefStore& s, std::string_view key, int price);

} // namespace profile
