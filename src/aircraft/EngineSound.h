#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace VolantisKit {

class FlightSystem;

// The aircraft's own sound: a turbine hum whose pitch and loudness follow the throttle (and jump with the
// boost), and air rushing past that grows with speed. Both are looping sources the scene sets; the
// component only steers their pitch and volume, easing toward the wanted values so nothing jumps.
class EngineSound : public engine::Component {
    VOLANTIS_COMPONENT(EngineSound)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    // What the engine should sound like for a flight speed fraction in [0, 1] (0 at rest, 1 at twice the
    // take-off speed) with or without the boost.
    struct Tone {
        float pitch;
        float volume;
    };
    Tone engineTone(float speedFraction, bool boosting) const;
    // The wind's volume at a speed in units a second.
    float windVolume(float speed) const;

    engine::Ref<engine::SoundSource> Engine;
    engine::Ref<engine::SoundSource> Wind;
    float IdlePitch = 0.7f;
    float FullPitch = 1.2f;
    float BoostPitch = 1.45f;
    float EngineVolume = 0.3f;
    float BoostVolume = 0.45f;
    float WindFrom = 50.0f; // speed where the wind starts to be heard
    float WindFull = 160.0f;
    float WindVolumeMax = 0.45f;
    float Ease = 4.0f; // per second

private:
    FlightSystem* flight_ = nullptr;
};

} // namespace VolantisKit
