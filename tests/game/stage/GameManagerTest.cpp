/*
 * Plays flights against a GameManager assembled in code and checks its counters, its UI and the
 * values it writes to the profile store. A test builds the component with manager(), calls run()
 * so that the first frame starts the flight, then feeds it kills through AddScore or ends the
 * flight with GameOver. The fixture's store and engine clock are shared by the helpers and the
 * assertions, so a stored value or a time scale left by one step is seen by the next. Profile
 * values that a test needs at a later point are written after run(), because the first frame
 * resets part of the state.
 */
#include "../enemies/EnemyTestSupport.h"
#include "aircraft/PlayerController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/GameMode.h"
#include "stage/GameUI.h"

namespace {

using enemytest::EnemyFixture;
using VolantisKit::GameManager;
namespace keys = profile::keys;

class GameManagerTest : public ::testing::Test, public EnemyFixture {
protected:
    // The default argument keeps the fixture default-constructible, which TEST_F needs, while a
    // derived fixture can still pass another scene.
    explicit GameManagerTest(const std::string& sceneName = "rpgpp_lt_scene_1.9") : EnemyFixture(sceneName) {}

    // Builds the component with its bar, labels, panels and portal objects already wired, but runs
    // no frame. The caller can therefore still change fields or the store before the first frame,
    // and must call run() itself. The reference stays usable until the manager's object is
    // destroyed.
    GameManager& manager(int killsPerLevel) {
        engine::SceneObject& o = scene().createObject("GameManager");
        // The batch lives until the function returns, so it spans both adding the component and
        // filling in its references.
        engine::Scene::Batch batch(scene());
        auto& m = o.addComponent<GameManager>();
        m.KillsPerLevel = killsPerLevel;
        m.StageProgress = &scene().createObject("Bar").addComponent<engine::Slider>();
        m.CurrentLevel = &scene().createObject("Current").addComponent<engine::Text>();
        m.NextLevel = &scene().createObject("Next").addComponent<engine::Text>();
        engine::Ref<engine::SceneObject>* panels[] = {&m.Bonus1, &m.Bonus2, &m.Bonus3, &m.Bonus4,
                                                      &m.Bonus5, &m.Bonus6, &m.Bonus7, &m.BonusScreen};
        // The panels start closed, so one found open later was opened during the test. Index 7 is
        // BonusScreen, which makes the object called Panel8 the shared screen and not an eighth
        // bonus.
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& p = scene().createObject("Panel" + std::to_string(i + 1));
            p.setActive(false);
            *panels[i] = &p;
        }
        // Both start inactive, so the story test can see them being opened and the deathmatch test
        // can see the portal staying shut.
        for (const char* name : {"Portal", "FindPortal"}) {
            engine::SceneObject& p = scene().createObject(name);
            p.setActive(false);
            (std::string(name) == "Portal" ? m.PortalNext : m.FindPortalText) = &p;
        }
        m.slider = &scene().createObject("LevelBar");
        return m;
    }
    // Kills with the bonus screens closed again, as a player taking each bonus would.
    void kills(GameManager& m, int n, int score = 250) {
        // One AddScore call counts as one kill whatever the score is. Closing after each call
        // matters on every tenth kill up to the hundredth, which would otherwise leave a panel
        // open and time stopped for the rest of the test. No frame runs between the kills.
        for (int i = 0; i < n; ++i) {
            m.AddScore(score);
            closeBonus(m);
        }
    }
    // Undoes both effects of a bonus: the open panels and the time scale of 0.
    void closeBonus(GameManager& m) {
        for (auto* p :
             {&m.Bonus1, &m.Bonus2, &m.Bonus3, &m.Bonus4, &m.Bonus5, &m.Bonus6, &m.Bonus7, &m.BonusScreen})
            (*p)->setActive(false);
        engine.time().setTimeScale(1.0f);
    }
    // Which of Bonus1..7 is open, 0 for none.
    int openPanel(GameManager& m) {
        // BonusScreen is left out because it opens together with whichever bonus was chosen. If
        // several panels were open, the lowest number would be returned.
        engine::Ref<engine::SceneObject>* panels[] = {&m.Bonus1, &m.Bonus2, &m.Bonus3, &m.Bonus4,
                                                      &m.Bonus5, &m.Bonus6, &m.Bonus7};
        for (int i = 0; i < 7; ++i)
            if ((*panels[i])->activeSelf()) return i + 1;
        return 0;
    }
};

TEST_F(GameManagerTest, FirstFrameResetsTheFlight) {
    // The stored 99 and the score and level below are set before the first frame, so the zeros
    // checked afterwards can come only from the reset.
    profile::set(store, keys::dcc, 99);
    GameManager& m = manager(5);
    m.Score = 7;
    m.CurrentLvl = 3;
    run();
    EXPECT_EQ(VolantisKit::VolantisGame::gameManager.get(), &m);
    EXPECT_EQ(m.CurrentLvl, 0);
    EXPECT_EQ(m.NextLvl, 1);
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.StageProgress->maxValue, 5.0f);
    EXPECT_EQ(m.CurrentLevel->text(), "0");
    EXPECT_EQ(m.NextLevel->text(), "1");
    EXPECT_EQ(profile::get(store, keys::dcc), 0);
}

