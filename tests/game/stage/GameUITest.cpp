// The in-game menu in the Woodlands stage as the data files build it: pausing, resuming, the death screen,
// the ways out, and the weapon buttons that follow the ammunition.
#include "stage/GameUI.h"
#include "StageSupport.h"
#include "aircraft/FlightSystem.h"
#include "aircraft/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "stage/GameManager.h"
#include "weapons/WeaponLauncher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using VolantisKit::GameUI;

// The menu's own cases run without a "Menu" scene, so that leaving for it shows what a failed scene change
// leaves behind; the way into the real menu is checked on its own below.
class InGameMenu : public ::testing::Test {
public:
    // Members are built in the order they are declared and torn down in reverse, so the data
    // directory must stay above the stage: the stage is loaded from data.root() and has to be gone
    // before the directory goes.
    stagetest::DataWithout data{"Menu"};
    stagetest::LoadedStage stage{"rpgpp_lt_scene_1.9", data.root()};

    // Runs before each case's body, so every case starts two frames into the stage, with the menu
    // already in its playing mode.
    void SetUp() override { stage.run(2); }

    // Looked up anew on each call and not kept, because a restart replaces the scene's objects and
    // a stored reference would then point at the old ones. The object and its component must
    // exist, as the result is dereferenced directly.
    GameUI& ui() { return *stage.scene().find("/GameManager")->getComponent<GameUI>(); }
    // Inactive objects have to be found too, since the pause and death screens are switched off
    // while the game is being played.
    engine::SceneObject& at(const char* path) { return *stage.scene().findIncludingInactive(path); }
    VolantisKit::PlayerController& controls() {
        return *at("/Plane1").getComponent<VolantisKit::PlayerController>();
    }
    // Takes the name of a child of the aircraft, so "weapon_rocket" becomes
    // "/Plane1/weapon_rocket". The joined string is a temporary that lives until the whole return
    // expression is done, which is long enough for the lookup.
    OrdnexWeaponSystem::WeaponLauncher& launcher(const char* name) {
        return *at((std::string("/Plane1/") + name).c_str())
                    .getComponent<OrdnexWeaponSystem::WeaponLauncher>();
    }
    // Puts the key press into the engine's input and then runs a frame, in which the menu can
    // react to it.
    void escape() {
        engine::Input::of(stage.engine).pressEscape();
        stage.run();
    }
    float timeScale() { return stage.engine.time().timeScale(); }
};

TEST_F(InGameMenu, StartsPlayingWithTheFrameRateTargetAndItselfRegistered) {
    EXPECT_EQ(ui().Mode, GameUI::Playing);
    // The menu has to have put itself into the static pointer, not merely exist in the scene.
    EXPECT_EQ(VolantisKit::VolantisGame::gameUI.get(), &ui());
    EXPECT_EQ(stage.engine.targetFrameRate(), 90);
    EXPECT_FLOAT_EQ(ui().currentTimeR, 8.0f);
    EXPECT_FLOAT_EQ(ui().currentTimeU, 20.0f);
    EXPECT_TRUE(controls().Active);
    EXPECT_TRUE(at("/HUD/PauseButton").activeSelf());
    EXPECT_FALSE(at("/HUD/PauseScreen").activeSelf());
}

// Each case: what the player does, then the mode, time scale, screens and controls it leaves.
struct MenuCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    // The table is built before any fixture exists, so the action is handed the running fixture
    // when its case starts. This is also why the fixture's members are public: the lambdas stand
    // outside the class.
    std::function<void(InGameMenu&)> act;
    int mode;
    float timeScale;
    bool pauseScreen;
    bool deadScreen;
    // Stays true while paused, where the pause screen is shown as well; in this table only death
    // switches the button off.
    bool pauseButton;
    bool controlsActive;
};

