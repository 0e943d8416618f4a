#pragma once

#include "platform/core/Component.h"

// The older stage-selection screen: a practice flight, four training flights and the way back to the menu.
class SceneSelection : public engine::Component {
    VOLANTIS_COMPONENT(SceneSelection)
public:
    void SelectPractice();
    void SelectScene1();
    void SelectScene2();
    void SelectScene3();
    void SelectScene4();
    void BackToMain();

    void reflect(engine::Reflector& r) override;

private:
    void go(const char* scene);
};
