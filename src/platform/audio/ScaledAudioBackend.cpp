/*
 * Forwards each call to the inner backend and, while a recording runs, repeats it on a second
 * mixer. Callers only see the inner backend's voice ids; mirrored_ translates them to the
 * recording's. loops_ remembers looping clips with their latest gain, so startRecording can bring
 * them in later.
 */
#include "platform/audio/ScaledAudioBackend.h"

#include <algorithm>

namespace engine {

void ScaledAudioBackend::setScale(float scale) {
    scale_ = std::clamp(scale, 0.0f, 1.0f);
    // The two factors are kept apart so that either can change alone: master 0.8 with scale 0.5
    // sends 0.4, and scale 1 brings back 0.8.
    inner_->setMasterVolume(master_ * scale_);
}

void ScaledAudioBackend::setMasterVolume(float volume) {
    master_ = volume;
    inner_->setMasterVolume(master_ * scale_);
}

void ScaledAudioBackend::startRecording(int sampleRate) {
    recording_ = std::make_unique<AudioMixer>(sampleRate);
    mirrored_.clear();
    for (const auto& [voice, loop] : loops_)
        if (inner_->playing(voice))
            if (const VoiceId copy = recording_->play(loop.clip, loop.gain, true)) mirrored_[voice] = copy;
}

void ScaledAudioBackend::mixRecording(int frames, std::vector<float>& stereo) {
    // The buffer is sized and zeroed before the early return, so without a recording the caller
    // still gets silence of the right length.
    stereo.assign(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!recording_ || frames <= 0) return;
    // The recording hears the game's own volume and the desktop's master volume, not the focus mute.
    recording_->setMasterVolume(master_);
    recording_->mix(stereo.data(), frames, 2);
    std::erase_if(mirrored_, [&](const auto& m) { return !recording_->playing(m.second); });
}

VoiceId ScaledAudioBackend::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // The clip is passed as a copy because loops_ and the recording still need it below.
    const VoiceId voice = inner_->play(clip, gain, loop);
    if (loop && voice) loops_[voice] = Loop{clip, gain};
    // Also when the device plays nothing (no sound card): the recording still has the sound.
    if (recording_)
        if (const VoiceId copy = recording_->play(std::move(clip), gain, loop); copy && voice) mirrored_[voice] = copy;
    return voice;
}

void ScaledAudioBackend::setGain(VoiceId voice, float gain) {
    inner_->setGain(voice, gain);
    if (auto loop = loops_.find(voice); loop != loops_.end()) loop->second.gain = gain;
    // mirrored_ has entries only while recording_ exists, as stopRecording clears both, so a match
    // makes the pointer usable.
    if (auto it = mirrored_.find(voice); it != mirrored_.end()) recording_->setGain(it->second, gain);
}

void ScaledAudioBackend::setPan(VoiceId voice, float pan) {
    inner_->setPan(voice, pan);
    if (auto it = mirrored_.find(voice); it != mirrored_.end()) recording_->setPan(it->second, pan);
}

void ScaledAudioBackend::setPitch(VoiceId voice, float pitch) {
    inner_->setPitch(voice, pitch);
    if (auto it = mirrored_.find(voice); it != mirrored_.end()) recording_->setPitch(it->second, pitch);
}

void ScaledAudioBackend::stop(VoiceId voice) {
    inner_->stop(voice);
    loops_.erase(voice);
    if (auto it = mirrored_.find(voice); it != mirrored_.end()) {
        recording_->stop(it->second);
        mirrored_.erase(it);
    }
}

} // namespace engine
