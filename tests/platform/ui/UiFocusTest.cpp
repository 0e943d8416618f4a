/*
 * Checks how menu commands move the focus between widgets, click them, and are held back or taken
 * by a panel, a slider or a carousel. The fixture lays out four buttons under one focus scope and
 * counts their clicks; send() queues a command and runs the frame that acts on it, after which the
 * focus, the ring and the counts are read. Tests with a panel put a second scope over the menu's.
 * The last test needs no engine: it feeds SDL events straight to the function that turns them into
 * commands.
 */
#include "platform/ui/UiFocus.h"
#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiArrows.h"
#include "platform/ui/UiPaint.h"

#include <SDL.h>

#include "platform/ui/gl/UiNavKeys.h"

namespace {

using engine::NavCommand;

// A menu of three buttons in a column and one to the right of the middle one, under a focus scope.
class UiFocusTest : public uitest::UiFixture {
protected:
    // The centres are at (200, 130), (200, 230) and (200, 330) for the column and (600, 240) for
    // side. Side lies 10 lower than middle, so a move to the right has to find it without an exact
    // match in height.
    engine::Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *side = nullptr;
    int clicks[4] = {};

    // The base SetUp has to come first, as it provides the canvas used here. The order in which
    // the buttons are added is the order Tab follows, and the index in all is the index in clicks:
    // 0 top, 1 middle, 2 bottom, 3 side.
    void SetUp() override {
        UiFixture::SetUp();
        engine::UiFocus::of(engine);
        canvas->addComponent<engine::FocusScope>();
        top = &add<engine::Button>("Top", 100, 100, 200, 60);
        middle = &add<engine::Button>("Middle", 100, 200, 200, 60);
        bottom = &add<engine::Button>("Bottom", 100, 300, 200, 60);
        side = &add<engine::Button>("Side", 500, 210, 200, 60);
        engine::Button* all[4] = {top, middle, bottom, side};
        for (int i = 0; i < 4; ++i) all[i]->onClicked = [this, i] { ++clicks[i]; };
        frame();
    }
    engine::UiFocus& focus() { return engine::UiFocus::of(engine); }
    // A queued command takes effect in a frame, so each one gets its own and the result can be
    // checked right after the call.
    void send(NavCommand c) {
        focus().queue(c);
        frame();
    }
};

TEST_F(UiFocusTest, ArrowsMoveToTheNearestWidgetThatWayAndEnterClicksIt) {
    EXPECT_EQ(focus().focused(), top) << "the scope's first widget";
    EXPECT_FALSE(focus().ringVisible()) << "no ring before a key is used";
    EXPECT_TRUE(focus().navigating());
    send(NavCommand::Down);
    EXPECT_EQ(focus().focused(), middle);
    EXPECT_TRUE(focus().ringVisible());
    send(NavCommand::Right);
    EXPECT_EQ(focus().focused(), side);
    send(NavCommand::Right);
    EXPECT_EQ(focus().focused(), side) << "nothing further right";
    send(NavCommand::Left);
    EXPECT_EQ(focus().focused(), middle);
    // From middle this goes to bottom, whose count is clicks[2].
    send(NavCommand::Down);
    send(NavCommand::Submit);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[3], 0);
}

TEST_F(UiFocusTest, TabGoesThroughTheWidgetsInOrderAndWraps) {
    // The focus starts on top, so the first step lands on middle. The fourth wraps from side to
    // top and the fifth shows that the round goes on.
    const engine::Button* order[] = {middle, bottom, side, top, middle};
    for (const engine::Button* want : order) {
        send(NavCommand::Next);
        EXPECT_EQ(focus().focused(), want);
    }
    // Back from middle to top, then round the other way to side.
    send(NavCommand::Previous);
    send(NavCommand::Previous);
    EXPECT_EQ(focus().focused(), side);
}

TEST_F(UiFocusTest, AGreyedOutOrHiddenWidgetLosesTheFocus) {
    send(NavCommand::Down);
    send(NavCommand::Right);
    ASSERT_EQ(focus().focused(), side);
    // Measured between centres, side is about 400 from middle, 410 from bottom and 415 from top.
    side->object().setActive(false);
    frame();
    EXPECT_EQ(focus().focused(), middle) << "the nearest widget takes the focus over";
    side->object().setActive(true);
    frame();
    // Top and bottom are both 100 away from middle, so the tie goes to the one added first.
    middle->interactable = false;
    frame();
    EXPECT_EQ(focus().focused(), top) << "nearest, first in order";
    // With middle left out, three steps go to bottom, side and round to top, past the place where
    // middle would come.
    send(NavCommand::Next);
    EXPECT_NE(focus().focused(), middle);
    send(NavCommand::Next);
    send(NavCommand::Next);
    EXPECT_NE(focus().focused(), middle) << "skipped while greyed out";
    side->object().setActive(false);
    frame();
    // Only top and bottom are left, so four steps go round twice.
    for (int i = 0; i < 4; ++i) {
        send(NavCommand::Next);
        EXPECT_NE(focus().focused(), side);
    }
}

