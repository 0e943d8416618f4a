/*
 * Drives the controls page with key presses and clicks in an engine of its own, and checks what
 * that does to the game clock, the input mapping, the labels drawn and the saved file. A test sets
 * keys on the mapping, frame() passes them on to the engine, and the results are read back from
 * the mapping, the overlay and the disk. SetUp joins the mapping and the file to the engine before
 * the page is made. Each test gets a new fixture and a directory named after it.
 */
#include "platform/ui/ControlsPage.h"
#include "TestFiles.h"
#include "platform/core/Engine.h"
#include "platform/input/ControlsFile.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

class ControlsPageTest : public ::testing::Test {
protected:
    // The process id and the test's name keep runs side by side out of each other's files. The
    // name can be asked for here because gtest builds the fixture while its test is already the
    // current one.
    static fs::path tempDir() {
        return fs::temp_directory_path() / ("volantis-page-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void SetUp() override {
        // Clears what an earlier process with the same id may have left, so a file found later was
        // written by this test. A path that does not exist is no error.
        fs::remove_all(dir_);
        Input::of(engine);
        Overlay::of(engine);
        auto& controls = DesktopControls::of(engine);
        controls.attach(&mapping, &file);
        controls.onChange([this] { ++changes; });
        page = &engine.activeScene().createObject("ControlsPage").addComponent<ControlsPage>();
        frame();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One program frame: the mapping, then the engine.
    void frame() {
        mapping.update(Input::of(engine), 1.0f / 60.0f, Screen::width(), Screen::height());
        engine.frame(1.0f / 60.0f);
    }
    // Press and release each get a frame of their own, so a second tap of the same key counts as a
    // new press.
    void tap(const char* key) {
        mapping.setKey(key, true);
        frame();
        mapping.setKey(key, false);
        frame();
    }
    std::string saved() const { return testfiles::readFile(file.path()); }
    // Looks for a part of a label's text, so a longer label that contains it counts too. Run
    // frame() after a change before asking.
    bool drew(const std::string& text) const {
        for (const auto& c : Overlay::of(const_cast<Engine&>(engine)).commands())
            if (c.kind == OverlayCommand::Kind::Label && c.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Must stay above file, whose path is built from it: members are initialised in the order they
    // are declared.
    fs::path dir_ = tempDir();
    Engine engine;
    InputMapping mapping;
    ControlsFile file{dir_ / "volantis" / "controls.json"};
    ControlsPage* page = nullptr;
    int changes = 0;
};

TEST_F(ControlsPageTest, TheControlsKeyOpensItPausedAndEscapeClosesIt) {
    EXPECT_FALSE(drew("CONTROLS"));
    tap("F2");
    EXPECT_TRUE(page->shown());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(mapping.suspended());
    EXPECT_TRUE(drew("CONTROLS"));
    EXPECT_TRUE(drew("Next camera"));
    EXPECT_TRUE(drew("C / Pad Y"));
    tap("Escape");
    EXPECT_FALSE(page->shown());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(mapping.suspended());
    EXPECT_FALSE(drew("CONTROLS"));
    EXPECT_FALSE(fs::exists(file.path())) << "looking changes nothing";
}

// The page and the help hold the keys while up (the widgets below hear none) and pause the game like the
// page; Escape closes the help, and the game runs again when both are gone.
TEST_F(ControlsPageTest, TheHelpPausesAndHoldsTheKeysLikeThePage) {
    auto& ui = UiSystem::of(engine);
    auto& focus = UiFocus::of(engine);
    EXPECT_FALSE(focus.keysHeld());
    tap("F2");
    EXPECT_TRUE(focus.keysHeld());
    tap("Escape");
    EXPECT_FALSE(focus.keysHeld());

    ui.setHelpVisible(true);
    frame();
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(mapping.suspended());
    EXPECT_TRUE(focus.keysHeld());
    tap("F2"); // the page over the help, then closed again: the help still pauses
    tap("Escape");
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(ui.helpVisible());
    Input::of(engine).pressEscape();
    frame();
    frame();
    EXPECT_FALSE(ui.helpVisible());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(mapping.suspended());
    EXPECT_FALSE(focus.keysHeld());
}

TEST_F(ControlsPageTest, PressingANewKeyRebindsTheChosenActionAndSavesIt) {
    page->Show();
    frame();
    EXPECT_EQ(page->selectedRow(), 1);
    // Row 0 is the mouse and the action with value n sits on row 1 + n, so from row 1 it takes as
    // many steps down as Camera's value.
    for (int i = 0; i < static_cast<int>(Action::Camera); ++i) tap("Down");
    EXPECT_EQ(page->selectedRow(), 1 + static_cast<int>(Action::Camera));
    tap("Return");
    EXPECT_EQ(mapping.capturing(), Action::Camera);
    EXPECT_TRUE(drew("Press a key"));
    tap("K");
    EXPECT_FALSE(mapping.capturing());
    EXPECT_TRUE(page->shown()) << "the new key's press does not also close or move the page";
    // The new key replaces the old key and leaves the pad's button alone: C / Pad Y becomes K /
    // Pad Y.
    EXPECT_EQ(mapping.bindings().describe(Action::Camera), "K / Pad Y");
    EXPECT_TRUE(drew("K / Pad Y"));
    EXPECT_GT(changes, 0) << "the help follows";
    EXPECT_NE(saved().find("\"K\""), std::string::npos) << saved();
    // A second mapping reads the file back, which checks the whole set of bindings and not just
    // the one name searched for above.
    InputMapping reread;
    EXPECT_TRUE(ControlsFile(file.path()).load(reread));
    EXPECT_EQ(reread.bindings(), mapping.bindings());

    tap("R"); // everything back to the defaults, saved
    EXPECT_EQ(mapping.bindings(), InputMapping::builtIn().bindings);
    EXPECT_EQ(saved().find("\"K\""), std::string::npos) << saved();
}

TEST_F(ControlsPageTest, TheMouseRowSwitchesBetweenFlightAndTouchAndTheMouseClicksRows) {
    page->Show();
    frame();
    EXPECT_TRUE(mapping.mouseFlight());
    tap("Up"); // row 0: the mouse
    tap("Return");
    EXPECT_FALSE(mapping.mouseFlight());
    EXPECT_NE(saved().find("\"touch\""), std::string::npos);
    EXPECT_TRUE(drew("Acts as a finger"));

    // A click on the row of "Boost" starts rebinding it.
    const Rect row =
        ControlsPage::rowRect(1 + static_cast<int>(Action::Boost), Screen::width(), Screen::height());
    Input& input = Input::of(engine);
    input.press(0, UiSystem::toInput(row.center()));
    frame();
    input.release(0);
    frame();
    EXPECT_EQ(mapping.capturing(), Action::Boost);
    mapping.setButton(SDL_CONTROLLER_BUTTON_X, true);
    frame();
    EXPECT_EQ(mapping.bindings().describe(Action::Boost), "B / Left Shift / Mouse right / Pad X");
}

TEST_F(ControlsPageTest, RowsFitOnTheScreenAtAnySize) {
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}}) {
        // The first and the last row stand for the top and bottom ends of the list.
        const Rect first = ControlsPage::rowRect(0, w, h);
        const Rect last = ControlsPage::rowRect(ControlsPage::rowCount() - 1, w, h);
        EXPECT_GE(first.yMin(), 0.0f) << w << "x" << h;
        EXPECT_LE(last.yMax(), static_cast<float>(h)) << w << "x" << h;
        EXPECT_GE(first.xMin(), 0.0f) << w << "x" << h;
        EXPECT_LE(first.xMax(), static_cast<float>(w)) << w << "x" << h;
    }
}

} // namespace
