#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "stage/GameUI.h"

#include <string>

namespace training {

// Guided training: short lessons in order, each with a prompt that names the controls in the player's hand
// and done when the player has done what it asks: fly and turn both ways; full throttle and the boost; guns
// on a drone; rockets on a drone; a pick-up. The last one done, `Finish` is shown with the world stopped,
// and its button calls BackToStages(). The first lesson is the profile's "TrainingLesson" (the training
// screen writes it).
class TrainingLessons : public engine::Component {
    VOLANTIS_COMPONENT(TrainingLessons)
public:
    enum Lesson { FlyAndTurn, ThrottleAndBoost, Guns, Rockets, Pickups, Done };
    static constexpr int LessonCount = Done;
    // How far the aircraft turns each way to pass the first lesson (degrees of heading).
    static constexpr float TurnDegrees = 20.0f;
    // How long the boost burns to pass the second (seconds).
    static constexpr float BoostSeconds = 0.5f;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    // The finish panel's button: back to the stage carousel.
    void BackToStages();

    int lesson() const { return lesson_; }
    // The prompt of a lesson for the controls in use now.
    std::string prompt(int lesson) const;

    engine::Ref<engine::SceneObject> Card; // holds Prompt and Step; hidden while a menu screen is up
    engine::Ref<engine::Text> Prompt;
    engine::Ref<engine::Text> Step; // "LESSON 2 OF 5"
    engine::Ref<engine::SceneObject> Finish;
    engine::Ref<engine::SceneObject> Drone;  // template of the lessons' targets
    engine::Ref<engine::SceneObject> Pickup; // template of the last lesson's pick-up
    float TargetDistance = 250.0f;           // how far ahead of the aircraft a target appears

private:
    void begin(int lesson);
    bool passed(float dt);
    void spawnAhead(const engine::SceneObject& original);
    void show();

    int lesson_ = FlyAndTurn;
    float left_ = 0.0f, right_ = 0.0f; // degrees turned each way in this lesson
    float heading_ = 0.0f;
    bool hasHeading_ = false;
    float boosted_ = 0.0f;
    engine::Ref<engine::SceneObject> target_; // the lesson's drone or pick-up
    engine::Ref<VolantisKit::GameUI> menu_;
    bool spawned_ = false;
    std::string shown_;
};

} // namespace training
