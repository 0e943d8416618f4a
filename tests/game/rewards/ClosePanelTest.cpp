/*
 * Checks two close handlers on small object trees: one hides an ancestor at a fixed distance from
 * its button, the other hides the object it sits on. Both work through the object's own active
 * flag.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "rewards/Ember_ClosePanel.h"
#include "rewards/Ember_closeObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PanelButtons, CloseHidesThePanelFourLevelsUpOrItsOwnObject) {
    engine::Engine engine;
    engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
    engine::Scene& s = engine.activeScene();
    engine::SceneObject& panel = s.createObject("Panel");
    engine::SceneObject& a = s.createObject("Window", &panel);
    engine::SceneObject& b = s.createObject("Footer", &a);
    engine::SceneObject& c = s.createObject("Buttons", &b);
    engine::SceneObject& button = s.createObject("Close", &c);
    // Counting parents from the button gives Buttons, Footer, Window and then Panel, so Panel is
    // the fourth and the one hidden.
    button.addComponent<Quillory::Rewards::Ember_ClosePanel>().OnPointerClick();
    EXPECT_FALSE(panel.activeSelf());
    // `activeSelf` is each object's own flag, so it stays true below a hidden parent.
    EXPECT_TRUE(a.activeSelf() && b.activeSelf() && c.activeSelf() && button.activeSelf());

    engine::SceneObject& popup = s.createObject("Popup");
    engine::SceneObject& shallow = s.createObject("Close", &popup);
    shallow.addComponent<Quillory::Rewards::Ember_ClosePanel>().OnPointerClick();
    EXPECT_TRUE(popup.activeSelf()) << "fewer than four levels: nothing to hide";
    popup.addComponent<Quillory::Rewards::Ember_closeObject>().Close();
    EXPECT_FALSE(popup.activeSelf());
}

} // namespace
