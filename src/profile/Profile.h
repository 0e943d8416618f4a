#pragma once

#include "platform/prefs/PrefStore.h"

#include <cstdint>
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

// A sum or product of balances, prices and bonuses held at the ends of the 32-bit range, never wrapped.
int saturated(std::int64_t v);

// Read, add, write back; the result saturates.
void addInt(engine::PrefStore& s, std::string_view key, int delta);

// A key with a starting value: when it reads 0 the starting value is written. Returns the value now held.
int initialised(engine::PrefStore& s, std::string_view key, int startValue);
float initialisedFloat(engine::PrefStore& s, std::string_view key, float startValue);

// A purchase: subtracts the price when the balance covers it (spending it all is allowed).
bool spend(engine::PrefStore& s, std::string_view key, int price);

} // namespace profile
