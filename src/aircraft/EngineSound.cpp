/*
 * Steers two looping sounds, engine and wind, from the speed and boost state FlightSystem keeps.
 * engineTone() and windVolume() work out the wanted values without changing anything, and update()
 * moves the sources part of the way there each frame. start() has to run first, because it looks
 * up the flight system; without one the loops play on unsteered.
 */
#include "aircraft/EngineSound.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>

namespace VolantisKit {

void EngineSound::reflect(engine::Reflector& r) {
    r.field("Engine", Engine).help("Looping engine hum it steers");
    r.field("Wind", Wind).help("Looping wind it steers");
    r.field("IdlePitch", IdlePitch, {0.25f, 4.0f}).help("Engine pitch at rest");
    r.field("FullPitch", FullPitch, {0.25f, 4.0f}).help("Engine pitch at twice the take-off speed");
    r.field("BoostPitch", BoostPitch, {0.25f, 4.0f}).help("Engine pitch while boosting");
    r.field("EngineVolume", EngineVolume, {0.0f, 1.0f}).help("Engine volume at full speed");
    r.field("BoostVolume", BoostVolume, {0.0f, 1.0f}).help("Engine volume while boosting");
    r.field("WindFrom", WindFrom).help("Speed where the wind starts to be heard");
    r.field("WindFull", WindFull).help("Speed where the wind is at its loudest");
    r.field("WindVolumeMax", WindVolumeMax, {0.0f, 1.0f}).help("Loudest wind volume");
    r.field("Ease", Ease, {0.0f, 100.0f}).help("How fast pitch and volume follow, per second");
}

void EngineSound::start() {
    flight_ = object().getComponentInParent<FlightSystem>();
    for (engine::SoundSource* s : {Engine.get(), Wind.get()})
        if (s && !s->isPlaying()) {
            s->loop = true;
            // Starts silent so that update() fades the wind in from 0.
            if (s == Wind.get()) s->volume = 0.0f;
            s->play();
        }
}

EngineSound::Tone EngineSound::engineTone(float speedFraction, bool boosting) const {
    const float k = engine::mathf::clamp01(speedFraction);
    if (boosting) return {BoostPitch, BoostVolume};
    // With the defaults, k = 0.5 gives pitch 0.7 + 0.5 * 0.5 = 0.95 and volume 0.3 * 0.8 = 0.24.
    return {IdlePitch + (FullPitch - IdlePitch) * k, EngineVolume * (0.6f + 0.4f * k)};
}

float EngineSound::windVolume(float speed) const {
    // Keeps the division below from meeting a zero or negative span; the wind then switches
    // straight to full at WindFrom.
    if (WindFull <= WindFrom) return speed >= WindFrom ? WindVolumeMax : 0.0f;
    return WindVolumeMax * engine::mathf::clamp01((speed - WindFrom) / (WindFull - WindFrom));
}

void EngineSound::update() {
    if (!flight_) return;
    // Capped at 1 so a long frame lands on the wanted value instead of overshooting. Ease 4 and a
    // 0.02 s frame close 8% of the gap.
    const float f = std::min(1.0f, Ease * time().deltaTime());
    const Tone tone = engineTone(flight_->normalFlySpeed, flight_->Boosting);
    if (engine::SoundSource* s = Engine.get()) {
        s->pitch += (tone.pitch - s->pitch) * f;
        s->volume += (tone.volume - s->volume) * f;
    }
    if (engine::SoundSource* s = Wind.get())
        s->volume += (windVolume(flight_->VelocitySpeed) - s->volume) * f;
}

} // namespace VolantisKit
