// The desktop settings page in an engine of its own: what it holds while it is up, and its keys.
#include "platform/ui/DesktopSettingsPage.h"
#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiFocus.h"
#include "platform/window/DesktopDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

class DesktopSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::of(engine);
        Overlay::of(engine);
        DesktopControls::of(engine).attach(&mapping, nullptr);
        DesktopDisplay::of(engine).attach(DesktopSettings{},
                                          [this](const DesktopSettings& s) { applied.push_back(s); });
        holder = &engine.activeScene().createObject("DesktopSettingsPage");
        page = &holder->addComponent<DesktopSettingsPage>();
        frame();
    }
    void frame() {
        mapping.update(Input::of(engine), 1.0f / 60.0f, Screen::width(), Screen::height());
        engine.frame(1.0f / 60.0f);
    }
    void tap(const char* key) {
        mapping.setKey(key, true);
        frame();
        mapping.setKey(key, false);
        frame();
    }
    const DesktopSettings& settings() { return DesktopDisplay::of(engine).settings(); }

    Engine engine;
    InputMapping mapping;
    SceneObject* holder = nullptr;
    DesktopSettingsPage* page = nullptr;
    std::vector<DesktopSettings> applied;
};

// While the page is up the game is paused, the flight mapping rests and the menus below it hear no keys
// and take no clicks (an arrow moved the menu's focus ring under the page, and Enter pressed whatever it sat
// on); Escape gives everything back as it was.
TEST_F(DesktopSettingsPageTest, WhileUpItHoldsTheGameAndTheKeys) {
    auto& focus = UiFocus::of(engine);
    engine.time().setTimeScale(0.5f);
    page->Show();
    frame();
    EXPECT_TRUE(page->shown());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(mapping.suspended());
    EXPECT_TRUE(focus.keysHeld());
    tap("Escape");
    EXPECT_FALSE(page->shown());
    EXPECT_EQ(engine.time().timeScale(), 0.5f);
    EXPECT_FALSE(mapping.suspended());
    EXPECT_FALSE(focus.keysHeld());
}

// A page that goes away while up (its object switched off, as by a scene change) gives the game back too.
TEST_F(DesktopSettingsPageTest, SwitchedOffWhileUpItLetsGo) {
    page->Show();
    frame();
    holder->setActive(false);
    EXPECT_FALSE(page->shown());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(mapping.suspended());
    EXPECT_FALSE(UiFocus::of(engine).keysHeld());
}

// The page's keys, from the first row (fullscreen) down to the frame cap: Left and Right step the value down
// and up, Enter and Space step it up, W and S move like Up and Down.
TEST_F(DesktopSettingsPageTest, KeysChooseARowAndStepItsValue) {
    page->Show();
    frame();
    tap("Down");
    tap("S");
    EXPECT_EQ(page->selectedRow(), DesktopSettingsPage::FrameCap);
    EXPECT_EQ(settings().frameCap, 90);
    struct Step {
        const char* key;
        int frameCap;
    };
    for (const Step& s :
         {Step{"Right", 120}, Step{"Right", 0}, Step{"Left", 120}, Step{"Return", 0}, Step{"Space", 60}}) {
        tap(s.key);
        EXPECT_EQ(settings().frameCap, s.frameCap) << s.key;
    }
    tap("W");
    EXPECT_EQ(page->selectedRow(), DesktopSettingsPage::Vsync);
    tap("Up");
    tap("Up"); // round from the first row to the last
    EXPECT_EQ(page->selectedRow(), DesktopSettingsPage::Back);
    tap("Return");
    EXPECT_FALSE(page->shown());
    EXPECT_EQ(applied.size(), 5u) << "each step applied and saved once; moving and leaving change nothing";
}

} // namespace
