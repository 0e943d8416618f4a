#pragma once

#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

struct SdlAudioConfig {
    int sampleRate = 44100;
    int bufferFrames = 1024;
    // An SDL audio driver to use ("disk", "dummy", ...); empty for SDL's own choice (or $SDL_AUDIODRIVER).
    std::string driver;
};

// Sound through an SDL2 audio device: float stereo, mixed by AudioMixer on SDL's audio thread. Every call
// from the game's thread holds the device lock.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the device. When that fails (no sound hardware), opens the "dummy" driver instead, which plays
    // silently in real time; when even that fails, returns a NullAudioBackend. Either fallback logs one line;
    // the game always gets a backend.
    static std::unique_ptr<AudioBackend> open(const SdlAudioConfig& config = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", "disk", ...).
    const std::string& driver() const { return driver_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void setGain(VoiceId voice, float gain) override;
    void setPan(VoiceId voice, float pan) override;
    void setPitch(VoiceId voice, float pitch) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setMasterVolume(float volume) override;

private:
    SdlAudioBackend() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    // Initialises SDL audio with the driver (empty: SDL's choice) and opens the device; false with the
    // SDL error in `error` (and nothing left open) when either fails.
    bool tryOpen(const SdlAudioConfig& config, const std::string& driver, std::string& error);

    class Lock;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<AudioMixer> mixer_;
    std::string driver_;
    int sampleRate_ = 0;
    int channels_ = 0;
};

} // namespace engine
