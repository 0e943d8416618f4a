#pragma once

#include "platform/core/Ref.h"

#include "platform/core/CoroutineCompat.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Time;

// What a routine can wait for: co_await WaitSeconds{2.0f}; co_await NextFrame{}; co_await EndOfFrame{};
struct WaitSeconds {
    float seconds; // game seconds: a time scale of 0 holds the routine
};
struct WaitRealSeconds {
    float seconds; // unscaled seconds
};
struct NextFrame {};
struct EndOfFrame {};

// A coroutine run by the engine's scheduler on behalf of a component, resumed in the frame order.
class Routine {
public:
    enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame };

    struct promise_type {
        Wait wait = Wait::None;
        float amount = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) { return set(Wait::Seconds, w.seconds); }
        std::suspend_always await_transform(WaitRealSeconds w) { return set(Wait::RealSeconds, w.seconds); }
        std::suspend_always await_transform(NextFrame) { return set(Wait::NextFrame, 0.0f); }
        std::suspend_always await_transform(EndOfFrame) { return set(Wait::EndOfFrame, 0.0f); }

    private:
        std::suspend_always set(Wait w, float a) {
            wait = w;
            amount = a;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Runs routines for their owners. A routine ends when its body returns, when its owner is destroyed or
// deactivated, or when stopped.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void start(Component& owner, Routine routine, const Time& time);
    void stopOwnedBy(const Component& owner);
    void stopAll();

    // Frame phase 3: routines waiting for game or real seconds, or for the next frame.
    void resumeFrame(const Time& time);
    // Frame phase 5: routines waiting for the end of the frame.
    void resumeEndOfFrame(const Time& time);

    std::size_t count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerAddress;
        Routine::Wait wait = Routine::Wait::None;
        double resumeAt = 0.0;
        std::int64_t frame = 0; // frame in which it last suspended
        bool stopped = false;
    };
    using EntryPtr = std::unique_ptr<Entry>;

    void resume(Entry& e, const Time& time);
    void release(Entry& e); // frees the coroutine; the entry stays until collected
    void collect();
    void markStopped(Entry& e);
    // True (and the entry stopped) when the owner was freed without stopping its routines.
    bool ownerGone(Entry& e);

    std::vector<EntryPtr> entries_; // pointers stay put while a resumed routine starts others
    // Each owner's entries, in start order. Looked up by owner, never walked as a whole.
    std::unordered_map<const Component*, std::vector<Entry*>> byOwner_;
    Routine::Handle running_;
    bool collectDue_ = false; // an entry stopped since the last collection
};

} // namespace engine
