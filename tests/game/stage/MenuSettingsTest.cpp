/*
 * Tests the menu's settings, balances, button sounds and tutorials on small scenes put together by
 * hand, without scene files. Each test makes objects, connects them to the component under test,
 * runs the menu, and then compares what the controls show with what the preference store holds.
 * The store is the shared state: values put there before a run are what the components start from,
 * and clicks write back to it. References therefore have to be connected, and stored values set,
 * before the first run.
 */
#include "game/MenuTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "stage/ButtonSounds.h"
#include "stage/Mainmeu.h"
#include "stage/Settings.h"
#include "stage/Tutorial.h"
#include "stage/Tutorial2.h"

#include <string>

namespace {

class MenuSettingsTest : public menutest::MenuFixture {
protected:
    Settings* settings = nullptr;
    // These belong to the active scene, so they are valid only until it is replaced; open() points
    // them at new objects.
    engine::SceneObject *panel = nullptr, *upgrades = nullptr, *colors = nullptr, *colorsBut = nullptr;

    // Builds the settings with all their controls and panels and runs them once, which is when the
    // stored or default values reach the controls. Tests that need stored values must write them
    // before calling this.
    Settings& open() {
        settings = &make("Settings").addComponent<Settings>();
        engine::SceneObject& ui = make("UI");
        settings->sensivity = &make("Sensitivity", &ui).addComponent<engine::Slider>();
        // The tests use sensitivities up to 1.4, so the slider's range has to reach beyond that.
        settings->sensivity->setMaxValue(2.0f);
        settings->CamDistance = &make("Camera", &ui).addComponent<engine::Slider>();
        settings->invertaxis = &make("Invert", &ui).addComponent<engine::Toggle>();
        settings->Sound = &make("Sound", &ui).addComponent<engine::Toggle>();
        panel = &make("SettingsPanel", &ui);
        upgrades = &make("Upgrades", &ui);
        colors = &make("Colors", &ui);
        colorsBut = &make("ColorsBut", &ui);
        // The settings and upgrades panels start closed while the paint panel and its button start
        // open, so that opening the settings has something to hide.
        panel->setActive(false);
        upgrades->setActive(false);
        settings->settings = panel;
        settings->Upgrades = upgrades;
        settings->Colors = colors;
        settings->ColorsBut = colorsBut;
        run();
        return *settings;
    }
    float volume() { return engine::AudioSystem::of(engine).listenerVolume(); }
};

TEST_F(MenuSettingsTest, AFreshProfileGetsPlayableSettings) {
    Settings& s = open();
    // With the axis not inverted the stored factor is -1, and inverting it gives 1.
    EXPECT_EQ(get("axis"), -1);
    EXPECT_EQ(get("isPlaying"), 1);
    EXPECT_EQ(get("modified"), 0) << "restoring the sound toggle is not the player touching it";
    EXPECT_FLOAT_EQ(store.getFloat("CamDistance"), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("Sensivity"), 0.85f);
    EXPECT_FLOAT_EQ(s.sensivity->value(), 0.85f);
    EXPECT_FLOAT_EQ(s.CamDistance->value(), 0.2f);
    EXPECT_TRUE(s.Sound->isOn());
    EXPECT_FALSE(s.invertaxis->isOn());
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(MenuSettingsTest, TheControlsWriteTheirKeys) {
    Settings& s = open();
    s.sensivity->setValue(1.4f);
    EXPECT_FLOAT_EQ(store.getFloat("Sensivity"), 1.4f);
    s.CamDistance->setValue(0.6f);
    EXPECT_FLOAT_EQ(store.getFloat("CamDistance"), 0.6f);
    // Each click flips the toggle and writes two keys together: isInverted goes 0, 1, 0 while axis
    // goes -1, 1, -1.
    s.invertaxis->click();
    EXPECT_EQ(get("isInverted"), 1);
    EXPECT_EQ(get("axis"), 1);
    s.invertaxis->click();
    EXPECT_EQ(get("isInverted"), 0);
    EXPECT_EQ(get("axis"), -1);
    s.Sound->click();
    EXPECT_EQ(get("isPlaying"), 0);
    // A real click sets this mark, unlike the restoring of the toggle at the start, which leaves
    // it at 0.
    EXPECT_EQ(get("modified"), 1);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

TEST_F(MenuSettingsTest, SoundTurnedOffStaysOffAfterARestart) {
    open().Sound->click();
    // Stands in for a restart: the scene and its settings are replaced while the preference store
    // keeps its values. Nothing returned by the first open() may be used after this.
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu", false));
    // The volume is put back to full, so that the 0 at the end must come from the stored setting
    // and is not just left over from the click.
    engine::AudioSystem::of(engine).setListenerVolume(1.0f);
    Settings& again = open();
    EXPECT_EQ(get("isPlaying"), 0);
    EXPECT_FALSE(again.Sound->isOn());
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

TEST_F(MenuSettingsTest, StoredSettingsComeBack) {
    set({{"isInverted", 1}});
    store.setFloat("Sensivity", 1.2f);
    store.setFloat("CamDistance", 0.5f);
    Settings& s = open();
    // Only isInverted was stored, so the axis value has to be worked out from it at the start.
    EXPECT_EQ(get("axis"), 1);
    EXPECT_TRUE(s.invertaxis->isOn());
    EXPECT_FLOAT_EQ(s.sensivity->value(), 1.2f);
    EXPECT_FLOAT_EQ(s.CamDistance->value(), 0.5f);
}

TEST_F(MenuSettingsTest, PanelsToggleAndKeepThePaintShopOutOfTheWay) {
    Settings& s = open();
    // Despite its name this call switches the panel over: the first call opens it and hides the
    // paint panel and its button, the second closes it and brings the button back.
    s.closeSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(colors->activeSelf());
    EXPECT_FALSE(colorsBut->activeSelf());
    s.closeSettings();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(colorsBut->activeSelf());
    s.closeUpgrades();
    EXPECT_TRUE(upgrades->activeSelf());
    s.closeUpgrades();
    // The paint panel was closed when the settings opened, so this call opens it and hides the
    // button that leads to it; the next call does the reverse.
    s.closeColors();
    EXPECT_TRUE(colors->activeSelf());
    EXPECT_FALSE(colorsBut->activeSelf());
    s.closeColors();
    EXPECT_FALSE(colors->activeSelf());
    EXPECT_TRUE(colorsBut->activeSelf());
    engine::SceneObject& talents = make("Talents");
    talents.setActive(false);
    s.Talentss = &talents;
    s.OpenTalents();
    // Called twice on purpose: this one only opens, so the second call must not close the panel
    // again as the switching calls would.
    s.OpenTalents();
    EXPECT_TRUE(talents.activeSelf());
    engine::SceneObject& skills = make("Skills");
    s.Skills = &skills;
    // The skills panel starts open, so here the first call closes it and the second opens it.
    s.closeSkills();
    EXPECT_FALSE(skills.activeSelf());
    s.closeSkills();
    EXPECT_TRUE(skills.activeSelf());
}

TEST_F(MenuSettingsTest, TheMenuShowsTheFourBalances) {
    auto& m = make("Menu").addComponent<VolantisKit::Mainmeu>();
    // The fields do not carry the names of their keys: Highscore shows RedDiamonds and Kills shows
    // Skinstars.
    m.Highscore = &make("Red").addComponent<engine::Text>();
    m.Kills = &make("Stars").addComponent<engine::Text>();
    m.Coins = &make("Coins").addComponent<engine::Text>();
    m.Diamonds = &make("Diamonds").addComponent<engine::Text>();
    set({{"RedDiamonds", 3}, {"Skinstars", 44}, {"Coins", 12500}, {"Diamonds", 0}});
    run();
    EXPECT_EQ(m.Highscore->text(), "3");
    EXPECT_EQ(m.Kills->text(), "44");
    EXPECT_EQ(m.Coins->text(), "12500");
    EXPECT_EQ(m.Diamonds->text(), "0");
    set({{"Coins", 10}});
    // The balance was changed in the store alone, so the new text shows that the menu reads it
    // again after its start.
    run();
    EXPECT_EQ(m.Coins->text(), "10");
}

TEST_F(MenuSettingsTest, EveryButtonClicksUnlessCodeListensToIt) {
    engine::SceneObject& ui = make("UI");
    auto& source = ui.addComponent<engine::SoundSource>();
    auto& sounds = ui.addComponent<ButtonSounds>();
    sounds.Source = &source;
    auto& shown = make("Shown", &ui).addComponent<engine::Button>();
    engine::SceneObject& panel = make("Panel", &ui);
    // Closed before the run, so the sounds must also reach buttons that are inactive when they are
    // set up.
    panel.setActive(false);
    auto& hidden = make("Hidden", &panel).addComponent<engine::Button>();
    auto& coded = make("Coded", &ui).addComponent<engine::Button>();
    int codeClicks = 0;
    // Set before the run, so that this button already has a listener in code when the sounds are
    // set up.
    coded.onClicked = [&] { ++codeClicks; };
    run();
    shown.click();
    EXPECT_EQ(source.oneShotCount(), 1);
    panel.setActive(true);
    hidden.click();
    EXPECT_EQ(source.oneShotCount(), 2) << "a button of a panel opened later clicks too";
    coded.click();
    EXPECT_EQ(codeClicks, 1);
    // The code heard the click but the count stays at 2, so no sound was added for this button.
    EXPECT_EQ(source.oneShotCount(), 2);
}

TEST_F(MenuSettingsTest, TutorialsShowInTurn) {
    struct Case {
        int stage;
        bool first, second, sku1;
    };
    // Stage 0 shows the first tutorial, stage 1 the second and also sets sku1, and stage 2 shows
    // neither.
    const Case cases[] = {{0, true, false, false}, {1, false, true, true}, {2, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Without this, the sku1 written at stage 1 would still be there at stage 2, where 0 is
        // expected.
        store.deleteAll();
        set({{"Tutorial", c.stage}});
        engine::SceneObject& one = make("Tutorial");
        one.addComponent<Tutorial>().GameTutorial = &one;
        engine::SceneObject& holder = make("Tutorial2");
        engine::SceneObject& two = make("Overlay", &holder);
        // At stages 0 and 1 the overlay starts in the opposite of the expected state, so it must
        // really be switched: hidden at 0 and shown at 1.
        two.setActive(c.stage == 0); // the scene may have the overlay either way
        holder.addComponent<Tutorial2>().GameTutorial = &two;
        run();
        EXPECT_EQ(one.activeSelf(), c.first);
        EXPECT_EQ(two.activeSelf(), c.second);
        EXPECT_EQ(get("sku1"), c.sku1 ? 1 : 0);
    }
}

TEST_F(MenuSettingsTest, FinishingTheTutorialsMovesTheProfileOn) {
    engine::SceneObject& overlay = make("Overlay");
    engine::SceneObject& holder = make("Tutorial");
    auto& t = holder.addComponent<Tutorial>();
    t.GameTutorial = &overlay;
    run();
    t.TutEnded();
    EXPECT_EQ(get("Tutorial"), 1);
    EXPECT_FALSE(overlay.activeSelf());
    // Ending the first tutorial switches off the object that holds it as well as the overlay.
    EXPECT_FALSE(holder.activeSelf());
    engine::SceneObject& overlay2 = make("Overlay2");
    // Made only after the first tutorial has stored stage 1, because its first run shows the
    // overlay at that stage alone.
    auto& t2 = make("Tutorial2").addComponent<Tutorial2>();
    t2.GameTutorial = &overlay2;
    run();
    EXPECT_TRUE(overlay2.activeSelf());
    t2.Tut2Ended();
    EXPECT_EQ(get("Tutorial"), 2);
    EXPECT_FALSE(overlay2.activeSelf());
}

} // namespace
