#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "profile/Profile.h"

// The menu's settings (sensitivity, inverted pitch, sound, camera distance) and the switcher that opens and
// closes its panels. Its start gives a fresh profile the values the flight model reads without defaults.
class Settings : public engine::Component {
    VOLANTIS_COMPONENT(Settings)
public:
    static constexpr float DefaultSensivity = profile::DefaultSensivity;
    static constexpr float DefaultCamDistance = profile::DefaultCamDistance;

    engine::Ref<engine::Slider> sensivity;
    engine::Ref<engine::Toggle> invertaxis;
    engine::Ref<engine::Toggle> Sound;
    engine::Ref<engine::Slider> CamDistance;
    engine::Ref<engine::SceneObject> settings;
    engine::Ref<engine::SceneObject> Upgrades;
    engine::Ref<engine::SceneObject> Colors;
    engine::Ref<engine::SceneObject> ColorsBut;
    engine::Ref<engine::SceneObject> plane1; // not used
    engine::Ref<engine::SceneObject> WheelSpin;
    engine::Ref<engine::SceneObject> Skills;
    engine::Ref<engine::SceneObject> Talentss;

    void Sensivity(float newSens);
    void CamDistancee();
    void InvertAxis();
    void SoundOn();
    void closeSettings();
    void closeUpgrades();
    void closeColors();
    void closeWheel();
    void closeSkills();
    void OpenTalents();

    void reflect(engine::Reflector& r) override;
    void start() override;

private:
    void togglePanel(engine::SceneObject* panel);
    void setVolume(bool on);
};