TEST_F(UiFocusTest, AnOpenPanelHoldsTheFocusAndEscapeClicksItsBackButton) {
    // The panel covers the whole screen, and its own scope takes the focus from the menu's while
    // it is active.
    engine::SceneObject& panel = widget("Panel", 0, 0, 1280, 720);
    auto& scope = panel.addComponent<engine::FocusScope>();
    auto& ok = add<engine::Button>("Ok", 600, 500, 100, 50, &panel);
    auto& close = add<engine::Button>("Close", 1100, 20, 50, 50, &panel);
    int closed = 0;
    close.onClicked = [&] {
        ++closed;
        panel.setActive(false);
    };
    scope.back = &close;
    scope.first = &ok;
    // Off again before a frame runs, so the menu below keeps the focus and can be moved to bottom
    // first. That gives the later return a place other than the default to come back to.
    panel.setActive(false);
    frame();
    send(NavCommand::Down);
    send(NavCommand::Down);
    ASSERT_EQ(focus().focused(), bottom);
    panel.setActive(true);
    frame();
    EXPECT_EQ(focus().focused(), &ok);
    // Three steps are more than the panel's two widgets, so the wrap is covered as well.
    for (int i = 0; i < 3; ++i) {
        send(NavCommand::Next);
        EXPECT_TRUE(focus().focused() == &ok || focus().focused() == &close) << "stays in the panel";
    }
    // Escape clicks the scope's back button, whose handler switches the panel off, and the focus
    // is back on the menu within the same frame.
    send(NavCommand::Cancel);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(focus().focused(), bottom) << "back on the menu below, where it was";
    send(NavCommand::Cancel); // the menu itself has no back button
    EXPECT_EQ(closed, 1);
}

TEST_F(UiFocusTest, SlidersTakeLeftAndRightAndTogglesFlipOnEnter) {
    auto& slider = add<engine::Slider>("Volume", 100, 500, 300, 20);
    auto& toggle = add<engine::Toggle>("Sound", 500, 500, 40, 40);
    slider.setValue(0.5f);
    frame();
    focus().setFocus(&slider);
    // One press moves the slider by 0.05: 0.5 goes to 0.55, and two presses back give 0.45.
    send(NavCommand::Right);
    EXPECT_FLOAT_EQ(slider.value(), 0.55f);
    send(NavCommand::Left);
    send(NavCommand::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.45f);
    focus().setFocus(&toggle);
    send(NavCommand::Submit);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiFocusTest, ACarouselTakesItsArrowsAndTheWheel) {
    engine::SceneObject& strip = widget("Carousel", 0, 400, 1280, 200);
    auto& arrows = strip.addComponent<engine::UiArrows>();
    auto& counter = strip.addComponent<uitest::PingCounter>();
    (void)counter;
    // The target is an object and the name of a method to call on it; the PingCounter on the strip
    // counts the calls.
    arrows.onNext.push_back({&strip, "Ping"});
    frame();
    // Without the carousel, Right would have a widget to go to from top, namely side. Both the key
    // and the wheel must end up as a ping instead.
    send(NavCommand::Right);
    send(NavCommand::ScrollForward);
    EXPECT_EQ(strip.getComponent<uitest::PingCounter>()->pings, 2);
    EXPECT_EQ(focus().focused(), top) << "sideways keys went to the carousel";
    send(NavCommand::Down);
    EXPECT_EQ(focus().focused(), middle) << "up and down still move the focus";
}

TEST_F(UiFocusTest, ACarouselTurnsWithItsArrowsWhenItsScrollbarHasTheFocus) {
    engine::SceneObject& strip = widget("Carousel", 0, 400, 1280, 200);
    auto& arrows = strip.addComponent<engine::UiArrows>();
    strip.addComponent<uitest::PingCounter>();
    arrows.onNext.push_back({&strip, "Ping"});
    auto& scrollbar = add<engine::Slider>("Scrollbar", 100, 620, 1000, 20);
    scrollbar.setValue(0.5f);
    frame();
    focus().setFocus(&scrollbar);
    // A focused slider would take this key itself and go to 0.55; with a carousel there the key
    // must turn that and leave the value alone.
    send(NavCommand::Right);
    EXPECT_EQ(strip.getComponent<uitest::PingCounter>()->pings, 1) << "the carousel turned";
    EXPECT_FLOAT_EQ(scrollbar.value(), 0.5f) << "the carousel moves its own scrollbar";
}

