#include "stage/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "stage/GameUI.h"
#include "stage/StageMessages.h"
#include "stage/VolantisGame.h"

#include <string>

namespace VolantisKit {

namespace keys = profile::keys;

void GameManager::reflect(engine::Reflector& r) {
    r.field("Score", Score);
    r.field("Killed", Killed);
    r.field("totalKills", totalKills);
    r.field("Coins", Coins);
    r.field("Coinstext", Coinstext);
    r.field("Bonus1", Bonus1);
    r.field("Bonus2", Bonus2);
    r.field("Bonus3", Bonus3);
    r.field("Bonus4", Bonus4);
    r.field("Bonus5", Bonus5);
    r.field("Bonus6", Bonus6);
    r.field("Bonus7", Bonus7);
    r.field("BonusScreen", BonusScreen);
    r.field("StageProgress", StageProgress);
    r.field("KillsPerLevel", KillsPerLevel);
    r.field("CurrentLevel", CurrentLevel);
    r.field("NextLevel", NextLevel);
    r.field("CurrentLvl", CurrentLvl);
    r.field("NextLvl", NextLvl);
    r.field("ActualKills", ActualKills);
    r.field("PortalNext", PortalNext);
    r.field("FindPortalText", FindPortalText);
    r.field("slider", slider);
    r.method(msgs::AddScore, &GameManager::AddScore);
    r.method(msgs::AddCoin, &GameManager::AddCoin);
    r.method(msgs::doubleCoins, &GameManager::doubleCoins);
    r.method(msgs::GameOver, &GameManager::GameOver);
}

void GameManager::awake() { VolantisGame::gameManager = this; }

void GameManager::start() {
    CurrentLvl = 0;
    NextLvl = 1;
    ActualKills = 0;
    if (engine::Slider* bar = StageProgress.get()) {
        bar->setMaxValue(static_cast<float>(KillsPerLevel));
        bar->setValue(0.0f);
    }
    if (engine::Text* t = CurrentLevel.get()) t->setText("0");
    if (engine::Text* t = NextLevel.get()) t->setText("1");
    profile::set(profile::store(engine()), keys::dcc, 0);
    Score = 0;
    Killed = 0;
    Coins = 0;
}

void GameManager::AddScore(int score) {
    ShowBonus();
    Score += score;
    Killed += 1;
    ProgressBar();
    engine::PrefStore& prefs = profile::store(engine());
    if (Score >= profile::get(prefs, keys::highscore)) profile::set(prefs, keys::highscore, Score);
    totalKills = profile::get(prefs, keys::kills);
    profile::set(prefs, keys::kills, totalKills + 1);
    profile::add(prefs, keys::XPkill, 1);
}

void GameManager::ProgressBar() {
    if (ActualKills < KillsPerLevel) {
        ActualKills += 1;
        // The bar shows the level's kills including this one (not one behind): with two kills a level it
        // is half full after the first.
        if (ActualKills < KillsPerLevel) {
            if (engine::Slider* bar = StageProgress.get()) bar->setValue(static_cast<float>(ActualKills));
            return;
        }
    }
    ActualKills = 0;
    CurrentLvl += 1;
    NextLvl += 1;
    if (engine::Slider* bar = StageProgress.get()) bar->setValue(0.0f);
    if (engine::Text* t = CurrentLevel.get()) t->setText(std::to_string(CurrentLvl));
    if (engine::Text* t = NextLevel.get()) t->setText(std::to_string(NextLvl));
    levelMilestones();
}

void GameManager::levelMilestones() {
    engine::PrefStore& prefs = profile::store(engine());
    if (CurrentLvl >= 10 && profile::get(prefs, keys::GameMode) == 1) {
        profile::unlockStageAfter(prefs, engine().scenes().activeSceneName());
        if (engine::SceneObject* o = PortalNext.get()) o->setActive(true);
        if (engine::SceneObject* o = FindPortalText.get()) o->setActive(true);
        if (engine::SceneObject* o = slider.get()) o->setActive(false);
    }
    if (CurrentLvl == 4 && profile::get(prefs, keys::Gift) <= 1) profile::set(prefs, keys::Gift, 1);
    if (CurrentLvl == 8) profile::set(prefs, keys::Gift, 2);
}

void GameManager::ShowBonus() {
    engine::SceneObject* panel = nullptr;
    switch (Killed) {
    case 9:
    case 19:
    case 29:
    case 39:
    case 49:
    case 69:
    case 79:
    case 89: {
        engine::Ref<engine::SceneObject>* choices[] = {&Bonus1, &Bonus2, &Bonus3, &Bonus4, &Bonus5};
        panel = choices[engine().random().rangeInclusive(0, 4)]->get();
        break;
    }
    case 59: panel = Bonus7.get(); break;
    case 99: panel = Bonus6.get(); break;
    default: return;
    }
    if (engine::SceneObject* frame = BonusScreen.get()) frame->setActive(true);
    if (panel) panel->setActive(true);
    engine().time().setTimeScale(0.0f);
}

void GameManager::AddCoin(int amount) { Coins += amount; }

void GameManager::doubleCoins() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::addBalance(prefs, keys::Coins, profile::get(prefs, keys::dcc));
}

void GameManager::GameOver() {
    if (GameUI* ui = VolantisGame::gameUI.get()) ui->Mode = 1;
    if (engine::Text* t = Coinstext.get()) t->setText(std::to_string(Coins));
}

} // namespace VolantisKit
