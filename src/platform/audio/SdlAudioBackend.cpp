/*
 * Opens an SDL device and lets its callback pull sound from an AudioMixer. The game's thread
 * changes that mixer through the methods below, each holding the device lock, while SDL's audio
 * thread mixes from it. open tries the configured driver, then the dummy one, then settles for a
 * backend without a device.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/StderrCapture.h"
#include "platform/core/Log.h"

namespace engine {

// Holds the device lock for one call from the game's thread.
class SdlAudioBackend::Lock {
public:
    // SDL does not run the callback while this lock is held, so the mixer cannot change under it
    // halfway through a call.
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

std::unique_ptr<AudioBackend> SdlAudioBackend::open(const SdlAudioConfig& config) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    std::string error;
    bool opened = false;
    {
        // The sound library's backends print their own complaints about a missing sound card: they go to
        // the log file, and stderr gets our one line.
        StderrCapture quiet;
        opened = backend->tryOpen(config, config.driver, error);
        // lines() ends the capture first, so stderr is back to normal before anything is logged.
        for (const std::string& l : quiet.lines()) Log::fileLine("Audio library: " + l);
    }
    if (opened) return backend;
    std::string dummyError;
    if (backend->tryOpen(config, "dummy", dummyError)) {
        Log::line("Audio: no sound device (" + error + "); playing silently on the dummy driver");
        return backend;
    }
    Log::line("Audio: no sound device (" + error + "), and the dummy driver failed too (" + dummyError +
              "); sound is off");
    return std::make_unique<NullAudioBackend>();
}

bool SdlAudioBackend::tryOpen(const SdlAudioConfig& config, const std::string& driver, std::string& error) {
    // Override priority puts this choice ahead of the SDL_AUDIODRIVER environment variable.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The driver is chosen at initialisation; later opens make their own choice again.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = config.sampleRate > 0 ? config.sampleRate : 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(config.bufferFrames > 0 ? config.bufferFrames : 1024);
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channel count may differ from the request, but the sample format may not: SDL
    // converts if needed, and the callback can rely on floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        // The error is copied before the subsystem is shut down, since later SDL calls may replace
        // it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    driver_ = current ? current : driver;
    // From here on the obtained values count, not the requested ones: a device running at 48000 Hz
    // needs a mixer at 48000.
    sampleRate_ = have.freq;
    channels_ = have.channels;
    mixer_ = std::make_unique<AudioMixer>(sampleRate_);
    // SDL opens devices paused. Unpausing comes last because the callback uses mixer_ and
    // channels_ without checking them.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    // A failed tryOpen leaves device_ at 0 and has already undone its own initialisation, so there
    // is nothing to release.
    if (device_ == 0) return;
    // Closing has to happen in this body, before the members go, because the callback reads mixer_
    // until then.
    SDL_CloseAudioDevice(device_); // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // bytes covers all channels: 8192 bytes are 2048 floats, or 1024 stereo frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / backend.channels_;
    // SDL already holds the device lock around the callback, so none is taken here.
    backend.mixer_->mix(reinterpret_cast<float*>(stream), frames, backend.channels_);
}

VoiceId SdlAudioBackend::play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    Lock lock(device_);
    return mixer_->play(std::move(clip), gain, loop);
}

void SdlAudioBackend::setGain(VoiceId voice, float gain) {
    Lock lock(device_);
    mixer_->setGain(voice, gain);
}

void SdlAudioBackend::setPan(VoiceId voice, float pan) {
    Lock lock(device_);
    mixer_->setPan(voice, pan);
}

void SdlAudioBackend::setPitch(VoiceId voice, float pitch) {
    Lock lock(device_);
    mixer_->setPitch(voice, pitch);
}

void SdlAudioBackend::stop(VoiceId voice) {
    Lock lock(device_);
    mixer_->stop(voice);
}

bool SdlAudioBackend::playing(VoiceId voice) const {
    // Even this query locks, because it reads mixer state that the audio thread works on.
    Lock lock(device_);
    return mixer_->playing(voice);
}

void SdlAudioBackend::setMasterVolume(float volume) {
    Lock lock(device_);
    mixer_->setMasterVolume(volume);
}

} // namespace engine
