/*
 * Turns the training screen's button messages into scene changes. Each handler only names its
 * destination and hands it to go, which starts the fade.
 */
#include "stage/SceneSelection.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "stage/StageMessages.h"

// The message names bound here are how the handlers are reached, so a new destination needs both a
// handler and a line here.
void SceneSelection::reflect(engine::Reflector& r) {
    r.method(msgs::SelectPractice, &SceneSelection::SelectPractice);
    r.method(msgs::SelectScene1, &SceneSelection::SelectScene1);
    r.method(msgs::SelectScene2, &SceneSelection::SelectScene2);
    r.method(msgs::SelectScene3, &SceneSelection::SelectScene3);
    r.method(msgs::SelectScene4, &SceneSelection::SelectScene4);
    r.method(msgs::BackToMain, &SceneSelection::BackToMain);
}

// The one place that sets the colour and length of the fade for all these buttons.
void SceneSelection::go(const char* scene) { engine().scenes().fadeTo(scene, engine::Color::black(), 2.0f); }

void SceneSelection::SelectPractice() { go("rpgpp_lt_scene_1.2"); }
void SceneSelection::SelectScene1() { go("rpgpp_lt_scene_1.0"); }
void SceneSelection::SelectScene2() { go("rpgpp_lt_scene_1.0"); }
void SceneSelection::SelectScene3() { go("rpgpp_lt_scene_1.0"); }
void SceneSelection::SelectScene4() { go("rpgpp_lt_scene_1.0"); }
void SceneSelection::BackToMain() { go("Menu"); }