// The bar shows the level's kills counted so far (the literal rule left it one kill behind, so with two
// kills a level it never moved).
TEST_F(GameManagerTest, TheBarFollowsTheKillsAndLevelsUp) {
    GameManager& m = manager(5);
    run();
    kills(m, 1);
    EXPECT_EQ(m.StageProgress->value(), 1.0f);
    kills(m, 3);
    EXPECT_EQ(m.ActualKills, 4);
    EXPECT_EQ(m.StageProgress->value(), 4.0f);
    // The fifth kill fills the level: ActualKills goes from 4 back to 0 and the level from 0 to 1.
    // Score and the stored kill counts carry on across the level, giving 5 * 250 = 1250 points and
    // 5 kills.
    kills(m, 1);
    EXPECT_EQ(m.CurrentLvl, 1);
    EXPECT_EQ(m.NextLvl, 2);
    EXPECT_EQ(m.ActualKills, 0);
    EXPECT_EQ(m.StageProgress->value(), 0.0f);
    EXPECT_EQ(m.CurrentLevel->text(), "1");
    EXPECT_EQ(m.NextLevel->text(), "2");
    EXPECT_EQ(m.Score, 1250);
    EXPECT_EQ(profile::get(store, keys::kills), 5);
    EXPECT_EQ(profile::get(store, keys::XPkill), 5);
}

TEST_F(GameManagerTest, NoKillsPerLevelMakesEveryKillALevel) {
    // Zero is the edge case of the level threshold: three kills must give level 3, with no level
    // skipped and no kill left waiting.
    GameManager& m = manager(0);
    run();
    kills(m, 3);
    EXPECT_EQ(m.CurrentLvl, 3);
}

TEST_F(GameManagerTest, BonusScreensOpenOnTheTenthKillsAndFreezeTheGame) {
    // A level of 1000 kills keeps level-ups out of the 110 kills played here.
    GameManager& m = manager(1000);
    run();
    for (int kill = 1; kill <= 110; ++kill) {
        SCOPED_TRACE(kill);
        const int before = m.Killed;
        m.AddScore(10);
        // Kill 110 is a multiple of ten but past the hundredth, so it must open nothing and leave
        // time running.
        const bool tenth = kill % 10 == 0 && kill <= 100;
        EXPECT_EQ(m.BonusScreen->activeSelf(), tenth);
        EXPECT_EQ(engine.time().timeScale(), tenth ? 0.0f : 1.0f);
        if (kill == 60) {
            EXPECT_EQ(openPanel(m), 7);
        }
        if (kill == 100) {
            EXPECT_EQ(openPanel(m), 6);
        }
        // Kills 60 and 100 have fixed panels, 7 and 6. The other tens accept any of panels 1 to 5,
        // so the test does not depend on which one comes up.
        if (tenth && kill != 60 && kill != 100) {
            EXPECT_GE(openPanel(m), 1);
            EXPECT_LE(openPanel(m), 5);
        }
        if (!tenth) {
            EXPECT_EQ(openPanel(m), 0);
        }
        EXPECT_EQ(m.Killed, before + 1);
        closeBonus(m);
    }
}

TEST_F(GameManagerTest, HighscoreFollowsTheFlightsScoreOnceItIsReached) {
    profile::set(store, keys::highscore, 500);
    // With 100 kills to a level, the three kills here stay within level 0. The flight's score runs
    // 250, 500, 750 against a stored best of 500, and only the last one replaces it.
    GameManager& m = manager(100);
    run();
    kills(m, 1);
    EXPECT_EQ(profile::get(store, keys::highscore), 500) << "250 is below the best";
    kills(m, 1);
    EXPECT_EQ(profile::get(store, keys::highscore), 500) << "a tie";
    kills(m, 1);
    EXPECT_EQ(profile::get(store, keys::highscore), 750);
}

