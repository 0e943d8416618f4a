#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/MusicIntensity.h"

#include <vector>

namespace VolantisKit {
class FlightSystem;
}

// The stage's music: the layers of one looping piece (calm first, most urgent last) all play from the
// stage's start, and the director fades each in or out as the fight asks (MusicIntensity: layer i sounds
// from level i up). When the player is shot down the layers fade out and the death sting plays once.
class MusicDirector : public engine::Component {
    VOLANTIS_COMPONENT(MusicDirector)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    std::vector<engine::Ref<engine::SoundSource>> Layers;
    engine::Ref<engine::SoundSource> DeathSting;
    float Volume = 0.5f;
    float FadeSeconds = 1.5f;
    float NearRange = 1500.0f; // enemies closer than this count as near
    float UnderFireSeconds = 4.0f;
    float LowHealth = 0.3f;
    float HoldSeconds = 6.0f;
    int Level = 0;

private:
    MusicSituation situation();
    void fade(float dt, bool fadingOut);

    MusicIntensity intensity_;
    engine::Ref<VolantisKit::FlightSystem> player_;
    int lastHP_ = 0;
    float sinceHit_ = 1e9f;
    bool dead_ = false;
    bool hadPlayer_ = false;
};
