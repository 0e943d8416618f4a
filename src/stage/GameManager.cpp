/*
 * Keeps the tallies of one flight and turns kills into rewards. A kill enters through AddScore,
 * which checks for a bonus card, raises score and kills, moves the level bar and then writes the
 * profile tallies. When the bar fills, ProgressBar starts the next level and calls levelMilestones
 * for the gifts, the next stage and the portal. Coins are counted apart from this path, and
 * GameOver passes the end of the flight to GameUI through VolantisGame.
 */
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
    r.field("Score", Score).help("Score this flight");
    r.field("Killed", Killed).help("Kills this flight");
    r.field("totalKills", totalKills).help("Kills over all flights, from the profile");
    r.field("Coins", Coins).help("Coins earned this flight");
    r.field("Coinstext", Coinstext).help("Shows the coins earned");
    r.field("Bonus1", Bonus1).help("Bonus card 1: one of cards 1 to 5 is drawn at the 9th, 19th, ... kill");
    r.field("Bonus2", Bonus2).help("Bonus card 2: one of cards 1 to 5 is drawn at the 9th, 19th, ... kill");
    r.field("Bonus3", Bonus3).help("Bonus card 3: one of cards 1 to 5 is drawn at the 9th, 19th, ... kill");
    r.field("Bonus4", Bonus4).help("Bonus card 4: one of cards 1 to 5 is drawn at the 9th, 19th, ... kill");
    r.field("Bonus5", Bonus5).help("Bonus card 5: one of cards 1 to 5 is drawn at the 9th, 19th, ... kill");
    r.field("Bonus6", Bonus6).help("Bonus card 6, shown at the 99th kill");
    r.field("Bonus7", Bonus7).help("Bonus card 7, shown at the 59th kill");
    r.field("BonusScreen", BonusScreen).help("The bonus screen's frame, shown with a card");
    r.field("StageProgress", StageProgress).help("The level bar, filled with this level's kills");
    r.field("KillsPerLevel", KillsPerLevel).help("Kills that make one in-flight level");
    r.field("CurrentLevel", CurrentLevel).help("Shows the in-flight level");
    r.field("NextLevel", NextLevel).help("Shows the next in-flight level");
    r.field("CurrentLvl", CurrentLvl).help("In-flight level now");
    r.field("NextLvl", NextLvl).help("The next in-flight level");
    r.field("ActualKills", ActualKills).help("Kills in this level so far");
    r.field("PortalNext", PortalNext).help("The portal, shown at level 10 in story mode");
    r.field("FindPortalText", FindPortalText).help("Message shown when the portal opens");
    r.field("slider", slider).help("Hidden when the portal opens");
    r.method(msgs::AddScore, &GameManager::AddScore);
    r.method(msgs::AddCoin, &GameManager::AddCoin);
    r.method(msgs::doubleCoins, &GameManager::doubleCoins);
    r.method(msgs::GameOver, &GameManager::GameOver);
}

// LevelKills reads its counts through this registration; a manager that wakes later replaces the
// earlier one.
void GameManager::awake() { VolantisGame::gameManager = this; }

void GameManager::start() {
    // These resets override whatever the scene holds for the reflected fields. KillsPerLevel is
    // not reset, so the scene's value sets the pace.
    CurrentLvl = 0;
    NextLvl = 1;
    ActualKills = 0;
    if (engine::Slider* bar = StageProgress.get()) {
        // With the maximum at KillsPerLevel, the bar takes the plain kill count as its value, with
        // no conversion to a fraction.
        bar->setMaxValue(static_cast<float>(KillsPerLevel));
        bar->setValue(0.0f);
    }
    if (engine::Text* t = CurrentLevel.get()) t->setText("0");
    if (engine::Text* t = NextLevel.get()) t->setText("1");
    // Cleared for each flight, since doubleCoins() pays out what this key holds and must not pay
    // for an earlier one.
    profile::set(profile::store(engine()), keys::dcc, 0);
    Score = 0;
    Killed = 0;
    Coins = 0;
}

