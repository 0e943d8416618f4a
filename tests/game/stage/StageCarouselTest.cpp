/*
 * Drives the stage carousel through its buttons, scroll value and touch input, and checks what it
 * leaves in the profile and on screen. The fixture builds the carousel by hand in an empty scene;
 * the selected slide's index goes through the "activescene" key, which the tests read back after
 * running frames. Lock state, map name and the scene to load are all checked against that index. A
 * test that wants a given starting slide writes the key before open(), since the carousel takes it
 * up when it starts. The last test covers a separate selection screen that shares only the fade
 * and the recording loader.
 */
#include "game/MenuTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "stage/LevelLock.h"
#include "stage/NameManager.h"
#include "stage/SceneSelection.h"
#include "stage/SliderMenu.h"

#include <cmath>
#include <string>

namespace {

// The stage carousel with six slides, its scrollbar, lock display and map name; scene changes are caught by
// a loader that records the scene asked for.
class StageCarouselTest : public menutest::MenuFixture {
protected:
    StageCarouselTest() : MenuFixture("Demo 01") {
        engine.scenes().setLoader([this](engine::Engine& e, const std::string& name) {
            requested = name;
            // Answers each request with an empty scene of the same name, so activeSceneName() can
            // be checked without any stage data.
            return std::make_unique<engine::Scene>(e, name, false);
        });
    }

    // Filled by open() and pointing into the scene active at that moment. Once a test sets another
    // active scene they are stale until open() runs again.
    SliderMenu* menu = nullptr;
    LevelLock* lock = nullptr;
    NameManager* names = nullptr;
    engine::Button *story = nullptr, *deathmatch = nullptr;
    engine::SceneObject *locked = nullptr, *sm = nullptr;
    std::string requested;

    // Wires every field before the single run() at the end, so the components meet a complete
    // carousel in their first frame. Profile keys that should shape the start must be written
    // before the call.
    void open() {
        engine::SceneObject& root = make("Carousel");
        menu = &root.addComponent<SliderMenu>();
        // Six slides leave five gaps over a scroll range of 0 to 1, which gives the step of 1 / 5
        // = 0.2 that the tests expect.
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& slide = make("Slide" + std::to_string(i + 1), &root);
            slide.addComponent<engine::UiRect>().size = {500, 300};
            menu->Slides.emplace_back(&slide);
        }
        menu->HorizontalScrollbar = &make("Scrollbar", &root).addComponent<engine::Slider>();
        lock = &root.addComponent<LevelLock>();
        story = &make("StoryMode").addComponent<engine::Button>();
        deathmatch = &make("DeathMatch").addComponent<engine::Button>();
        locked = &make("Locked");
        sm = &make("SM");
        lock->ButtonSM = story;
        lock->ButtonDM = deathmatch;
        lock->Locked = locked;
        lock->SM = sm;
        names = &root.addComponent<NameManager>();
        names->MapName = &make("MapName").addComponent<engine::Text>();
        run();
    }

    // Scrolls to a stage with the arrow button and lets the carousel settle.
    void goTo(int index) {
        // Reads the index again after every press and 30 frames. The guard ends the loop after 20
        // presses, so a carousel that never arrives fails the caller's checks instead of hanging
        // the run.
        for (int guard = 0; guard < 20 && get("activescene") != index; ++guard) {
            get("activescene") < index ? menu->NextButton() : menu->PreviousButton();
            run(30);
        }
        run(60);
    }

    void finishFade() { run(120); }
};

TEST_F(StageCarouselTest, AFreshProfileOpensOnWoodlandsWithBothModes) {
    open();
    EXPECT_EQ(get("activescene"), 0);
    EXPECT_EQ(names->MapName->text(), "Woodlands");
    EXPECT_TRUE(story->interactable);
    EXPECT_TRUE(deathmatch->interactable);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_FLOAT_EQ(menu->ScrollStep, 0.2f);
}

// The selected slide is the one whose window holds the scroll value, windows half a step either side.
TEST_F(StageCarouselTest, TheScrollValuePicksTheSlide) {
    open();
    // With the magnet off, nothing pulls the value set below towards a slide before the index is
    // read.
    menu->SliderMagnet = false;
    // With a step of 0.2 a window reaches 0.1 to each side: 0.09 still belongs to slide 0 and 0.11
    // to slide 1, while 0.49 and 0.51 fall either side of the border between slides 2 and 3. The
    // exact borders are left out.
    const std::pair<float, int> cases[] = {{0.0f, 0},  {0.09f, 0}, {0.11f, 1}, {0.2f, 1},  {0.49f, 2},
                                           {0.51f, 3}, {0.69f, 3}, {0.71f, 4}, {0.95f, 5}, {1.0f, 5}};
    for (const auto& [value, slide] : cases) {
        menu->setValue(value);
        run();
        EXPECT_EQ(get("activescene"), slide) << value;
    }
}