// The parameter comes in through WithParamInterface because InGameMenu already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class InGameMenuCases : public InGameMenu, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(InGameMenuCases, LeaveTheMenuInItsState) {
    const MenuCase& c = GetParam();
    c.act(*this);
    // The state is read two frames after the action, so it must also last once the menu has run
    // again, not just be set by the call.
    stage.run(2);
    EXPECT_EQ(ui().Mode, c.mode);
    EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
    EXPECT_EQ(at("/HUD/PauseScreen").activeSelf(), c.pauseScreen);
    EXPECT_EQ(at("/HUD/DeadScreen").activeSelf(), c.deadScreen);
    EXPECT_EQ(at("/HUD/PauseButton").activeSelf(), c.pauseButton);
    EXPECT_EQ(controls().Active, c.controlsActive);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, InGameMenuCases,
    ::testing::Values(
        MenuCase{"EscapePauses", [](InGameMenu& menu) { menu.escape(); }, GameUI::Paused, 0.0f, true, false,
                 true, false},
        MenuCase{"EscapeWhilePausedChangesNothing",
                 [](InGameMenu& menu) {
                     // The second press comes after the pause has settled. If Escape worked as a
                     // toggle, this case would end in Playing with a time scale of 1.
                     menu.escape();
                     menu.stage.run();
                     menu.escape();
                 },
                 GameUI::Paused, 0.0f, true, false, true, false},
        MenuCase{"PauseButtonPauses", [](InGameMenu& menu) { menu.ui().PauseGame(); }, GameUI::Paused, 0.0f,
                 true, false, true, false},
        MenuCase{"ResumeBringsTimeBack",
                 [](InGameMenu& menu) {
                     menu.escape();
                     menu.stage.run();
                     menu.ui().Resume();
                 },
                 GameUI::Playing, 1.0f, false, false, true, true},
        MenuCase{"ResumeButtonOnThePauseScreen",
                 [](InGameMenu& menu) {
                     menu.escape();
                     menu.stage.run();
                     // Clicking the button goes through the call bound to it in the scene data,
                     // whereas the case above calls Resume() directly. A wrong binding would fail
                     // only here.
                     menu.at("/HUD/PauseScreen/Panel/Resume").getComponent<engine::Button>()->click();
                 },
                 GameUI::Playing, 1.0f, false, false, true, true},
        MenuCase{"DeathShowsTheDeathScreenAndTheWorldRuns",
                 [](InGameMenu&) { VolantisKit::VolantisGame::gameManager->GameOver(); }, GameUI::Dead, 1.0f,
                 false, true, false, false},
        MenuCase{"EscapeAfterDeathDoesNotPause",
                 [](InGameMenu& menu) {
                     // Death comes first and gets a frame of its own, so the key press meets a
                     // menu that is already in the Dead mode.
                     VolantisKit::VolantisGame::gameManager->GameOver();
                     menu.stage.run();
                     menu.escape();
                 },
                 GameUI::Dead, 1.0f, false, true, false, false},
        MenuCase{"MainMenuWithoutAMenuSceneStaysPaused",
                 [](InGameMenu& menu) {
                     menu.escape();
                     menu.stage.run();
                     // Leaving is tried from the paused state. When the scene change fails, the
                     // menu must come back as it was: still Paused, time scale 0 and the pause
                     // screen up.
                     menu.ui().MainMenu();
                     menu.stage.run(150); // out and back in again
                 },
                 GameUI::Paused, 0.0f, true, false, true, false},
        MenuCase{"MainMenuFromTheDeathScreenWithoutAMenuSceneStaysDead",
                 [](InGameMenu& menu) {
                     VolantisKit::VolantisGame::gameManager->GameOver();
                     menu.stage.run();
                     // The same failed exit by way of the death screen's own button. Here the time
                     // scale must end at 1, because the world goes on running after a death.
                     menu.at("/HUD/DeadScreen/Panel/MainMenu").getComponent<engine::Button>()->click();
                     menu.stage.run(150);
                 },
                 GameUI::Dead, 1.0f, false, true, false, false}),
    [](const ::testing::TestParamInfo<MenuCase>& p) { return std::string(p.param.name); });

TEST_F(InGameMenu, ThePausedWorldStandsStill) {
    escape();
    stage.run();
    // Kept as a copy, so that the comparison is with the position before the thirty frames. The
    // frame run just above lets the pause take hold first.
    const engine::Vector3 before = at("/Plane1").transform().position();
    stage.run(30);
    const engine::Vector3 after = at("/Plane1").transform().position();
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.z, after.z);
}

