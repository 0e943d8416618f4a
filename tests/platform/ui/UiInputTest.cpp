/*
 * Drives buttons, toggles and sliders with simulated fingers and named key events, then checks
 * their state and the handlers they fire. A test builds widgets in GUI pixels, with the origin at
 * the top left, sends input through the fixture's press, move, release and tap, and reads the
 * result straight afterwards. Events given to input() directly are followed by a frame() before
 * the checks, and widgetAt() is asked after a layout() where no frame has run yet.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <vector>

namespace {

using namespace engine;
using uitest::PingCounter;
using uitest::UiFixture;

// ---- Hit testing ----

TEST_F(UiFixture, TheTopmostWidgetTakesTheTouch) {
    // Under spans 100 to 300 on both axes and Over 150 to 350. Child's position counts from its
    // parent's corner, so it spans 110 to 140 on screen. (250, 120) is therefore on Under alone
    // and (200, 200) on both siblings.
    Button& under = add<Button>("Under", 100, 100, 200, 200);
    Button& over = add<Button>("Over", 150, 150, 200, 200);                // a later sibling lies on top
    Button& child = add<Button>("Child", 10, 10, 30, 30, &under.object()); // on top of its parent only
    ui().layout();
    EXPECT_EQ(ui().widgetAt({250, 120}), &under);
    EXPECT_EQ(ui().widgetAt({200, 200}), &over);
    EXPECT_EQ(ui().widgetAt({115, 115}), &child);
    EXPECT_EQ(ui().widgetAt({50, 50}), nullptr);

    tap({200, 200});
    EXPECT_EQ(over.clickCount(), 1);
    EXPECT_EQ(under.clickCount(), 0);

    // A widget that is not interactable still covers what lies below it.
    over.interactable = false;
    tap({200, 200});
    EXPECT_EQ(over.clickCount(), 1);
    EXPECT_EQ(under.clickCount(), 0);
}

TEST_F(UiFixture, ObjectsWithoutWidgetsDoNotCatchTouches) {
    Button& b = add<Button>("B", 100, 100, 100, 100);
    widget("Decoration", 100, 100, 100, 100); // a rect with no widget on top of the button
    tap({150, 150});
    EXPECT_EQ(b.clickCount(), 1);
}

// ---- Buttons ----

struct ButtonCase {
    const char* what;
    Vector2 releaseAt; // where the finger is when it lifts
    bool cancel;
    bool interactable;
    int presses, releases, clicks;
    friend std::ostream& operator<<(std::ostream& os, const ButtonCase& c) { return os << c.what; }
};

class ButtonTouch : public UiFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTouch, PressReleaseAndClick) {
    const ButtonCase& c = GetParam();
    Button& b = add<Button>("Fire", 100, 100, 100, 50);
    b.interactable = c.interactable;
    PingCounter& onPress = engine.activeScene().createObject("P").addComponent<PingCounter>();
    PingCounter& onRelease = engine.activeScene().createObject("R").addComponent<PingCounter>();
    // Presses and releases go to separate counter objects, because one shared counter could not
    // tell which of the two handlers fired.
    b.onPress.push_back(UiCall{Ref<SceneObject>(onPress.object()), "Ping"});
    b.onRelease.push_back(UiCall{Ref<SceneObject>(onRelease.object()), "Ping"});
    int clicked = 0;
    b.onClicked = [&] { ++clicked; };

    press({150, 120});
    EXPECT_EQ(b.pressed(), c.interactable);
    move(c.releaseAt);
    if (c.cancel) {
        // A cancel ends the touch without a lift. The button still lets go and runs onRelease, so
        // whatever onPress started can be ended, but no click is counted.
        input().cancelAll();
        frame();
    } else {
        release();
    }
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(onPress.pings, c.presses);
    EXPECT_EQ(onRelease.pings, c.releases);
    EXPECT_EQ(clicked, c.clicks);
    EXPECT_EQ(b.clickCount(), c.clicks);
}

// The button covers x 100 to 200 and y 100 to 150, so (160, 130) is on it and (400, 400) is not.
// The cancelled case uses the inside point to show that the cancel, not the position, prevents the
// click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTouch,
    ::testing::Values(ButtonCase{"released over it", {160, 130}, false, true, 1, 1, 1},
                      ButtonCase{"dragged off and released", {400, 400}, false, true, 1, 1, 0},
                      ButtonCase{"touch cancelled", {160, 130}, true, true, 1, 1, 0},
                      ButtonCase{"not interactable", {160, 130}, false, false, 0, 0, 0}));

TEST_F(UiFixture, AButtonStaysPressedWhileHeldAndLetsGoWhenItsPanelHides) {
    SceneObject& panel = widget("Panel", 0, 0, 1280, 720);
    Button& b = add<Button>("Fire", 100, 100, 100, 50, &panel);
    press({150, 120});
    move({155, 125});
    frame();
    EXPECT_TRUE(b.pressed());
    // Hiding the parent lets go of the button at once, with no frame in between. The finger is
    // still down, and its later lift must not count as a click.
    panel.setActive(false);
    EXPECT_FALSE(b.pressed());
    release();
    EXPECT_EQ(b.clickCount(), 0);
}

TEST_F(UiFixture, KeyEventsPressAndReleaseTheNamedButton) {
    SceneObject& hidden = widget("Rocket", 0, 0, 50, 50);
    Button& hiddenButton = hidden.addComponent<Button>();
    hidden.setActive(false);
    Button& rocket = add<Button>("Rocket", 300, 300, 50, 50);

    input().buttonEvent("Rocket", true);
    frame();
    EXPECT_TRUE(rocket.pressed());
    frame();
    EXPECT_TRUE(rocket.pressed()) << "a key held keeps its button down";
    input().buttonEvent("Rocket", false);
    input().buttonEvent("NoSuchButton", true);
    frame();
    EXPECT_FALSE(rocket.pressed());
    EXPECT_EQ(rocket.clickCount(), 1);
    EXPECT_EQ(hiddenButton.clickCount(), 0) << "only the active object of that name is used";

    // Press and release within one frame still make a click.
    input().buttonEvent("Rocket", true);
    // Both events arrive before the frame, so comparing the key's state from one frame to the next
    // would show no change. The press and the release each have to be handled.
    input().buttonEvent("Rocket", false);
    frame();
    EXPECT_EQ(rocket.clickCount(), 2);
}

// ---- Toggles ----

TEST_F(UiFixture, TogglesFireTheirHandlersOnlyWhenTheValueChanges) {
    Toggle& t = add<Toggle>("Sound", 100, 100, 40, 40);
    PingCounter& settings = engine.activeScene().createObject("Settings").addComponent<PingCounter>();
    t.onValueChanged.push_back(UiCall{Ref<SceneObject>(settings.object()), "Ping"});
    std::vector<bool> seen;
    t.onChanged = [&](bool on) { seen.push_back(on); };

    tap({120, 120});
    EXPECT_TRUE(t.isOn());
    tap({120, 120});
    EXPECT_FALSE(t.isOn());
    // Two taps have left the toggle off. Of the setIsOn calls only the first with true changes it,
    // giving the third entry in seen and the third ping. The silent call then turns it off again,
    // the state the drag check below starts from.
    t.setIsOn(false); // from code, no change
    t.setIsOn(true);  // from code, a change
    t.setIsOn(true);
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(settings.pings, 3);

    press({120, 120});
    move({300, 300});
    release();
    EXPECT_FALSE(t.isOn()) << "a touch that leaves the toggle before lifting does not flip it";

    t.interactable = false;
    tap({120, 120});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(settings.pings, 3);
}

// ---- Sliders ----

TEST_F(UiFixture, DraggingASliderSetsItsValueAlongItsWidth) {
    // The bar runs from x = 100 to 500 and the range from 0 to 2, so the value is (x - 100) / 400
    // * 2: x = 200 gives 0.5 and x = 400 gives 1.5. Positions past either end give the value at
    // that end.
    Slider& s = add<Slider>("Sensitivity", 100, 100, 400, 20);
    s.minValue = 0.0f;
    s.maxValue = 2.0f;
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };

    press({200, 110}); // a quarter of the way along
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    move({400, 300}); // off the bar vertically: still dragging
    EXPECT_FLOAT_EQ(s.value(), 1.5f);
    move({900, 110}); // past the end
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
    move({950, 110}); // still past: no change to report
    move({0, 110});
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    release();
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.5f, 2.0f, 0.0f}));

    move({300, 110}); // the finger is up: nothing happens
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
}

TEST_F(UiFixture, ASliderThatIsNotInteractableIgnoresDrags) {
    Slider& bar = add<Slider>("HealthBar", 100, 100, 400, 20);
    bar.maxValue = 100.0f;
    bar.setValue(80.0f);
    bar.interactable = false;
    press({200, 110});
    move({450, 110});
    release();
    EXPECT_FLOAT_EQ(bar.value(), 80.0f);
}

TEST_F(UiFixture, TwoFingersWorkTwoWidgetsAtOnce) {
    Button& fire = add<Button>("Fire", 1000, 500, 100, 100);
    Slider& s = add<Slider>("Throttle", 100, 600, 200, 20);
    press({1050, 550}, 1);
    press({150, 610}, 2);
    // (250 - 100) / 200 gives 0.75 in the default range of 0 to 1. Each finger id keeps its own
    // widget, so lifting finger 1 clicks Fire and leaves the slider alone.
    move({250, 610}, 2);
    EXPECT_TRUE(fire.pressed());
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    release(1);
    EXPECT_EQ(fire.clickCount(), 1);
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
}

// ---- Panels and the touches left to the game ----

TEST_F(UiFixture, AHiddenPanelIgnoresInput) {
    Button& behind = add<Button>("Behind", 100, 100, 200, 200);
    SceneObject& panel = widget("Menu", 0, 0, 1280, 720);
    Button& onPanel = add<Button>("Resume", 100, 100, 200, 200, &panel);
    Toggle& toggle = add<Toggle>("Radar", 400, 100, 40, 40, &panel);
    panel.setActive(false);

    tap({150, 150});
    tap({420, 120});
    EXPECT_EQ(onPanel.clickCount(), 0);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(behind.clickCount(), 1) << "the widget under a hidden panel gets the touch";

    panel.setActive(true);
    tap({150, 150});
    EXPECT_EQ(onPanel.clickCount(), 1);
    EXPECT_EQ(behind.clickCount(), 1);
}

TEST_F(UiFixture, TouchesOverWidgetsAreReportedAndStayInInput) {
    Button& fire = add<Button>("Fire", 1000, 500, 100, 100);
    Slider& s = add<Slider>("S", 100, 100, 200, 20);
    press({1050, 550}, 1); // on the button
    press({640, 300}, 2);  // on open screen (the fire area)
    EXPECT_TRUE(ui().overWidget(1));
    EXPECT_FALSE(ui().overWidget(2));
    EXPECT_EQ(input().touchCount(), 2) << "the widgets leave every touch to the game";
    EXPECT_TRUE(ui().overWidget(UiSystem::toInput({1050, 550})));
    EXPECT_FALSE(ui().overWidget(UiSystem::toInput({640, 300})));
    EXPECT_TRUE(fire.pressed());

    // A drag that began on a slider counts as the widget's while it wanders off.
    press({150, 110}, 3);
    // The slider has held finger 3 since (150, 110), where (150 - 100) / 200 gives 0.25. Moving
    // straight down leaves the bar but keeps that value.
    move({150, 400}, 3);
    EXPECT_TRUE(ui().overWidget(3));
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    // A touch that began on open screen and slides onto a widget is reported, but the widget ignores it.
    move({1050, 550}, 2);
    EXPECT_TRUE(ui().overWidget(2));
    // Finger 1 still holds Fire, so a click counted here could come only from finger 2, which did
    // not begin on the button.
    release(2);
    EXPECT_EQ(fire.clickCount(), 0);
}

TEST(UiCoordinates, InputPositionsFlipIntoGuiPixels) {
    // The flip is height minus y, so it depends on the screen size: with 600, y = 45 becomes 555
    // and comes back as 45. The size is shared static state and this test has no fixture, so it
    // puts the default back at the end.
    Screen::setSize(800, 600);
    EXPECT_EQ(UiSystem::toGui({10, 0}), Vector2(10, 600));
    EXPECT_EQ(UiSystem::toGui({10, 600}), Vector2(10, 0));
    EXPECT_EQ(UiSystem::toInput(UiSystem::toGui({123, 45})), Vector2(123, 45));
    Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

} // namespace
