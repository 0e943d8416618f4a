#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace VolantisKit {

class PlayerControls;

// The in-game menu and part of the HUD. Mode 0 is playing, 1 dead, 2 paused. Paused freezes the game (time
// scale 0) behind the pause screen; dead shows the death screen while the world keeps running. Playing keeps
// the health bar on the player's hit points; in every mode the rocket and ultimate buttons work only while
// their launchers hold ammunition, and the rocket count shows what is left.
class GameUI : public engine::Component {
    VOLANTIS_COMPONENT(GameUI)
public:
    static constexpr int Playing = 0;
    static constexpr int Dead = 1;
    static constexpr int Paused = 2;
    static constexpr int TargetFrameRate = 90;

    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;

    // The pause button.
    void PauseGame() { Mode = Paused; }
    // The pause screen's resume button.
    void Resume();
    // The pause and death screens' menu button: back to "Menu". When that scene cannot be loaded the flight
    // stays as it was (paused or dead) after the fade.
    void MainMenu();
    // Reloads this stage behind a white fade.
    void Restart();

    int Mode = Playing;
    engine::Ref<engine::SceneObject> PauseButton;
    float reloadRocket = 8.0f;
    float reloadUlti = 20.0f;
    float currentTimeR = 0.0f;
    float currentTimeU = 0.0f;
    engine::Ref<engine::SceneObject> PauseScreen;
    engine::Ref<engine::SceneObject> DeadScreen;
    engine::Ref<engine::Text> Armor;
    engine::Ref<engine::Text> rockets1;
    engine::Ref<engine::Text> ulti1;
    engine::Ref<engine::Text> ammoRocket1;
    engine::Ref<engine::Button> RocketsButton;
    engine::Ref<engine::Button> UltiButton;
    engine::Ref<engine::Slider> HealthBar;

private:
    PlayerControls* controls() const;
    PlayerControls* findControls();
    void weaponButtons(const PlayerControls* controls);

    engine::Ref<engine::Component> found_; // controls found on the aircraft, when none registered itself
    bool leaving_ = false;                 // a scene change asked for by MainMenu is under way
    int leftMode_ = Playing;
    bool resumed_ = false; // Resume() ran since the last update: the Escape that resumed must not pause again
};

} // namespace VolantisKit
