#pragma once

#include "platform/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and records its calls (the newest MaxRecords); headless runs and tests use it. Voices still take their clip's
// length of real time (advanced by update), so sources end as they would with a device.
class NullAudioBackend : public AudioBackend {
public:
    enum class Call { Play, SetGain, Stop, MasterVolume };
    struct Record {
        Call call;
        VoiceId voice;    // 0 for MasterVolume
        std::string clip; // Play only
        float value;      // gain or volume
        bool loop;        // Play only
    };

    const char* name() const override { return "null"; }
    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void setGain(VoiceId voice, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    void update(float realSeconds) override;

    // The newest calls, oldest first: at most MaxRecords of them, so a long headless run (hours of a
    // deathmatch) does not keep every call it ever made.
    static constexpr std::size_t MaxRecords = 10000;
    const std::vector<Record>& records() const { return records_; }
    // The clip names of every Play, in order.
    std::vector<std::string> played() const;
    // The gain the voice has now; negative when it is not playing.
    float gain(VoiceId voice) const;
    float masterVolume() const { return master_; }

private:
    void record(Record r);

    struct Voice {
        VoiceId id;
        float gain;
        bool loop;
        double remaining; // real seconds until a one-off ends
    };
    std::vector<Record> records_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
};

} // namespace engine
