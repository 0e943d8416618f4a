/*
 * Feeds hand-made SDL events to SdlInput and reads the resulting touches from Input, with no
 * window or SDL event loop. Mouse events arrive in window units and finger events as fractions,
 * both with y running down; touches come out in pixels with y running up. The mouse is finger 0
 * and touch fingers count from 1000. SdlInput keeps the link between SDL fingers and these ids, so
 * the order of events within a test matters.
 */
#include "InputTestSupport.h"

#include "platform/input/SdlInput.h"

namespace {

using namespace engine;

// The default device id 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate
// a click that SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, int xrel = 0, int yrel = 0, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    e.motion.which = which;
    return e;
}

// Positions are fractions of the window from 0 to 1, as SDL reports them. A finger is known by
// touch device and finger id together, so lookups have to use the same device, 7 by default.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public inputtest::InputFixture {
protected:
    SdlInput sdl{input};
    // Window and drawable have the same size, so one window unit is one pixel unless a test sets
    // them apart.
    void SetUp() override { sdl.setSize(800, 600, 800, 600); }
};

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroWithTheOriginAtTheBottomLeft) {
    sdl.handle(mouseMotion(10, 10)); // no button held: no finger
    EXPECT_EQ(frame(), "");
    // The height is flipped: 600 - 500 = 100.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    EXPECT_EQ(frame(), "0:Began@(100, 100)");
    sdl.handle(mouseMotion(120, 450));
    EXPECT_EQ(frame(), "0:Moved@(120, 150)");
    // The release carries a new x, and the ended touch takes it: 130, not the 120 of the last
    // motion.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 130, 450));
    EXPECT_EQ(frame(), "0:Ended@(130, 150)");
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    EXPECT_EQ(frame(), "") << "other buttons are no finger";
}

TEST_F(SdlInputTest, MousePositionsAreScaledToTheDrawable) {
    sdl.setSize(800, 600, 1600, 1200); // a high-density display
    // Each axis is doubled after the flip: x is 100 * 2 and y is (600 - 500) * 2, both 200.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    EXPECT_EQ(frame(), "0:Began@(200, 200)");
}

// The window was 800 x 600 when the game laid its areas out and has been made 1600 x 600 since: a press off
// the widgets lands where it would have in the old window, one on a widget stays on it.
TEST_F(SdlInputTest, FingersLandInTheSpaceTheTouchAreasWereLaidOutFor) {
    sdl.setSize(1600, 600, 1600, 600);
    // The predicate tells which points lie on a widget. It is asked in real window pixels with y
    // up, before any scaling.
    sdl.setTouchSpace({800, 600}, [](Vector2 p) { return p.x > 1500 && p.y > 500; });
    // Off the widgets x shrinks by 800 / 1600, so 1400 becomes 700; the heights match and y stays
    // 300.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1400, 300));
    EXPECT_EQ(frame(), "0:Began@(700, 300)") << "the far right still reaches the fire area";
    sdl.handle(mouseMotion(1000, 300));
    EXPECT_EQ(frame(), "0:Moved@(500, 300)");
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 1000, 300));
    frame();
    // This point is (1550, 550) with y up, which the predicate accepts, so it passes unscaled.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1550, 50));
    EXPECT_EQ(frame(), "0:Began@(1550, 550)") << "a widget follows the window";
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 1550, 50));
    frame();
    frame();
    sdl.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    EXPECT_EQ(frame(), "1000:Began@(400, 300)");
    sdl.setTouchSpace({1600, 600}, {}); // the same size: nothing is scaled
    // The finger already down keeps the place it was given under the old space; only the new one
    // lands at the unscaled 800.
    sdl.handle(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    EXPECT_EQ(frame(), "1000:Stationary@(400, 300) 1001:Began@(800, 300)");
}

TEST_F(SdlInputTest, MouseFlyingTheAircraftIsNoFinger) {
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_EQ(frame(), "0:Began@(100, 500)");
    sdl.setMouseIsFinger(false);
    EXPECT_EQ(frame(), "0:Ended@(100, 500)") << "the finger it held lifts";
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    sdl.handle(mouseMotion(120, 100, 20, 0));
    EXPECT_EQ(frame(), "");
    // lockedMotion reports whether it took the event, and with no locked cursor it declines.
    EXPECT_FALSE(sdl.lockedMotion(mouseMotion(120, 100, 20, 0).motion))
        << "a free cursor has no locked motion";
}

TEST_F(SdlInputTest, TouchFingersGetIdsFromOneThousandAndReuseFreedOnes) {
    // Fractions are scaled and flipped: x is 0.25 * 800 = 200 and y is (1 - 0.75) * 600 = 150.
    sdl.handle(finger(SDL_FINGERDOWN, 55, 0.25f, 0.75f));
    sdl.handle(finger(SDL_FINGERDOWN, 56, 0.5f, 0.5f));
    EXPECT_EQ(frame(), "1000:Began@(200, 150) 1001:Began@(400, 300)");
    sdl.handle(finger(SDL_FINGERMOTION, 56, 0.75f, 0.5f));
    sdl.handle(finger(SDL_FINGERUP, 55, 0.25f, 0.75f));
    EXPECT_EQ(frame(), "1000:Ended@(200, 150) 1001:Moved@(600, 300)");
    // Finger 55 has lifted, so its id 1000 is the lowest free one and goes to finger 99. The new
    // touch is still listed last, as the list follows the order of presses.
    sdl.handle(finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f));
    EXPECT_EQ(sdl.fingerFor(7, 99), 1000);
    EXPECT_EQ(frame(), "1001:Stationary@(600, 300) 1000:Began@(0, 0)");
    EXPECT_EQ(sdl.fingerFor(7, 55), -1);
}

TEST_F(SdlInputTest, EventsSdlMadeUpFromAnotherDeviceAreIgnored) {
    // SDL can report one touch as both a finger and a mouse click, and a click likewise. Taking
    // both would give two fingers for one contact.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    sdl.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    sdl.handle(finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f)); // never went down
    EXPECT_EQ(frame(), "");
}

TEST_F(SdlInputTest, EscapeGoesDownOncePerPressNotPerRepeat) {
    sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    frame();
    EXPECT_TRUE(input.escapeDown());
    sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    frame();
    EXPECT_FALSE(input.escapeDown());
}

TEST_F(SdlInputTest, LosingFocusCancelsEveryFinger) {
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    sdl.handle(finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f));
    frame();
    sdl.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(frame(), "0:Canceled@(100, 100) 1000:Canceled@(400, 300)");
    // The focus loss must also clear the links to SDL fingers, so that these releases find nothing
    // to end.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 500));
    sdl.handle(finger(SDL_FINGERUP, 55, 0.5f, 0.5f));
    EXPECT_EQ(frame(), "") << "the late releases of cancelled fingers are nothing";
}

TEST_F(SdlInputTest, ApplyingTheCursorWithoutAWindowChangesNothing) {
    // Asking Input for a locked cursor changes nothing by itself; the lock takes effect through
    // applyCursor, which needs a window.
    input.setCursorLock(CursorLockMode::Locked);
    sdl.applyCursor(nullptr);
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    EXPECT_EQ(frame(), "0:Began@(100, 100)") << "the cursor was not locked, so the click is where it is";
}

} // namespace
