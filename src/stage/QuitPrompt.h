#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The hangar's way out of the game: the Quit button (and Escape on the hangar itself) asks "Quit Volantis?",
// Yes ends the program, which saves the profile as on any exit; No goes back.
class QuitPrompt : public engine::Component {
    VOLANTIS_COMPONENT(QuitPrompt)
public:
    void reflect(engine::Reflector& r) override;

    void Ask();
    void Stay();
    void Quit();

    engine::Ref<engine::SceneObject> Prompt; // the question panel
};
