/*
 * Simulates playback with a list of voices and a log of calls. play adds a voice holding its
 * clip's length in seconds, update counts that down and drops one-off voices that run out, and
 * playing answers from the same list. Voice time moves only in update, so a one-off lasts until
 * enough updates have passed or stop removes it.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

// With 10000 records held, the next call drops the oldest 5000 and leaves 5001.
void NullAudioBackend::record(Record r) {
    // The older half goes at once, so dropping costs nothing per call on average.
    if (records_.size() >= MaxRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(MaxRecords / 2));
    records_.push_back(std::move(r));
}

VoiceId NullAudioBackend::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // An unplayable clip gets 0, which nextId_ starts above, and leaves no record.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    const VoiceId id = nextId_++;
    record({Call::Play, id, clip->name, gain, loop});
    voices_.push_back({id, gain, loop, static_cast<double>(clip->length())});
    return id;
}

void NullAudioBackend::setGain(VoiceId voice, float gain) {
    // An unchanged gain is not logged, so setting the same gain each frame does not push older
    // calls out.
    for (Voice& v : voices_)
        if (v.id == voice && v.gain != gain) {
            v.gain = gain;
            record({Call::SetGain, voice, {}, gain, false});
        }
}

void NullAudioBackend::stop(VoiceId voice) {
    if (!playing(voice)) return;
    record({Call::Stop, voice, {}, 0.0f, false});
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

bool NullAudioBackend::playing(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    record({Call::MasterVolume, 0, {}, master_, false});
}

void NullAudioBackend::update(float realSeconds) {
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= realSeconds;
    // A rounding residue of up to a nanosecond counts as ended, rather than keeping the voice for
    // another update.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; }),
                  voices_.end());
}

std::vector<std::string> NullAudioBackend::played() const {
    std::vector<std::string> out;
    for (const Record& r : records_)
        if (r.call == Call::Play) out.push_back(r.clip);
    return out;
}

float NullAudioBackend::gain(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.gain;
    return -1.0f;
}

} // namespace engine
