// The hangar laid out at the window shapes players have (16:9, 16:10, 4:3, 21:9): no button, toggle or slider
// lies over another, and while a shop panel is open every click outside it lands on the panel, never on the
// hangar behind it.
#include "game/stage/StageSupport.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
};
// The 4:3 shape comes at two sizes, so the layout is also tried with fewer pixels at the same
// proportions.
constexpr Size Sizes[] = {{1280, 720}, {1280, 800}, {1024, 768}, {800, 600}, {2560, 1080}};

// Decides by the first of Button, Toggle and Slider that the object has. A disabled button
// therefore makes the object non-interactive even if it also carries a usable slider.
bool interactive(const engine::SceneObject& o) {
    if (const auto* b = o.getComponent<engine::Button>()) return b->enabled() && b->interactable;
    if (const auto* t = o.getComponent<engine::Toggle>()) return t->enabled() && t->interactable;
    if (const auto* s = o.getComponent<engine::Slider>()) return s->enabled() && s->interactable;
    return false;
}

// The root counts as inside itself, so a click that hits the panel's own background is accepted as
// a hit on the panel.
bool within(const engine::SceneObject& o, const engine::SceneObject& root) {
    return &o == &root || o.transform().isChildOf(root.transform());
}

// Half a pixel of overlap is forgiven to absorb rounding. With a ending at x = 100, a b starting
// at 99.6 is clear of it, while one starting at 99.4 overlaps.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges are no overlap.
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

class HangarLayout : public ::testing::TestWithParam<Size> {
protected:
    // The menu member is constructed before SetUp runs, so the new size reaches a stage that
    // already exists; the two frames let it run at that size before anything is measured.
    void SetUp() override {
        engine::Screen::setSize(GetParam().width, GetParam().height);
        menu.run(2);
    }
    // The screen size is global and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Screen::setSize(1280, 720); }

    // Lays the scene out afresh on every call, so the result reflects the panels open at that
    // moment. Elements with no object or an empty rectangle are dropped, as they can neither be
    // clicked nor cover anything.
    std::vector<engine::UiElement> widgets() {
        std::vector<engine::UiElement> all, out;
        engine::layoutScene(menu.scene(), GetParam().width, GetParam().height, all);
        for (const engine::UiElement& e : all)
            if (e.object.get() && interactive(*e.object) && e.rect.width > 0.0f && e.rect.height > 0.0f)
                out.push_back(e);
        return out;
    }

    stagetest::LoadedStage menu{"Menu"};
};

TEST_P(HangarLayout, NoWidgetLiesOverAnother) {
    const std::vector<engine::UiElement> shown = widgets();
    // Without a minimum count, an empty list would let the loops below pass without comparing
    // anything.
    ASSERT_GT(shown.size(), 8u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const engine::SceneObject &a = *shown[i].object, &b = *shown[j].object;
            if (within(a, b) || within(b, a)) continue; // a button on its own card
            EXPECT_FALSE(overlap(shown[i].rect, shown[j].rect)) << a.path() << " and " << b.path();
        }
    // Only the centre has to be on the screen, so a widget that juts a little over the edge still
    // passes.
    const engine::Rect screen(0, 0, static_cast<float>(GetParam().width),
                              static_cast<float>(GetParam().height));
    for (const engine::UiElement& e : shown)
        EXPECT_TRUE(screen.contains(e.rect.center())) << e.object->path() << " is off the screen";
}

TEST_P(HangarLayout, AnOpenShopPanelTakesEveryClickOutsideIt) {
    // Taken once while the panels are closed: these are the spots where a player could hit the
    // hangar, and each is probed again under every open panel.
    const std::vector<engine::UiElement> hangar = widgets();
    for (const char* name : {"Upgrades", "Talents", "Skills", "SettingsPanel", "WheelSpin", "Colors"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* panel = menu.scene().findIncludingInactive(std::string("/UI/Panels/") + name);
        ASSERT_NE(panel, nullptr);
        panel->setActive(true);
        // The frame and the explicit layout both come before the first widgetAt, so the hit test
        // works with the opened panel in place.
        menu.run();
        auto& ui = engine::UiSystem::of(menu.engine);
        ui.layout();
        for (const engine::UiElement& e : hangar) {
            if (within(*e.object, *panel)) continue;
            const engine::Component* hit = ui.widgetAt(e.rect.center());
            // Hitting nothing fails too: the panel must catch clicks over its whole surroundings,
            // not just where its buttons are.
            ASSERT_NE(hit, nullptr) << e.object->path();
            EXPECT_TRUE(within(hit->object(), *panel)) << e.object->path() << " takes a click over the panel";
        }
        // And the panel's own widgets are not covered by anything outside it.
        for (const engine::UiElement& e : widgets()) {
            if (!within(*e.object, *panel)) continue;
            const engine::Component* hit = ui.widgetAt(e.rect.center());
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(within(hit->object(), *panel))
                << e.object->path() << " is covered by " << hit->object().path();
        }
        // Closed again so that the next panel is tested alone and not beneath this one.
        panel->setActive(false);
        menu.run();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HangarLayout, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             // The name uses letters and digits only, as GoogleTest requires,
                             // giving for example 1280x720.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
