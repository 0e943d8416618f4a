/*
 * Every frame with time passing, the player's state and the enemies around it become a
 * MusicSituation, MusicIntensity turns that into a level, and the layer volumes move a small step
 * toward what the level asks. start() has to come first, as it hands over the thresholds, finds
 * the player and sets the layers playing. Once a known player is lost, the sting plays and later
 * frames only fade the layers down.
 */
#include "world/MusicDirector.h"

#include "aircraft/CockpitWarnings.h"
#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "scenes/StageObjects.h"

#include <algorithm>

void MusicDirector::reflect(engine::Reflector& r) {
    r.field("Layers", Layers).help("The looping layers of one piece, calm first");
    r.field("DeathSting", DeathSting).help("Played once when the player is shot down");
    r.field("Volume", Volume, {0.0f, 1.0f}).help("Volume of a layer that is in");
    r.field("FadeSeconds", FadeSeconds, {0.0f, 60.0f}).help("How long a layer takes to fade in or out");
    r.field("NearRange", NearRange).help("Enemies closer than this count as near");
    r.field("UnderFireSeconds", UnderFireSeconds).help("A hit counts as under fire this long");
    r.field("LowHealth", LowHealth, {0.0f, 1.0f}).help("Health fraction at or below which the player is badly hurt");
    r.field("HoldSeconds", HoldSeconds, {0.0f, 600.0f}).help("Quiet this long before the music steps down");
    r.state("Level", Level).help("How hard the music plays now, 0 to 3");
}

void MusicDirector::start() {
    // These three are copied once, so changing them later has no effect on the level, while
    // Volume, FadeSeconds and NearRange are read again each frame.
    intensity_.UnderFireSeconds = UnderFireSeconds;
    intensity_.LowHealth = LowHealth;
    intensity_.HoldSeconds = HoldSeconds;
    if (engine::SceneObject* p = scene().findWithTag(tags::Player)) player_ = p->getComponent<VolantisKit::FlightSystem>();
    if (VolantisKit::FlightSystem* f = player_.get()) {
        lastHP_ = f->HP;
        // Without a player at the start this stays false: update() then never plays the sting, and
        // the empty situation keeps the calm layer.
        hadPlayer_ = true;
    }
    // Every layer starts now, the calm one heard: layers of one piece stay in step however they fade.
    for (std::size_t i = 0; i < Layers.size(); ++i)
        if (engine::SoundSource* s = Layers[i].get()) {
            s->loop = true;
            s->bus = engine::AudioBus::Music;
            s->volume = i == 0 ? Volume : 0.0f;
            s->play();
        }
}

// Meant for one call per update(), since it compares HP with the previous call's and then stores
// it.
MusicSituation MusicDirector::situation() {
    MusicSituation s;
    VolantisKit::FlightSystem* f = player_.get();
    if (!f) return s;
    const engine::Vector3 at = f->transform().position();
    for (engine::SceneObject* o : scene().findAllWithTag(tags::Enemy))
        if (o->activeInHierarchy() && (o->transform().position() - at).length() < NearRange) ++s.enemiesNear;
    if (f->HP < lastHP_) sinceHit_ = 0.0f;
    lastHP_ = f->HP;
    s.secondsSinceHit = sinceHit_;
    if (const auto* w = f->object().getComponent<CockpitWarnings>()) s.missileIncoming = w->MissileIncoming;
    // Guards against a zero maxHP and keeps health at 1 or less: HP 120 with maxHP 100 gives
    // 120/120.
    const int most = std::max(1, std::max(f->maxHP, f->HP));
    s.health = static_cast<float>(f->HP) / static_cast<float>(most);
    return s;
}

void MusicDirector::fade(float dt, bool fadingOut) {
    // Volume change for this frame: 0.5 over 1.5 s at dt 0.02 is about 0.0067. The final fade-out
    // takes half a second whatever FadeSeconds says.
    const float rate = (fadingOut ? 2.0f : 1.0f / std::max(0.05f, FadeSeconds)) * Volume * dt;
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        engine::SoundSource* s = Layers[i].get();
        if (!s) continue;
        const float want = !fadingOut && static_cast<int>(i) <= Level ? Volume : 0.0f;
        s->volume = want > s->volume ? std::min(want, s->volume + rate) : std::max(want, s->volume - rate);
    }
}

void MusicDirector::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    sinceHit_ += dt;
    VolantisKit::FlightSystem* f = player_.get();
    const bool dead = !f || !f->object().activeInHierarchy() || f->HP <= 0;
    // dead_ is never cleared, so the sting cannot play twice.
    if (dead && !dead_ && hadPlayer_) {
        dead_ = true;
        if (engine::SoundSource* sting = DeathSting.get()) {
            sting->bus = engine::AudioBus::Music;
            sting->play();
        }
    }
    if (dead_) {
        fade(dt, true);
        return;
    }
    Level = intensity_.step(situation(), dt);
    fade(dt, false);
}
