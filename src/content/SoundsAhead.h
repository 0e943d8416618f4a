#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace content {

// Synthesises every sound of the game on a worker thread as soon as the program starts, so none is made on
// the frame that first plays it. While it lives, the clip library's makers for those sounds wait for the
// worker's result (and so never synthesise on the main thread); the music for the first scene comes early
// in the order. Synthesis is deterministic, so a run is the same whichever thread makes a clip.
class SoundsAhead {
public:
    SoundsAhead();
    // Asks the worker to stop after the clip it is making, and waits for it.
    ~SoundsAhead();
    SoundsAhead(const SoundsAhead&) = delete;
    SoundsAhead& operator=(const SoundsAhead&) = delete;

    // The order the worker makes them in.
    static std::vector<std::string> order();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace content
