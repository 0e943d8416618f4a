#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace VolantisKit {

// The bookkeeper of one flight: score, kills, the in-flight level bar and its milestones (bonus choices
// every tenth kill, level gifts at 4 and 8, the next stage and its portal from level 10 in story mode), the
// flight's coins, their doubling after a rewarded video, and the coins shown on the death screen.
class GameManager : public engine::Component {
    VOLANTIS_COMPONENT(GameManager)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;

    // One kill by the player, worth `score`.
    void AddScore(int score);
    void AddCoin(int amount);
    // "Coins" += "dcc": the flight's coins once more.
    void doubleCoins();
    // The player died: the in-game menu's death screen and the flight's coins on it.
    void GameOver();

    int Score = 0;
    int Killed = 0;
    int totalKills = 0;
    int Coins = 0;
    engine::Ref<engine::Text> Coinstext;
    engine::Ref<engine::SceneObject> Bonus1;
    engine::Ref<engine::SceneObject> Bonus2;
    engine::Ref<engine::SceneObject> Bonus3;
    engine::Ref<engine::SceneObject> Bonus4;
    engine::Ref<engine::SceneObject> Bonus5;
    engine::Ref<engine::SceneObject> Bonus6;
    engine::Ref<engine::SceneObject> Bonus7;
    engine::Ref<engine::SceneObject> BonusScreen;
    engine::Ref<engine::Slider> StageProgress;
    int KillsPerLevel = 10;
    engine::Ref<engine::Text> CurrentLevel;
    engine::Ref<engine::Text> NextLevel;
    int CurrentLvl = 0;
    int NextLvl = 1;
    int ActualKills = 0;
    engine::Ref<engine::SceneObject> PortalNext;
    engine::Ref<engine::SceneObject> FindPortalText;
    engine::Ref<engine::SceneObject> slider;

private:
    void ProgressBar();
    void ShowBonus();
    void levelMilestones();
};

} // namespace VolantisKit