TEST_F(StageCarouselTest, LockStateAndMapNameFollowEachStage) {
    struct Case {
        int index;
        const char* map;
        const char* unlock; // set before, or null
        bool open;
    };
    const Case cases[] = {
        {1, "Desert", nullptr, false},        {1, "Desert", "Stage2Unlocked", true},
        {2, "Lonely Island", nullptr, false}, {3, "Alpine", "Stage4Unlocked", true}, // stage 3 still locked
        {4, "Arctic", nullptr, false},        {5, "Asia", nullptr, false},
        {5, "Asia", "Stage6Unlocked", true},  {0, "Woodlands", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.unlock ? " unlocked" : ""));
        // An unlock key left by the previous case would open a stage that this case expects
        // locked. The keys count stages from 1 and the index from 0, so index 1 goes with
        // Stage2Unlocked.
        store.deleteAll();
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Demo 01", false));
        if (c.unlock) store.setInt(c.unlock, 1);
        store.setInt("activescene", c.index);
        open();
        EXPECT_EQ(get("activescene"), c.index) << "the carousel opens on the stage shown last";
        EXPECT_EQ(names->MapName->text(), c.map);
        EXPECT_EQ(story->interactable, c.open);
        EXPECT_EQ(deathmatch->interactable, c.open);
        EXPECT_EQ(locked->activeSelf(), !c.open);
        // Only the last stage hides this object, and only while locked: index 5 without its key
        // gives false, index 5 with it true, and a locked index 1 also true.
        EXPECT_EQ(sm->activeSelf(), !(c.index == 5 && !c.open));
    }
}

TEST_F(StageCarouselTest, ArrowsStepOneSlideAndSnap) {
    open();
    menu->NextButton();
    run(90);
    EXPECT_EQ(get("activescene"), 1);
    EXPECT_NEAR(menu->value(), 0.2f, 0.01f);
    menu->PreviousButton();
    // No frame runs between the two presses, so the second arrives while the first is still
    // gliding.
    menu->PreviousButton(); // clamped at the first slide
    run(90);
    EXPECT_EQ(get("activescene"), 0);
    EXPECT_NEAR(menu->value(), 0.0f, 0.01f);
    goTo(5);
    menu->NextButton();
    run(60);
    EXPECT_EQ(get("activescene"), 5);
}

// A finger dragging the slides to the left by more than half a slide's pitch lands, once let go, on the
// next stage; a press stops an arrow's glide.
TEST_F(StageCarouselTest, ASwipeMovesToTheNextSlideAndSnaps) {
    engine::Input& input = engine::Input::of(engine);
    open();
    // The pitch is slide width plus margin, 500 + 60 = 560, so half of it is 280 pixels.
    menu->SlideSize = {500, 300};
    menu->Margin = {60, 0};
    input.press(1, {900, 300});
    run();
    // Six moves of 60 pixels, one a frame, take the finger from x = 900 to 540, a drag of 360.
    for (int i = 1; i <= 6; ++i) {
        input.move(1, {900.0f - 60.0f * static_cast<float>(i), 300});
        run();
    }
    EXPECT_EQ(get("activescene"), 1) << "360 of 560 pixels is past the half-way point";
    input.release(1);
    run(90);
    EXPECT_EQ(get("activescene"), 1);
    EXPECT_NEAR(menu->value(), 0.2f, 0.01f) << "snapped onto the slide";
    menu->NextButton();
    EXPECT_TRUE(menu->ButtonClicked);
    // The press comes before any frame has run since NextButton, so the glide is stopped before it
    // has moved the carousel.
    input.press(1, {600, 300});
    run();
    EXPECT_FALSE(menu->ButtonClicked);
    input.release(1);
    run(90);
    EXPECT_EQ(get("activescene"), 1) << "the press held the carousel where it was";
}

TEST_F(StageCarouselTest, ModesWriteGameModeAndLoadTheSelectedStage) {
    struct Case {
        int index;
        bool storyMode;
        const char* scene;
    };
    const Case cases[] = {{0, true, "rpgpp_lt_scene_1.9"}, {0, false, "rpgpp_lt_scene_1.9"},
                          {1, true, "rpgpp_lt_scene_1.8"}, {2, false, "rpgpp_lt_scene_1.7"},
                          {3, true, "rpgpp_lt_scene_1.5"}, {4, false, "rpgpp_lt_scene_1.6"},
                          {5, true, "rpgpp_lt_scene_1.10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Demo 01", false));
        // The first two cases expect the same scene, so without this the second could pass on the
        // name recorded by the first.
        requested.clear();
        store.setInt("activescene", c.index);
        open();
        c.storyMode ? menu->StoryMode() : menu->DeathMatch();
        // The mode is written at once by the button's method, before the fade has run; the scene
        // is requested only during the frames that follow.
        EXPECT_EQ(get("GameMode"), c.storyMode ? 1 : 0);
        finishFade();
        EXPECT_EQ(requested, c.scene);
        EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
    }
}

TEST_F(StageCarouselTest, AnIndexOutsideTheStagesLoadsNothing) {
    open();
    menu->SliderMagnet = false;
    run();
    // Written after the last frame, with no frame before StoryMode, so the carousel cannot replace
    // the 9 with a valid index. The mode is still stored, but no fade starts.
    store.setInt("activescene", 9);
    menu->StoryMode();
    EXPECT_EQ(get("GameMode"), 1);
    EXPECT_FALSE(engine.scenes().fading());
}

TEST_F(StageCarouselTest, TheOlderSelectionScreenFadesToItsScenes) {
    const std::pair<void (SceneSelection::*)(), const char*> cases[] = {
        {&SceneSelection::SelectPractice, "rpgpp_lt_scene_1.2"},
        {&SceneSelection::SelectScene1, "rpgpp_lt_scene_1.0"},
        {&SceneSelection::SelectScene4, "rpgpp_lt_scene_1.0"},
        {&SceneSelection::BackToMain, "Menu"}};
    for (const auto& [op, scene] : cases) {
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Demo 01", false));
        auto& s = make("SceneSelection").addComponent<SceneSelection>();
        (s.*op)();
        finishFade();
        EXPECT_EQ(requested, scene);
    }
}

} // namespace
