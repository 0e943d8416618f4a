#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// A weak handle: slot index plus generation. A slot's generation changes when its object is destroyed, so
// an old handle then resolves to null instead of dangling.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

// Anything a Ref can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // Resolves a handle to its live object, or null. Inline: every Ref does this on each use.
    static Object* resolve(Handle h) {
        if (!h) return nullptr;
        const HandleTable& t = table();
        if (h.index >= t.slots.size()) return nullptr;
        const Slot& s = t.slots[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    // Number of live objects; for tests and diagnostics.
    static std::size_t liveCount();
    // Calls `visit` with every live object, in table order (diagnostics only: the order is the slots').
    static void forEachLive(void (*visit)(Object& object, void* context), void* context);

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // All engine code runs on the main thread, so the table needs no locking.
    struct HandleTable {
        std::vector<Slot> slots{Slot{}}; // slot 0 stays empty so that a zero handle never resolves
        std::vector<std::uint32_t> freeSlots;
        std::size_t live = 0;
    };
    static HandleTable& table() {
        static HandleTable t;
        return t;
    }

    Handle handle_;
};

} // namespace engine