void GameManager::AddScore(int score) {
    engine::PrefStore& prefs = profile::store(engine());
    // The kill counts in every tally, with the unlock or gift its level brings, or in none.
    engine::PrefStore::Transaction tx(prefs);
    // Must run before Killed goes up: ShowBonus tests the kills made before this one, so its case
    // 9 is met by the tenth call. Moving it below the increment would bring each card one kill
    // earlier.
    ShowBonus();
    Score = profile::plus(Score, score);
    Killed = profile::plus(Killed, 1);
    ProgressBar();
    if (Score >= profile::get(prefs, keys::highscore)) profile::set(prefs, keys::highscore, Score);
    totalKills = profile::get(prefs, keys::kills);
    profile::add(prefs, keys::kills, 1);
    profile::add(prefs, keys::XPkill, 1);
}

// With KillsPerLevel at 3, the first two kills set the bar to 1 and 2 and return; the third falls
// through, empties the bar and raises the level. ActualKills therefore never stays at
// KillsPerLevel between calls. At zero or less the outer test fails and each kill is a level.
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
    CurrentLvl = profile::plus(CurrentLvl, 1);
    NextLvl = profile::plus(NextLvl, 1);
    if (engine::Slider* bar = StageProgress.get()) bar->setValue(0.0f);
    if (engine::Text* t = CurrentLevel.get()) t->setText(std::to_string(CurrentLvl));
    if (engine::Text* t = NextLevel.get()) t->setText(std::to_string(NextLvl));
    // Comes after CurrentLvl is raised, so the milestones test the level just reached, once per
    // level.
    levelMilestones();
}

void GameManager::levelMilestones() {
    engine::PrefStore& prefs = profile::store(engine());
    // This holds at level 10 and again at each later one, so the unlock and the three switches are
    // repeated; the gifts below test for one exact level instead.
    if (CurrentLvl >= 10 && profile::get(prefs, keys::GameMode) == 1) {
        profile::unlockStageAfter(prefs, engine().scenes().activeSceneName());
        if (engine::SceneObject* o = PortalNext.get()) o->setActive(true);
        if (engine::SceneObject* o = FindPortalText.get()) o->setActive(true);
        if (engine::SceneObject* o = slider.get()) o->setActive(false);
    }
    // The test on the stored value keeps a gift of 2 from being lowered to 1 by a later flight
    // that reaches level 4.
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
        // Pointers to the references, so just the drawn card is looked up. The range 0 to 4 must
        // match the five entries.
        engine::Ref<engine::SceneObject>* choices[] = {&Bonus1, &Bonus2, &Bonus3, &Bonus4, &Bonus5};
        panel = choices[engine().random().rangeInclusive(0, 4)]->get();
        break;
    }
    case 59: panel = Bonus7.get(); break;
    case 99: panel = Bonus6.get(); break;
    // Leaves before the frame is shown and time is stopped, so an ordinary kill does not interrupt
    // the flight.
    default: return;
    }
    if (engine::SceneObject* frame = BonusScreen.get()) frame->setActive(true);
    if (panel) panel->setActive(true);
    // Freezes the flight while the player chooses. Nothing in this class raises the time scale
    // again.
    engine().time().setTimeScale(0.0f);
}

// Changes the flight's own count and not the saved balance.
void GameManager::AddCoin(int amount) { Coins = profile::plus(Coins, amount); }

void GameManager::doubleCoins() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::addBalance(prefs, keys::Coins, profile::get(prefs, keys::dcc));
}

void GameManager::GameOver() {
    // Mode 1 is GameUI::Dead; the death screen itself appears at the next GameUI::update().
    if (GameUI* ui = VolantisGame::gameUI.get()) ui->Mode = 1;
    if (engine::Text* t = Coinstext.get()) t->setText(std::to_string(Coins));
}

} // namespace VolantisKit
