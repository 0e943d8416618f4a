/*
 * Keeps a list of playing voices and sums them into interleaved output frames. Starting a clip
 * adds a voice and returns its id; the setters look the voice up by that id and do nothing once it
 * is gone. Mixing reads each clip at a fractional position that advances by the rate ratio times
 * the pitch. A voice shares ownership of its clip, so the samples stay alive while it plays.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    const VoiceId id = nextId_++;
    // Zero means no voice, so the counter skips it when it wraps round.
    if (nextId_ == 0) nextId_ = 1;
    double position = 0.0;
    // A loop takes over the position of the first playing loop with the same group, sample count
    // and rate: joining one that is at sample 30000 starts at 30000, not at 0.
    if (loop && clip->syncGroup != 0)
        for (const Voice& v : voices_)
            if (v.loop && v.clip->syncGroup == clip->syncGroup && v.clip->samples.size() == clip->samples.size() &&
                v.clip->sampleRate == clip->sampleRate) {
                position = v.position;
                break;
            }
    voices_.push_back(Voice{id, std::move(clip), std::max(0.0f, gain), loop});
    voices_.back().position = position;
    return id;
}

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) v->gain = std::max(0.0f, gain);
}

void AudioMixer::setPan(VoiceId voice, float pan) {
    if (Voice* v = find(voice)) v->pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioMixer::setPitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = std::clamp(pitch, 0.25f, 4.0f);
}

AudioMixer::PanGains AudioMixer::panGains(float pan) {
    constexpr float FarSide = 0.2f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // At pan 0.5 the far side gets 1 - 0.8 * 0.5 = 0.6 while the near side stays at 1.
    const float away = 1.0f - (1.0f - FarSide) * std::fabs(pan);
    return pan < 0.0f ? PanGains{1.0f, away} : PanGains{away, 1.0f};
}

void AudioMixer::stop(VoiceId voice) {
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

bool AudioMixer::playing(VoiceId voice) const { return voice != 0 && find(voice) != nullptr; }

void AudioMixer::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        // At pitch 1 a 22050 Hz clip on a 44100 Hz output advances half a sample per frame, at
        // pitch 2 a whole one.
        const double step = static_cast<double>(v.clip->sampleRate) / outputRate_ * v.pitch;
        const float gain = v.gain * master_;
        const PanGains side = channels == 2 ? panGains(v.pan) : PanGains{1.0f, 1.0f};
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) break;
                // The remainder is kept instead of restarting at 0, so loops hold their timing:
                // with 100 samples, position 100.5 goes on at 0.5. It also brings back a step
                // longer than the whole clip.
                v.position = std::fmod(v.position, length);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample a looping clip blends into its start, a one-off into silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float sample = (s[i] + (next - s[i]) * frac) * gain;
            float* frame = out + static_cast<std::size_t>(f) * channels;
            if (channels == 2) {
                frame[0] += sample * side.left;
                frame[1] += sample * side.right;
            } else {
                for (int c = 0; c < channels; ++c) frame[c] += sample;
            }
            v.position += step;
        }
    }
    // Ended voices are erased only after the loop above, since erasing inside it would invalidate
    // its iteration.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.loop &&
                                            v.position >= static_cast<double>(v.clip->samples.size());
                                 }),
                  voices_.end());
    // The limit is applied to the finished sum, because several voices can pass 1 together even
    // when none does alone.
    for (float* p = out; p != out + static_cast<std::size_t>(frames) * channels; ++p)
        *p = std::clamp(*p, -1.0f, 1.0f);
}

} // namespace engine
