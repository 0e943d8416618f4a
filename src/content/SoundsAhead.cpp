#include "content/SoundsAhead.h"

#include "content/SynthSounds.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <future>

namespace content {

struct SoundsAhead::Shared {
    std::vector<std::string> names;
    std::vector<std::promise<std::shared_ptr<const engine::AudioClip>>> made;
};

std::vector<std::string> SoundsAhead::order() {
    // What a menu needs first, then what a stage needs at its start, then the rest.
    std::vector<std::string> out = {"click", "music_hangar", "engine", "wind", "music_pad", "music_drums",
                                    "music_bass", "music_lead", "gun"};
    for (std::string_view n : synthSoundNames())
        if (std::find(out.begin(), out.end(), n) == out.end()) out.emplace_back(n);
    return out;
}

SoundsAhead::SoundsAhead() : shared_(std::make_shared<Shared>()) {
    shared_->names = order();
    shared_->made.resize(shared_->names.size());
    auto& clips = engine::AudioClipLibrary::instance();
    for (std::size_t i = 0; i < shared_->names.size(); ++i) {
        std::shared_future<std::shared_ptr<const engine::AudioClip>> ready = shared_->made[i].get_future().share();
        clips.addMaker(shared_->names[i], [ready] { return ready.get(); });
    }
    worker_ = std::thread([shared = shared_, this] {
        std::size_t i = 0;
        for (; i < shared->names.size() && !stop_.load(); ++i)
            shared->made[i].set_value(synthesizeSound(shared->names[i]));
        // Stopped early (the program is ending): whoever still asks gets no clip rather than a wait forever.
        for (; i < shared->names.size(); ++i) shared->made[i].set_value(nullptr);
    });
}

SoundsAhead::~SoundsAhead() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

} // namespace content
