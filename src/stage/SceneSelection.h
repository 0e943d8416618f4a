#pragma once

#include "platform/core/Component.h"

// The training screen: the practice range, guided training from one of its first four lessons, and the way
// back to the menu.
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
    void lesson(int first);
};
