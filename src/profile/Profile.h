#pragma once

#include "platform/prefs/PrefStore.h"
#include "profile/ProfileKey.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// Access to the player profile. There is no profile object: callers read the keys they need when they need
// them and write a key the moment it changes. Every access names a declared key (ProfileKeys.h) and gets or
// gives a value of that key's kind; a value of another kind does not compile (no silent conversion).
namespace profile {

// The engine's profile store; without one (a scene run on its own) the engine's own in-memory store, so the
// game still runs and simply forgets.
engine::PrefStore& store(engine::Engine& engine);

inline int get(const engine::PrefStore& s, IntKey key, int def = 0) { return s.getInt(key.name(), def); }
inline float get(const engine::PrefStore& s, FloatKey key, float def = 0.0f) {
    return s.getFloat(key.name(), def);
}
inline std::string get(const engine::PrefStore& s, StringKey key, std::string_view def = "") {
    return s.getString(key.name(), def);
}

inline void set(engine::PrefStore& s, IntKey key, int v) { s.setInt(key.name(), v); }
inline void set(engine::PrefStore& s, FloatKey key, float v) { s.setFloat(key.name(), v); }
inline void set(engine::PrefStore& s, StringKey key, std::string_view v) { s.setString(key.name(), v); }
// A value that would have to be converted (a float for an int key, a bool, ...) is refused.
template <class V>
void set(engine::PrefStore&, IntKey, V) = delete;
template <class V>
void set(engine::PrefStore&, FloatKey, V) = delete;

template <class T>
bool has(const engine::PrefStore& s, Key<T> key) {
    return s.has(key.name());
}
template <class T>
void erase(engine::PrefStore& s, Key<T> key) {
    s.deleteKey(key.name());
}

// A sum or product of balances, prices, rewards and counters held at the ends of the 32-bit range, never
// wrapped: the profile reads integers as 32 bits, and a Release build would turn a wrapped sum into a
// negative balance. Every such sum goes through these (a product of three: times(times(a, b), c)).
constexpr int saturated(std::int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}
constexpr int plus(int a, int b) { return saturated(std::int64_t{a} + b); }
constexpr int times(int a, int b) { return saturated(std::int64_t{a} * b); }

// Read, add, write back (counters: kills, experience); the result saturates, as every sum below does.
void add(engine::PrefStore& s, IntKey key, int delta);

// Sum of integer keys, each missing one counting 0 (bonus totals fed by several shops).
int sum(const engine::PrefStore& s, std::initializer_list<IntKey> keys);

// A key with a starting value: when it reads 0 the starting value is written. Returns the value now held.
int initialised(engine::PrefStore& s, IntKey key, int startValue);
float initialised(engine::PrefStore& s, FloatKey key, float startValue);

// The control settings the menu's settings screen writes on its first start, for a profile that never ran
// it (a stage started straight from the command line): the flight model reads "Sensivity" and "axis"
// without defaults, and a missing pair leaves an aircraft that cannot turn. Keys already set stay as they
// are.
inline constexpr float DefaultSensivity = 0.85f;
inline constexpr float DefaultCamDistance = 0.2f;
void ensureControlSettings(engine::PrefStore& s);

// Balances: the one way to read and change an amount of a currency.
int balance(const engine::PrefStore& s, BalanceKey key, int whenMissing = 0);
// Earned (a pick-up, a reward, a stage's prize): adds the amount (a negative one takes it away).
void addBalance(engine::PrefStore& s, BalanceKey key, int amount);
// A purchase: subtracts the price when the balance covers it (spending it all is allowed) and says whether it
// did; otherwise nothing changes. A negative price (a damaged profile) buys nothing rather than paying out.
bool trySpend(engine::PrefStore& s, BalanceKey key, int price);

} // namespace profile
