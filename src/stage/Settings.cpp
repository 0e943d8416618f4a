/*
 * Connects the settings controls to the profile and opens and closes the menu panels. At the start
 * it hooks up the control callbacks, then restores the saved values into the controls; later
 * changes go through the handlers straight into the store. The sound setting also sets the
 * listener volume at once. The panel methods share the rule that the paint button is hidden while
 * the paint, settings or upgrades panel opens.
 */
#include "stage/Settings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

namespace keys = profile::keys;

namespace {
// An unset reference is ignored here and in show, so a scene may leave panels out.
void flip(engine::SceneObject* o) {
    if (o) o->setActive(!o->activeSelf());
}
void show(engine::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}
} // namespace

void Settings::reflect(engine::Reflector& r) {
    r.field("sensivity", sensivity).help("Setting: steering sensitivity");
    r.field("invertaxis", invertaxis).help("Setting: inverted pitch");
    r.field("Sound", Sound).help("Setting: sound on");
    r.field("CamDistance", CamDistance).help("Setting: camera distance");
    r.field("settings", settings).help("The settings panel");
    r.field("Upgrades", Upgrades).help("The upgrades panel");
    r.field("Colors", Colors).help("The paint panel");
    r.field("ColorsBut", ColorsBut).help("The paint button, hidden while the paint panel is open");
    r.field("plane1", plane1).help("Not used");
    r.field("WheelSpin", WheelSpin).help("The fortune wheel panel");
    r.field("Skills", Skills).help("The skill sets panel");
    r.field("Talentss", Talentss).help("The talents panel");
    r.method(msgs::Sensivity, &Settings::Sensivity);
    r.method(msgs::CamDistancee, &Settings::CamDistancee);
    r.method(msgs::InvertAxis, &Settings::InvertAxis);
    r.method(msgs::SoundOn, &Settings::SoundOn);
    r.method(msgs::closeSettings, &Settings::closeSettings);
    r.method(msgs::closeUpgrades, &Settings::closeUpgrades);
    r.method(msgs::closeColors, &Settings::closeColors);
    r.method(msgs::closeWheel, &Settings::closeWheel);
    r.method(msgs::closeSkills, &Settings::closeSkills);
    r.method(msgs::OpenTalents, &Settings::OpenTalents);
}

void Settings::setVolume(bool on) { engine::AudioSystem::of(engine()).setListenerVolume(on ? 1.0f : 0.0f); }

void Settings::start() {
    engine::PrefStore& s = profile::store(engine());
    // The controls report their changes from now on, also the values set below.
    if (engine::Slider* sl = sensivity.get()) sl->onValueChanged = [this](float v) { Sensivity(v); };
    // The new value is not passed on because CamDistancee reads it from the slider itself.
    if (engine::Slider* sl = CamDistance.get()) sl->onValueChanged = [this](float) { CamDistancee(); };
    if (engine::Toggle* t = invertaxis.get()) t->onChanged = [this](bool) { InvertAxis(); };
    if (engine::Toggle* t = Sound.get()) t->onChanged = [this](bool) { SoundOn(); };

    const float cam = profile::initialised(s, keys::CamDistance, DefaultCamDistance);
    if (engine::Slider* sl = CamDistance.get()) sl->setValue(cam);
    // Until the player has touched the sound toggle, sound is forced on; SoundOn sets modified to
    // 1, and from then on the saved choice stands.
    if (profile::get(s, keys::modified) == 0) profile::set(s, keys::isPlaying, 1);
    const bool playing = profile::get(s, keys::isPlaying) == 1;
    setVolume(playing);
    // Restoring the toggles is not the player touching them: no handler runs.
    if (engine::Toggle* t = Sound.get()) t->setIsOnWithoutNotify(playing);
    const bool inverted = profile::get(s, keys::isInverted) == 1;
    // axis is the sign that goes with isInverted, 1 when inverted and -1 otherwise. It is
    // rewritten here so the two agree even if only the flag was saved.
    profile::set(s, keys::axis, inverted ? 1 : -1);
    if (engine::Toggle* t = invertaxis.get()) t->setIsOnWithoutNotify(inverted);
    const float sens = profile::get(s, keys::Sensivity, DefaultSensivity);
    if (engine::Slider* sl = sensivity.get()) {
        sl->setValue(sens);
        if (sl->value() == sens) Sensivity(sens); // also when the slider already held that value
    } else {
        // Without a slider nothing would report the value, so it is saved directly; a new profile
        // gets DefaultSensivity this way.
        Sensivity(sens);
    }
}

void Settings::Sensivity(float newSens) { profile::set(profile::store(engine()), keys::Sensivity, newSens); }

void Settings::CamDistancee() {
    if (const engine::Slider* sl = CamDistance.get())
        profile::set(profile::store(engine()), keys::CamDistance, sl->value());
}

void Settings::InvertAxis() {
    const engine::Toggle* t = invertaxis.get();
    if (!t) return;
    engine::PrefStore& s = profile::store(engine());
    // Both keys are written together, as start derives one from the other.
    profile::set(s, keys::isInverted, t->isOn() ? 1 : 0);
    profile::set(s, keys::axis, t->isOn() ? 1 : -1);
}

void Settings::SoundOn() {
    const engine::Toggle* t = Sound.get();
    if (!t) return;
    engine::PrefStore& s = profile::store(engine());
    profile::set(s, keys::isPlaying, t->isOn() ? 1 : 0);
    setVolume(t->isOn());
    // Marks the choice as the player's own; without it the next start would switch the sound back
    // on.
    profile::set(s, keys::modified, 1);
}

// Opening a panel closes the paint panel and hides its button. Closing it brings back the button
// only, and the paint panel stays shut.
void Settings::togglePanel(engine::SceneObject* panel) {
    if (!panel) return;
    if (panel->activeSelf()) {
        panel->setActive(false);
        show(ColorsBut.get(), true);
    } else {
        panel->setActive(true);
        show(Colors.get(), false);
        show(ColorsBut.get(), false);
    }
}

// Despite the name this also opens the panel: each call reverses its state.
void Settings::closeSettings() { togglePanel(settings.get()); }
void Settings::closeUpgrades() { togglePanel(Upgrades.get()); }

void Settings::closeColors() {
    engine::SceneObject* colors = Colors.get();
    if (!colors) return;
    // Read before the switch, because the button takes the panel's old state: a panel that was
    // open closes and its button appears.
    const bool shown = colors->activeSelf();
    colors->setActive(!shown);
    show(ColorsBut.get(), shown);
}

// The wheel and skills panels switch on their own and leave the paint panel and its button alone.
void Settings::closeWheel() { flip(WheelSpin.get()); }
void Settings::closeSkills() { flip(Skills.get()); }
// Only opens; a repeated call changes nothing.
void Settings::OpenTalents() { show(Talentss.get(), true); }
