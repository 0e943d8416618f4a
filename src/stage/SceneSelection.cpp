#include "stage/SceneSelection.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

void SceneSelection::reflect(engine::Reflector& r) {
    r.method(msgs::SelectPractice, &SceneSelection::SelectPractice);
    r.method(msgs::SelectScene1, &SceneSelection::SelectScene1);
    r.method(msgs::SelectScene2, &SceneSelection::SelectScene2);
    r.method(msgs::SelectScene3, &SceneSelection::SelectScene3);
    r.method(msgs::SelectScene4, &SceneSelection::SelectScene4);
    r.method(msgs::BackToMain, &SceneSelection::BackToMain);
}

void SceneSelection::go(const char* scene) { engine().scenes().fadeTo(scene, engine::Color::black(), 2.0f); }

void SceneSelection::SelectPractice() { go("rpgpp_lt_scene_1.2"); }
// TRAINING 1 .. 4 start the guided flight at lessons 1 .. 4; the choice is stored before the fade, so the
// flight reads it when it loads.
void SceneSelection::lesson(int first) {
    profile::set(profile::store(engine()), profile::keys::TrainingLesson, first);
    go("rpgpp_lt_scene_1.0");
}

void SceneSelection::SelectScene1() { lesson(0); }
void SceneSelection::SelectScene2() { lesson(1); }
void SceneSelection::SelectScene3() { lesson(2); }
void SceneSelection::SelectScene4() { lesson(3); }
void SceneSelection::BackToMain() { go("Menu"); }