TEST_F(GameManagerTest, LevelGiftsAtFourAndEight) {
    struct Case {
        int giftBefore;
        int level;
        int giftAfter;
    };
    // Level 4 raises the gift to at least 1 and level 8 to 2, and neither lowers it: a stored 2 is
    // still 2 after level 4.
    const Case cases[] = {{0, 4, 1}, {1, 4, 1}, {2, 4, 2}, {0, 8, 2}, {1, 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        profile::set(store, keys::Gift, c.giftBefore);
        GameManager& m = manager(1);
        run();
        kills(m, c.level - 1);
        // The gift is put back just before the deciding kill because the way to level 8 passes
        // level 4, which would already have turned a 0 into a 1.
        profile::set(store, keys::Gift, c.giftBefore);
        kills(m, 1);
        EXPECT_EQ(profile::get(store, keys::Gift), c.giftAfter);
        // The old manager goes before the next case builds its own. Each manager points at its own
        // panels, so those left in the scene by earlier cases do not matter.
        engine.destroy(m.object());
        run();
    }
}

TEST_F(GameManagerTest, StoryModeLevelTenUnlocksTheNextStageAndOpensThePortalEveryLevelOn) {
    profile::set(store, keys::GameMode, 1);
    GameManager& m = manager(1);
    run();
    // Nine kills at one per level reach level 9, the last one that must not unlock the stage.
    kills(m, 9);
    EXPECT_EQ(profile::get(store, keys::stageUnlocked(2)), 0);
    for (int level = 10; level <= 12; ++level) {
        // Both keys are cleared on each pass, so levels 10, 11 and 12 each have to write them
        // again; a single unlock at level 10 would fail on the second pass.
        profile::set(store, keys::stageUnlocked(2), 0);
        profile::set(store, keys::onetime, 0);
        kills(m, 1);
        EXPECT_EQ(profile::get(store, keys::stageUnlocked(2)), 1);
        EXPECT_EQ(profile::get(store, keys::onetime), 1);
    }
    EXPECT_TRUE(m.PortalNext->activeSelf());
    EXPECT_TRUE(m.FindPortalText->activeSelf());
    EXPECT_FALSE(m.slider->activeSelf());
}

TEST_F(GameManagerTest, DeathmatchLevelTenNeitherUnlocksNorOpensThePortal) {
    profile::set(store, keys::GameMode, 0);
    GameManager& m = manager(1);
    run();
    // Twelve kills go past level 10, so the missing unlock is due to the mode and not to a level
    // not yet reached.
    kills(m, 12);
    EXPECT_EQ(profile::get(store, keys::stageUnlocked(2)), 0);
    EXPECT_FALSE(m.PortalNext->activeSelf());
    EXPECT_TRUE(m.slider->activeSelf());
}

TEST_F(GameManagerTest, CoinsAndTheirDoubling) {
    GameManager& m = manager(5);
    run();
    m.AddCoin(120);
    m.AddCoin(120);
    EXPECT_EQ(m.Coins, 240);
    // The balance is 1000 and the flight earned 240, so doubling pays the 240 once more: 1240.
    store.setInt(keys::Coins.name(), 1000);
    profile::set(store, keys::dcc, 240);
    m.doubleCoins();
    EXPECT_EQ(profile::balance(store, keys::Coins), 1240);
}

TEST_F(GameManagerTest, GameOverWithoutAMenuStillShowsTheCoins) {
    GameManager& m = manager(5);
    // manager() leaves Coinstext unset, so it is wired here.
    m.Coinstext = &scene().createObject("Coins").addComponent<engine::Text>();
    run();
    m.Coins = 480;
    m.GameOver();
    EXPECT_EQ(m.Coinstext->text(), "480");
}

TEST_F(GameManagerTest, DeathScreenShowsAndThePauseButtonGoes) {
    auto& ui = scene().createObject("GameUI").addComponent<VolantisKit::GameUI>();
    engine::SceneObject& dead = scene().createObject("Dead");
    dead.setActive(false);
    ui.DeadScreen = &dead;
    ui.PauseButton = &scene().createObject("Pause");
    engine::SceneObject& plane = scene().createObject("Plane1");
    auto& controls = plane.addComponent<VolantisKit::PlayerController>();
    GameManager& m = manager(5);
    run();
    ASSERT_EQ(VolantisKit::VolantisGame::playerController.get(), &controls);
    EXPECT_TRUE(controls.Active);
    // The frame after GameOver is part of the check: input, death screen and pause button are
    // looked at once it has run.
    m.GameOver();
    run();
    EXPECT_FALSE(controls.Active) << "the player's input is off behind the death screen";
    EXPECT_TRUE(dead.activeSelf());
    EXPECT_FALSE(ui.PauseButton->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the world keeps running behind the death screen";
}

TEST_F(GameManagerTest, ModeComponentKeepsTheGroupsOfTheChosenMode) {
    struct Case {
        int mode;
        bool wave, text, enemy, friends;
    };
    // Mode 1 keeps the wave and text groups and mode 0 the enemy and friend groups. A value that
    // is neither, such as 7, leaves all four on.
    const Case cases[] = {
        {1, true, true, false, false}, {0, false, false, true, true}, {7, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        profile::set(store, keys::GameMode, c.mode);
        // Each case makes a new component and four new groups, so a group switched off by the case
        // before cannot affect this one.
        engine::SceneObject& o = scene().createObject("GameMode");
        auto& mode = o.addComponent<GameMode>();
        engine::SceneObject* groups[4];
        const char* names[] = {"wave", "Text", "enemy", "friend"};
        for (int i = 0; i < 4; ++i) groups[i] = &scene().createObject(names[i]);
        mode.wave = groups[0];
        mode.Text = groups[1];
        mode.enemy = groups[2];
        mode.friend_ = groups[3];
        run();
        EXPECT_EQ(groups[0]->activeSelf(), c.wave);
        EXPECT_EQ(groups[1]->activeSelf(), c.text);
        EXPECT_EQ(groups[2]->activeSelf(), c.enemy);
        EXPECT_EQ(groups[3]->activeSelf(), c.friends);
    }
}

} // namespace