// A panel with no back button (the death screen) takes Escape, from the key or from the game's own Escape,
// as the move to its way out: the focus goes there with the ring shown, and nothing is clicked.
TEST_F(UiFocusTest, EscapeOnAPanelWithoutABackButtonFocusesItsWayOut) {
    engine::SceneObject& panel = widget("Panel", 0, 0, 1280, 720);
    auto& scope = panel.addComponent<engine::FocusScope>();
    auto& again = add<engine::Button>("Again", 540, 300, 200, 50, &panel);
    auto& menu = add<engine::Button>("Menu", 540, 400, 200, 50, &panel);
    int clicked = 0;
    again.onClicked = menu.onClicked = [&] { ++clicked; };
    scope.first = &again;
    scope.cancelFocus = &menu;
    frame();
    ASSERT_EQ(focus().focused(), &again);
    send(NavCommand::Cancel);
    EXPECT_EQ(focus().focused(), &menu);
    EXPECT_TRUE(focus().ringVisible());
    // The focus is put back so that the game's own Escape, which comes through Input and not
    // through the queue, has to move it again.
    focus().setFocus(&again);
    engine::Input::of(engine).pressEscape();
    frame();
    EXPECT_EQ(focus().focused(), &menu);
    EXPECT_EQ(clicked, 0);
    send(NavCommand::Submit);
    EXPECT_EQ(clicked, 1);
}

// While a page holds the keys (the controls page, the help) the menu below hears neither keys nor touches;
// while the keys fly the aircraft they move no focus.
TEST_F(UiFocusTest, HeldOrSteeringKeysMoveNothing) {
    // The address of owner stands for the holder, so the release below passes the same one; its
    // value plays no part.
    int owner = 0;
    focus().holdKeys(&owner, true);
    send(NavCommand::Down);
    send(NavCommand::Submit);
    tap({200, 130});
    EXPECT_EQ(focus().focused(), top);
    EXPECT_EQ(clicks[0] + clicks[1], 0);
    focus().holdKeys(&owner, false);
    focus().setSteering(true);
    send(NavCommand::Down);
    EXPECT_EQ(focus().focused(), top);
    tap({200, 130});
    EXPECT_EQ(clicks[0], 1) << "touches still press the HUD's buttons";
    focus().setSteering(false);
    // The two earlier Downs were dropped and not kept for later: this one moves a single step from
    // top to middle.
    send(NavCommand::Down);
    EXPECT_EQ(focus().focused(), middle);
}

TEST_F(UiFocusTest, ATouchHidesTheRingUntilTheNextKey) {
    send(NavCommand::Down);
    EXPECT_TRUE(focus().ringVisible());
    // This point lies on no widget, so a touch on empty screen is enough to hide the ring.
    tap({900, 650});
    EXPECT_FALSE(focus().ringVisible());
    send(NavCommand::Down);
    EXPECT_TRUE(focus().ringVisible());
    engine::Rect r;
    float scale = 0.0f;
    ASSERT_TRUE(focus().focusRect(r, scale));
    std::vector<engine::UiShape> shapes;
    engine::paintFocusRing(r, scale, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_GT(shapes[0].borderWidth, 0.0f);
    EXPECT_TRUE(shapes[0].rect.contains({r.x + 1, r.y + 1}));
    EXPECT_LT(shapes[0].rect.x, r.x) << "the ring sits outside the widget";
}

TEST(UiNavKeys, KeysPadAndWheelBecomeMenuCommands) {
    // Builds a key press; a repeat other than 0 marks one that the system sends while the key is
    // held down.
    auto key = [](SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    auto pad = [](Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        return e;
    };
    auto wheel = [](int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    };
    // When known is false the command is not compared, so its value in those rows has no meaning.
    struct Case {
        const char* name;
        SDL_Event event;
        bool known;
        NavCommand command;
    };
    const Case cases[] = {
        {"up", key(SDLK_UP), true, NavCommand::Up},
        {"held left repeats", key(SDLK_LEFT, 0, 1), true, NavCommand::Left},
        {"tab", key(SDLK_TAB), true, NavCommand::Next},
        {"shift tab", key(SDLK_TAB, KMOD_LSHIFT), true, NavCommand::Previous},
        {"enter", key(SDLK_RETURN), true, NavCommand::Submit},
        {"held enter does not repeat", key(SDLK_RETURN, 0, 1), false, NavCommand::Submit},
        {"escape", key(SDLK_ESCAPE), true, NavCommand::Cancel},
        {"a letter", key(SDLK_w), false, NavCommand::Up},
        {"pad A", pad(SDL_CONTROLLER_BUTTON_A), true, NavCommand::Submit},
        {"pad B", pad(SDL_CONTROLLER_BUTTON_B), true, NavCommand::Cancel},
        {"d-pad right", pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), true, NavCommand::Right},
        {"right shoulder", pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), true, NavCommand::ScrollForward},
        {"wheel away", wheel(1), true, NavCommand::ScrollBack},
        {"wheel towards", wheel(-2), true, NavCommand::ScrollForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavCommand got = NavCommand::Up;
        ASSERT_EQ(engine::navCommandFor(c.event, got), c.known);
        if (c.known) {
            EXPECT_EQ(got, c.command);
        }
    }
}

} // namespace