// Leaves straight from play, without pausing, so after the failed change the time scale has to be
// 1, not the 0 expected when leaving from a pause.
TEST_F(InGameMenu, AMissingMenuSceneIsOneLogLineAndTheStageStays) {
    ui().MainMenu();
    stage.run(150);
    EXPECT_EQ(stage.scene().name(), "rpgpp_lt_scene_1.9");
    EXPECT_TRUE(stage.logMentions("Scene change to \"Menu\" failed"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// Stands outside the fixture because the fixture takes the "Menu" scene out of the data, and here
// the change has to succeed.
TEST(InGameMenuWithTheMenu, MainMenuLeavesTheStageForTheMenuAndGivesTimeBack) {
    stagetest::LoadedStage stage{"rpgpp_lt_scene_1.9"};
    stage.run(2);
    // The game is paused before leaving so that the time scale is 0. Without this, the final check
    // for 1 would pass even if nothing restored it.
    engine::Input::of(stage.engine).pressEscape();
    stage.run(2);
    stage.scene().find("/GameManager")->getComponent<GameUI>()->MainMenu();
    stage.run(150);
    EXPECT_EQ(stage.scene().name(), "Menu");
    EXPECT_FLOAT_EQ(stage.engine.time().timeScale(), 1.0f);
}

TEST_F(InGameMenu, RestartReloadsTheSameStageBehindAWhiteFade) {
    // The height of 900 is a marker. If the aircraft were kept over the restart it would still be
    // far up, so a height below 600 at the end shows that it was built again from the scene.
    at("/Plane1").transform().setPosition({500.0f, 900.0f, 500.0f});
    ui().Restart();
    // One frame after the call the fade is under way and its colour can be read; the 150 frames
    // further down let it finish and the stage load.
    stage.run();
    const engine::Color fade = stage.engine.scenes().fadeColour();
    EXPECT_FLOAT_EQ(fade.r, 1.0f);
    EXPECT_FLOAT_EQ(fade.g, 1.0f);
    EXPECT_FLOAT_EQ(fade.b, 1.0f);
    stage.run(150);
    EXPECT_EQ(stage.scene().name(), "rpgpp_lt_scene_1.9");
    EXPECT_LT(at("/Plane1").transform().position().y, 600.0f) << "a fresh copy of the stage";
}

TEST_F(InGameMenu, HealthBarFollowsTheHitPointsWhilePlaying) {
    auto* flight = at("/Plane1").getComponent<VolantisKit::FlightSystem>();
    ASSERT_NE(flight, nullptr);
    // Written straight to the flight system, so one frame later the slider can show 37 only if the
    // menu reads the hit points again each time it runs while playing.
    flight->HP = 37;
    stage.run();
    EXPECT_FLOAT_EQ(at("/HUD/HealthBar").getComponent<engine::Slider>()->value(), 37.0f);
}

// Rockets and the ultimate weapon: the buttons work only with ammunition, in every mode, and the rocket
// count shows what is left (nothing when empty).
struct AmmoCase {
    const char* name;
    int rockets;
    int ultimates;
    // Tells the test how to bring the menu into this mode. Playing needs no step, as SetUp already
    // leaves the menu there.
    int mode;
    bool rocketButton;
    // The text expected under the rocket button: the number in decimal, or an empty string for
    // zero, not "0".
    const char* count;
    bool ultiButton;
};

class WeaponButtons : public InGameMenu, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(WeaponButtons, FollowTheAmmunition) {
    const AmmoCase& c = GetParam();
    // The mode is entered before the ammunition is set, so the buttons must still be brought up to
    // date while paused or dead. With EmptyPaused, no rockets and one ultimate, the rocket button
    // goes off with an empty count while the missile button stays on.
    if (c.mode == GameUI::Paused) ui().PauseGame();
    if (c.mode == GameUI::Dead) VolantisKit::VolantisGame::gameManager->GameOver();
    launcher("weapon_rocket").Ammo = c.rockets;
    // This launcher alone decides the missile button; the rocket button and its count follow
    // "weapon_rocket".
    launcher("weapon_rocket_A2").Ammo = c.ultimates;
    stage.run(2);
    EXPECT_EQ(at("/HUD/RocketButton").getComponent<engine::Button>()->interactable, c.rocketButton);
    EXPECT_EQ(at("/HUD/RocketButton/Count").getComponent<engine::Text>()->text(), c.count);
    EXPECT_EQ(at("/HUD/MissileButton").getComponent<engine::Button>()->interactable, c.ultiButton);
}

INSTANTIATE_TEST_SUITE_P(
    Ammo, WeaponButtons,
    ::testing::Values(AmmoCase{"FullPlaying", 10, 1, GameUI::Playing, true, "10", true},
                      AmmoCase{"EmptyPlaying", 0, 0, GameUI::Playing, false, "", false},
                      AmmoCase{"EmptyPaused", 0, 1, GameUI::Paused, false, "", true},
                      AmmoCase{"EmptyDead", 0, 0, GameUI::Dead, false, "", false},
                      AmmoCase{"OneRocketLeft", 1, 0, GameUI::Playing, true, "1", false},
                      AmmoCase{"RefilledPaused", 15, 2, GameUI::Paused, true, "15", true}),
    [](const ::testing::TestParamInfo<AmmoCase>& p) { return std::string(p.param.name); });

TEST_F(InGameMenu, ButtonsComeBackAsSoonAsRocketsArrive) {
    launcher("weapon_rocket").Ammo = 0;
    stage.run();
    // The button must really have gone off first, otherwise the check after the refill would prove
    // nothing.
    ASSERT_FALSE(at("/HUD/RocketButton").getComponent<engine::Button>()->interactable);
    launcher("weapon_rocket").Ammo = 5;
    stage.run();
    EXPECT_TRUE(at("/HUD/RocketButton").getComponent<engine::Button>()->interactable);
    EXPECT_EQ(at("/HUD/RocketButton/Count").getComponent<engine::Text>()->text(), "5");
}

TEST_F(InGameMenu, AControllerMadeLaterIsPickedUpWhilePlaying) {
    // Clears the registered controller, and the next frame then runs without one. The bar reaching
    // 55 afterwards shows that the menu recovers without the stage being loaded again.
    VolantisKit::VolantisGame::playerController = nullptr;
    stage.run();
    auto* flight = at("/Plane1").getComponent<VolantisKit::FlightSystem>();
    flight->HP = 55;
    stage.run(2);
    EXPECT_FLOAT_EQ(at("/HUD/HealthBar").getComponent<engine::Slider>()->value(), 55.0f);
}

TEST_F(InGameMenu, DeathScreenShowsTheFlightsCoins) {
    // The coins are added before the death, so that they are part of the total when the screen
    // comes up.
    VolantisKit::VolantisGame::gameManager->AddCoin(120);
    VolantisKit::VolantisGame::gameManager->GameOver();
    stage.run();
    EXPECT_EQ(at("/HUD/DeadScreen/Panel/Coins").getComponent<engine::Text>()->text(), "120");
}

} // namespace

namespace {

// The death screen's rewarded ad: its button shows the ad, a finished ad adds the flight's coins once more,
// and the button then hides for the rest of the flight.
TEST(DeathScreenAd, AFinishedAdDoublesTheFlightsCoinsOnceAndHidesItsButton) {
    stagetest::LoadedStage stage{"rpgpp_lt_scene_1.9"};
    // Ownership of the provider passes to the services, and the reference returned is used below
    // to see which ads were shown and to end them. It must be set before the stage is loaded again
    // on the next line.
    auto& ads = engine::Services::of(stage.engine).setAds(std::make_unique<engine::RecordingAdProvider>());
    stage.engine.scenes().load("rpgpp_lt_scene_1.9"); // the stage's ad service listens to the recording one
    stage.run(2);
    // With 100 coins in the profile and 40 from this flight, one finished ad gives 100 + 40 = 140.
    // Paying twice would give 180.
    stage.store.setInt("Coins", 100);
    stage.store.setInt("dcc", 40); // what this flight's pick-ups brought in
    VolantisKit::VolantisGame::gameManager->GameOver();
    stage.run();
    engine::SceneObject* button = stage.scene().findIncludingInactive("/HUD/DeadScreen/Panel/DoubleCoins");
    ASSERT_NE(button, nullptr);
    // The whole chain of parents must be active here, because the button can be clicked by the
    // player only when the death screen around it is open too.
    ASSERT_TRUE(button->activeInHierarchy());
    button->getComponent<engine::Button>()->click();
    ASSERT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
    ads.finish("rewardedVideo", engine::ShowResult::Finished);
    // The same ad is reported as finished a second time on purpose: the reward must be paid only
    // once for a flight.
    ads.finish("rewardedVideo", engine::ShowResult::Finished);
    stage.run();
    EXPECT_EQ(stage.store.getInt("Coins"), 140);
    EXPECT_EQ(stage.store.getInt("DoubleC"), 1);
    // Asks for the button's own state, since the death screen around it may stay open.
    EXPECT_FALSE(button->activeSelf());
}

} // namespace
