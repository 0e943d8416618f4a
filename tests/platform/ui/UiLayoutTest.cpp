/*
 * Checks where widgets end up on the screen, in which order they are drawn and which of them a
 * touch finds. The tests build small trees under the fixture's canvas and compare screenRect() and
 * layoutScene() with positions worked out by hand for a 1280x720 reference. The last test uses
 * layoutScene(), which walks the whole scene, as the measure for the layout that the UI system
 * keeps between changes. Both must agree after every step.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using uitest::UiFixture;

// Allows a difference of 0.001 because the scaled positions are floats, and prints the whole
// rectangle when one side is off.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << got;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << got;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << got;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << got;
}

// The anchor picks a point of the parent, position is the offset from it, and pivot says which
// point of the widget's own rectangle goes there, from 0 to 1. For the bottom-right case x is 1280
// - 20 - 120 = 1140 and y is 720 - 10 - 60 = 650. With Stretch the size is added to the parent's,
// so -40 gives 1280 - 40 = 1240.
struct AnchorCase {
    const char* what;
    UiAnchor anchor;
    Vector2 pivot, position, size;
    Rect at720;  // on a 1280x720 screen (the reference resolution)
    Rect at1080; // on 1920x1080: everything scales by 1.5
    // Lets gtest print the case by its description when it fails.
    friend std::ostream& operator<<(std::ostream& os, const AnchorCase& c) { return os << c.what; }
};

// UiFixture is already a gtest fixture, so just the parameter part is added to it.
class AnchorLayout : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, ResolvesAgainstTheReferenceResolutionAtTwoWindowSizes) {
    const AnchorCase& c = GetParam();
    SceneObject& o = engine.activeScene().createObject("W", canvas);
    UiRect& r = o.addComponent<UiRect>();
    r.anchor = c.anchor;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    expectRect(r.screenRect(), c.at720);
    // No frame runs after the resize: screenRect() has to work from the screen's size at the time
    // of the call.
    Screen::setSize(1920, 1080);
    expectRect(r.screenRect(), c.at1080);
}

// The second rectangle of each case is the first one times 1.5, because both sides of the screen
// grow by that factor. Centred, x is 640 - 100 = 540 and y is 360 - 50 = 310, which become 810 and
// 465.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayout,
                         ::testing::Values(AnchorCase{"top-left corner",
                                                      UiAnchor::UpperLeft,
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 50},
                                                      {10, 20, 100, 50},
                                                      {15, 30, 150, 75}},
                                           AnchorCase{"centred",
                                                      UiAnchor::MiddleCenter,
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {540, 310, 200, 100},
                                                      {810, 465, 300, 150}},
                                           AnchorCase{"bottom-right, pivot at its own bottom-right, moved in",
                                                      UiAnchor::LowerRight,
                                                      {1, 1},
                                                      {-20, -10},
                                                      {120, 60},
                                                      {1140, 650, 120, 60},
                                                      {1710, 975, 180, 90}},
                                           AnchorCase{"top edge centre, hanging below",
                                                      UiAnchor::UpperCenter,
                                                      {0.5f, 0},
                                                      {0, 8},
                                                      {300, 40},
                                                      {490, 8, 300, 40},
                                                      {735, 12, 450, 60}},
                                           AnchorCase{"left edge middle",
                                                      UiAnchor::MiddleLeft,
                                                      {0, 0.5f},
                                                      {16, 0},
                                                      {64, 64},
                                                      {16, 328, 64, 64},
                                                      {24, 492, 96, 96}},
                                           AnchorCase{"stretch with a 20-pixel margin",
                                                      UiAnchor::Stretch,
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, -40},
                                                      {20, 20, 1240, 680},
                                                      {30, 30, 1860, 1020}}));

TEST_F(UiFixture, ChildrenResolveInsideTheirParentRect) {
    SceneObject& panel = widget("Panel", 100, 50, 400, 300);
    SceneObject& button = widget("Button", 0, 0, 80, 40, &panel);
    // The panel's lower right corner is at (500, 350). The button ends 10 short of it and is 80 by
    // 40, which puts it at 500 - 10 - 80 = 410 and 350 - 10 - 40 = 300.
    UiRect& br = *button.getComponent<UiRect>();
    br.anchor = UiAnchor::LowerRight;
    br.pivot = {1, 1};
    br.position = {-10, -10};
    expectRect(br.screenRect(), Rect(410, 300, 80, 40));

    // A plain object between them (a grouping panel without a rect) passes the parent's rect through.
    SceneObject& group = engine.activeScene().createObject("Group", &panel);
    // Counted from the panel and not from the screen: 100 + 5 and 50 + 5.
    SceneObject& label = widget("Label", 5, 5, 50, 20, &group);
    expectRect(label.getComponent<UiRect>()->screenRect(), Rect(105, 55, 50, 20));

    std::vector<UiElement> out;
    layoutScene(engine.activeScene(), Screen::width(), Screen::height(), out);
    // Panel, button and label. The canvas and the group have no rectangle and so give no element.
    ASSERT_EQ(out.size(), 3u);
    expectRect(out[1].rect, br.screenRect());
    expectRect(out[2].rect, Rect(105, 55, 50, 20));
}

TEST_F(UiFixture, CanvasScaleBlendsWidthAndHeightMatching) {
    Canvas& c = *canvas->getComponent<Canvas>();
    // A screen twice as wide as the reference and equally high.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {0.0f, 2.0f}, {0.5f, std::sqrt(2.0f)}};
    // Width alone would scale by 2560 / 1280 = 2 and height alone by 720 / 720 = 1. Halfway is the
    // square root of 2 and not 1.5, so the blend multiplies powers of the two and does not average
    // them.
    for (auto [match, scale] : cases) {
        c.matchWidthOrHeight = match;
        EXPECT_NEAR(c.scaleFor(2560, 720), scale, 1e-5f) << match;
    }
    c.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(c.scaleFor(1920, 1080), 1.5f, 1e-5f);
    Screen::setSize(640, 360);
    // scale() takes the current screen size: 360 / 720 = 0.5.
    EXPECT_NEAR(c.scale(), 0.5f, 1e-5f);

    // Matched by height on a wider screen: sizes stay, right-anchored widgets follow the right edge.
    Screen::setSize(2560, 720);
    SceneObject& w = widget("W", 0, 0, 100, 100);
    UiRect& r = *w.getComponent<UiRect>();
    r.anchor = UiAnchor::UpperRight;
    r.pivot = {1, 0};
    // The scale is 1 here, so the widget keeps its 100 pixels and starts at 2560 - 100 = 2460.
    expectRect(r.screenRect(), Rect(2460, 0, 100, 100));
}

TEST_F(UiFixture, LayoutIsInDrawingOrderAndSkipsHiddenPanels) {
    SceneObject& a = widget("A", 0, 0, 10, 10);
    SceneObject& panel = widget("Panel", 0, 0, 10, 10);
    widget("Inside", 0, 0, 10, 10, &panel);
    SceneObject& b = widget("B", 0, 0, 10, 10);
    widget("InsideA", 0, 0, 10, 10, &a); // made last, but drawn right after its parent

    // Walks the scene anew at each call, so a change made just before shows up in the list.
    auto names = [&] {
        std::vector<UiElement> out;
        layoutScene(engine.activeScene(), 1280, 720, out);
        std::vector<std::string> n;
        for (const UiElement& e : out) n.push_back(e.object->name());
        return n;
    };
    // A parent comes before its children, and a whole branch is finished before the next sibling
    // starts.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "InsideA", "Panel", "Inside", "B"}));
    // Switching the panel off takes Inside out of the list along with it.
    panel.setActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "InsideA", "B"}));
    b.getComponent<UiRect>()->setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "InsideA"}));
}

TEST_F(UiFixture, CanvasLayersOrderDrawingAndTouchesWhateverTheSceneOrder) {
    // A menu canvas made first but sorted above the HUD, and a panel inside the HUD that is a canvas of
    // its own on a still higher layer.
    SceneObject& menu = engine.activeScene().createObject("Menu");
    menu.addComponent<Canvas>().sortingOrder = 5;
    Button& menuButton = add<Button>("MenuButton", 100, 100, 200, 200, &menu);
    // The same rectangle as the menu's button, so the layer alone decides which of the two gets
    // the touch at (150, 150).
    Button& hudButton = add<Button>("HudButton", 100, 100, 200, 200);
    SceneObject& pause = widget("Pause", 0, 0, 50, 50);
    // Pause is a child of the HUD's canvas, yet its own canvas lifts it and everything under it to
    // layer 9.
    pause.addComponent<Canvas>().sortingOrder = 9;
    widget("PauseLabel", 0, 0, 10, 10, &pause);
    widget("HudLater", 0, 0, 10, 10);

    std::vector<UiElement> out;
    layoutScene(engine.activeScene(), 1280, 720, out);
    std::vector<std::string> names;
    std::vector<int> layers;
    for (const UiElement& e : out) {
        names.push_back(e.object->name());
        layers.push_back(e.layer);
    }
    // Sorted by layer first, and within a layer by the order of the tree. HudLater was made last
    // but stays on layer 0, below the menu.
    EXPECT_EQ(names,
              (std::vector<std::string>{"HudButton", "HudLater", "MenuButton", "Pause", "PauseLabel"}));
    EXPECT_EQ(layers, (std::vector<int>{0, 0, 5, 9, 9}));

    // The menu lies over the HUD for touches too.
    ui().layout();
    EXPECT_EQ(ui().widgetAt({150, 150}), &menuButton);
    // With the menu gone the same point must reach the HUD's button beneath it.
    menu.setActive(false);
    ui().layout();
    EXPECT_EQ(ui().widgetAt({150, 150}), &hudButton);
}

// Each step builds on the trees as the steps before left them, so their order matters: the wing
// must have its rectangle before that is switched off, and the scenery its canvas. A new kind of
// change is best added as a further step where the objects it needs still exist.
TEST_F(UiFixture, KeptLayoutMatchesAFullWalkThroughEveryChangeToTheTrees) {
    Scene& scene = engine.activeScene();
    SceneObject& panel = widget("Panel", 10, 10, 300, 200);
    widget("Label", 5, 5, 50, 20, &panel);
    // Trees with no widget in them, as a stage has thousands.
    SceneObject& aircraft = scene.createObject("Aircraft");
    SceneObject& wing = scene.createObject("Wing", &aircraft);
    SceneObject& scenery = scene.createObject("Scenery");
    scene.createObject("Tree", &scenery);
    SceneObject& loose = scene.createObject("Loose");
    SceneObject& looseChild = scene.createObject("LooseChild", &loose);

    // Needs an object that has a UiRect, as the pointer is not checked; the wing gets one in the
    // third step.
    auto rectOf = [](SceneObject& o) -> UiRect& { return *o.getComponent<UiRect>(); };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as made", [] {}},
        {"a widget moved by its fields",
         [&] {
             // A plain write to a field, with no call that could report the change. The kept
             // layout has to pick it up all the same.
             rectOf(panel).position = {40, 60};
         }},
        {"a rectangle added inside a tree that had none",
         [&] {
             UiRect& r = wing.addComponent<UiRect>();
             r.size = {30, 30};
         }},
        {"a panel moved under a tree without widgets",
         [&] { panel.transform().setParent(&scenery.transform()); }},
        {"a canvas given to that tree", [&] { scenery.addComponent<Canvas>().sortingOrder = 3; }},
        {"a tree holding a rectangle below its root moved under the canvas",
         [&] {
             // The rectangle sits on the child while its root is what moves, so looking at the
             // moved object alone would miss it.
             looseChild.addComponent<UiRect>().size = {20, 20};
             loose.transform().setParent(&canvas->transform());
         }},
        {"the canvas hidden", [&] { canvas->setActive(false); }},
        {"the canvas shown", [&] { canvas->setActive(true); }},
        {"a canvas switched off", [&] { scenery.getComponent<Canvas>()->setEnabled(false); }},
        {"a rectangle switched off", [&] { rectOf(wing).setEnabled(false); }},
        {"a new root with a widget", [&] { widget("Late", 0, 0, 10, 10, &scene.createObject("LateRoot")); }},
        {"a widget on its way out", [&] { engine.destroy(panel); }},
        {"a frame later, gone", [&] { frame(); }},
        {"the aircraft destroyed",
         [&] {
             // A destroyed object is gone after the next frame, which is why the panel's removal
             // above is checked both before and after one.
             engine.destroy(aircraft);
             frame();
         }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        std::vector<UiElement> walked;
        layoutScene(scene, 1280, 720, walked);
        const std::vector<UiElement>& kept = ui().layout();
        // Stops here when the lengths differ, since the loop below reads both lists at the same
        // index.
        ASSERT_EQ(kept.size(), walked.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].object.get(), walked[i].object.get()) << walked[i].object->name();
            expectRect(kept[i].rect, walked[i].rect);
            EXPECT_EQ(kept[i].layer, walked[i].layer);
            // Compared exactly, unlike the rectangles: both lists should carry the very same
            // factor from the canvas.
            EXPECT_EQ(kept[i].scale, walked[i].scale);
        }
    }
}

} // namespace
