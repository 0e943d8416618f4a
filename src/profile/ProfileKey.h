#pragma once

#include <string>
#include <string_view>

namespace profile {

// The kind of an amount of a currency ("Coins", "Diamonds", ...): read with balance(), changed only with
// addBalance() and trySpend() (Profile.h), so every pick-up, reward and shop goes through one place.
struct Balance {};

// A profile key: its name in the store and the kind of value it holds (int, float, std::string or Balance).
// Every key is declared once, in ProfileKeys.h; the access functions in Profile.h take the declaration, so
// a key read or written as the wrong kind does not compile:
//
//     profile::get(store, keys::barsave)        // a float
//     profile::set(store, keys::GameMode, 1)    // an int; set(store, keys::GameMode, 0.5f) does not compile
//     profile::trySpend(store, keys::Coins, 300)
//
// The name is what the stored profile holds, so it never changes once shipped.
template <class T>
class Key {
public:
    using Value = T;
    constexpr explicit Key(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    friend constexpr bool operator==(Key a, Key b) { return a.name_ == b.name_; }

private:
    std::string_view name_;
};

using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;
using BalanceKey = Key<Balance>;

// One key of a family whose members are named at run time ("relic3.2"): it holds its name and is passed
// wherever a Key of its kind is taken. Keep the FamilyKey, not a Key made from it (that one only views it).
template <class T>
class FamilyKey {
public:
    explicit FamilyKey(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    operator Key<T>() const { return Key<T>(name_); }

private:
    std::string name_;
};

} // namespace profile
