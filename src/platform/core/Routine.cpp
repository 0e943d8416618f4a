#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

void RoutineScheduler::start(Component& owner, Routine routine, const Time& time) {
    Routine::Handle h = routine.release();
    if (!h) return;
    entries_.push_back(std::make_unique<Entry>(Entry{h, Ref<Component>(&owner), &owner}));
    Entry* e = entries_.back().get();
    byOwner_[&owner].push_back(e);
    resume(*e, time);
    // One that ended at once is freed now; its entry goes with the frame's collection.
    if (!running_ && e->stopped) release(*e);
}

void RoutineScheduler::release(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = nullptr;
}

void RoutineScheduler::resume(Entry& e, const Time& time) {
    Routine::Handle outer = running_;
    running_ = e.handle;
    e.handle.resume();
    running_ = outer;
    Routine::promise_type& p = e.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            Log::line(std::string("Routine of ") + (e.owner ? e.owner->typeName() : "a destroyed component") +
                      " stopped by an error: " + ex.what());
        } catch (...) {
            Log::line("Routine stopped by an unknown error");
        }
        p.error = nullptr;
        markStopped(e);
    }
    if (e.handle.done()) markStopped(e);
    e.wait = p.wait;
    e.frame = time.frameCount();
    if (p.wait == Routine::Wait::Seconds) e.resumeAt = time.time() + p.amount;
    if (p.wait == Routine::Wait::RealSeconds) e.resumeAt = time.realtimeSinceStartup() + p.amount;
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    // Found through the owner's own list, so stopping costs what the owner has, not what everyone has.
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    for (Entry* e : it->second) {
        markStopped(*e);
        // A routine that is running right now (it stopped its own owner) is freed once it has suspended.
        if (!running_) release(*e);
    }
    // All stopped: the frame's collection frees what is left of them.
    byOwner_.erase(it);
}

void RoutineScheduler::stopAll() {
    for (auto& e : entries_) markStopped(*e);
    if (!running_) collect();
}

void RoutineScheduler::markStopped(Entry& e) {
    e.stopped = true;
    collectDue_ = true;
}

bool RoutineScheduler::ownerGone(Entry& e) {
    if (e.owner) return false;
    markStopped(e);
    return true;
}

void RoutineScheduler::collect() {
    // Nothing stopped since the last collection: nothing to free (most frames, most routines wait).
    if (!collectDue_) return;
    collectDue_ = false;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](EntryPtr& e) {
        if (!e->stopped && e->owner) return false;
        release(*e);
        if (auto list = byOwner_.find(e->ownerAddress); list != byOwner_.end()) {
            std::erase(list->second, e.get());
            if (list->second.empty()) byOwner_.erase(list);
        }
        return true;
    });
    entries_.erase(it, entries_.end());
}

void RoutineScheduler::resumeFrame(const Time& time) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.frame >= time.frameCount()) continue;
        bool due = false;
        switch (e.wait) {
        case Routine::Wait::Seconds: due = time.time() >= e.resumeAt; break;
        case Routine::Wait::RealSeconds: due = time.realtimeSinceStartup() >= e.resumeAt; break;
        case Routine::Wait::NextFrame: due = true; break;
        default: break;
        }
        // The owner is looked up only for a routine that is due.
        if (due && !ownerGone(e)) resume(e, time);
    }
    collect();
}

void RoutineScheduler::resumeEndOfFrame(const Time& time) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.wait != Routine::Wait::EndOfFrame || ownerGone(e)) continue;
        // Each routine resumes once per pass, so waiting for the end of the frame again means the next one.
        resume(e, time);
    }
    collect();
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (!e->stopped && e->owner) ++n;
    return n;
}

} // namespace engine
