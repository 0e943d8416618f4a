#pragma once

#include <string_view>

namespace engine {

// A message: the name it travels under and the type of its one argument (void: none). Declared once, in the
// folder that owns the message, and used by the sender (engine::sendMessage) and by every receiver's
// registration (r.method), so a reader can go from one to the other and a payload of the wrong type does
// not compile:
//
//     namespace msgs {
//     inline constexpr engine::Message<DamagePack> ApplyDamage{"ApplyDamage"};
//     }
//     r.method(msgs::ApplyDamage, &DamageManager::ApplyDamage);            // the receiver
//     engine::sendMessage(victim, msgs::ApplyDamage, DamagePack{10, owner}); // the sender
//
// The name is what scene data names in a button's call, so it never changes once shipped.
template <class A>
class Message {
public:
    constexpr explicit Message(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

} // namespace engine
