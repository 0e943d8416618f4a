/*
 * Shows and hides the quit question, and asks the engine to end the program once the player
 * confirms.
 */
#include "stage/QuitPrompt.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "stage/StageMessages.h"

void QuitPrompt::reflect(engine::Reflector& r) {
    r.field("Prompt", Prompt).help("The question panel asking whether to quit");
    r.method(msgs::Ask, &QuitPrompt::Ask);
    r.method(msgs::Stay, &QuitPrompt::Stay);
    r.method(msgs::Quit, &QuitPrompt::Quit);
}

void QuitPrompt::Ask() {
    if (engine::SceneObject* p = Prompt.get()) p->setActive(true);
}

void QuitPrompt::Stay() {
    if (engine::SceneObject* p = Prompt.get()) p->setActive(false);
}

// Only a request to the engine; the panel is left as it is.
void QuitPrompt::Quit() { engine().requestQuit(); }
