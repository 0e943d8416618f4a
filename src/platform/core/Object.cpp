/*
 * Keeps the table that turns weak handles into live objects: construction claims a slot,
 * destruction frees it for reuse under a new generation.
 */
#include "platform/core/Object.h"

#include <vector>

namespace engine {

Object::Object() {
    HandleTable& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = this;
    handle_ = Handle{index, s.generation};
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& s = t.slots[handle_.index];
    // Suppose slot 5 was at generation 1: it moves to 2, so an old handle {5, 1} no longer
    // matches, even after the slot is reused.
    s.object = nullptr;
    // Generation 0 is reserved for the null handle.
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(handle_.index);
    --t.live;
}

std::size_t Object::liveCount() { return table().live; }

void Object::forEachLive(void (*visit)(Object&, void*), void* context) {
    HandleTable& t = table();
    for (std::size_t i = 1; i < t.slots.size(); ++i)
        if (Object* o = t.slots[i].object) visit(*o, context);
}

} // namespace engine
