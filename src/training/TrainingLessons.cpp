/*
 * Runs the training as a sequence of lessons, one at a time. Each update asks passed() whether the
 * current lesson is complete, and begin() then clears the progress and moves to the next. The
 * player's aircraft is looked up again whenever it is needed, so a missing one merely holds the
 * lesson. Targets are placed ahead of the aircraft, and their disappearance is what completes the
 * later lessons. The prompt is rebuilt every frame, but the text widgets change only when its
 * wording does.
 */
#include "training/TrainingLessons.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/BindingsText.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "training/TargetRange.h"
#include "training/TrainingMessages.h"
#include "weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace training {

namespace {

// Null when the scene has no such object or it carries no FlightSystem; callers then do nothing
// for that frame.
VolantisKit::FlightSystem* playerFlight(engine::Scene& scene) {
    engine::SceneObject* plane = scene.find("/Plane1");
    return plane ? plane->getComponent<VolantisKit::FlightSystem>() : nullptr;
}

// Heading in degrees from -180 to 180, measured on the ground plane: facing +z is 0 and facing +x
// is 90. Pitch does not enter into it directly.
float headingOf(const engine::Transform& t) {
    const engine::Vector3 f = t.rotation() * engine::Vector3::forward();
    return std::atan2(f.x, f.z) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

void TrainingLessons::reflect(engine::Reflector& r) {
    r.field("Card", Card).help("The lesson's card, hidden while the pause or death screen is up");
    r.field("Prompt", Prompt).help("Text that tells the player what to do next");
    r.field("Step", Step).help("Text showing which lesson of how many");
    r.field("Finish", Finish).help("Panel shown when the last lesson is done");
    r.field("Drone", Drone).help("Template of the lessons' targets");
    r.field("Pickup", Pickup).help("Template of the last lesson's pick-up");
    r.field("TargetDistance", TargetDistance, {20.0f, 2000.0f})
        .help("How far ahead of the aircraft a target appears");
    r.state("Lesson", lesson_).help("The lesson under way");
    r.state("TurnedLeft", left_).help("The first lesson's left turn is done");
    r.state("TurnedRight", right_).help("The first lesson's right turn is done");
    r.state("Boosted", boosted_).help("The second lesson's boost is done");
    r.method(msgs::BackToStages, &TrainingLessons::BackToStages);
}

void TrainingLessons::start() {
    if (engine::SceneObject* f = Finish.get()) f->setActive(false);
    const int first = profile::get(profile::store(engine()), profile::keys::TrainingLesson);
    // The clamp turns a saved value past the end into the last lesson and a negative one into the
    // first, so training never opens on the finish panel.
    begin(std::clamp(first, 0, LessonCount - 1));
}

// All per-lesson progress is reset here, so a lesson cannot inherit turns, boost time or a target
// from the one before. Clearing target_ only drops the reference and destroys nothing.
void TrainingLessons::begin(int lesson) {
    lesson_ = lesson;
    left_ = right_ = boosted_ = 0.0f;
    hasHeading_ = false;
    spawned_ = false;
    target_ = {};
    if (lesson_ == Done) {
        if (engine::SceneObject* f = Finish.get()) f->setActive(true);
        // The world stands still behind the finish, as behind a bonus card: an aircraft nobody flies any
        // more would otherwise crash, and its death screen would cover the way back.
        engine().time().setTimeScale(0.0f);
    }
    // Emptying the remembered text makes show() write both widgets, including the lesson number,
    // even if the wording were unchanged.
    shown_.clear();
    show();
}

// Each lesson's wording for the keyboard, mouse flight, a gamepad and touch; "{action}" is the binding of the
// device in use (in mouse flight an action with no mouse binding is named by its key).
std::string TrainingLessons::prompt(int lesson) const {
    using W = engine::BindingsText::Wordings;
    switch (lesson) {
    case FlyAndTurn:
        return engine::BindingsText::wording(
            engine(), W{"Turn left with {left}, then right with {right}",
                        "Move the mouse left, then right, to turn both ways",
                        "Push the left stick left, then right, to turn both ways",
                        "Drag on the left half of the screen to turn left, then right"});
    case ThrottleAndBoost:
        return engine::BindingsText::wording(
            engine(), W{"Full throttle with {throttleFull}, then boost with {boost}",
                        "Full throttle with {throttleFull}, then hold {boost} to boost",
                        "Full throttle with {throttleFull}, then boost with {boost}",
                        "Slide along the bottom strip for throttle, then press the boost button"});
    case Guns:
        return engine::BindingsText::wording(
            engine(), W{"Shoot down the drone ahead: fire the guns with {fire}",
                        "Shoot down the drone ahead: aim with the mouse, fire the guns with {fire}",
                        "Shoot down the drone ahead: fire the guns with {fire}",
                        "Shoot down the drone ahead: hold the right half of the screen to fire"});
    case Rockets:
        return engine::BindingsText::wording(
            engine(), W{"Choose rockets ({rockets}), hold the drone in the sights to lock, fire ({fire})",
                        "Choose rockets ({rockets} or {nextWeapon}), hold the drone in the sights to lock, "
                        "fire ({fire})",
                        "Choose rockets ({nextWeapon}), hold the drone in the sights to lock, fire ({fire})",
                        "Press the rocket button, keep the drone in the sights until it locks, and fire"});
    case Pickups: return "Fly into the pick-up ahead: it comes to you once you are near";
    default: return "Training complete! Back to the stages when you are ready";
    }
}

void TrainingLessons::show() {
    const std::string text = prompt(lesson_);
    // Called every frame, so unchanged wording returns before any widget is touched.
    if (text == shown_) return;
    shown_ = text;
    if (engine::Text* t = Prompt.get()) t->setText(text);
    // lesson_ counts from 0 and the display from 1.
    if (engine::Text* t = Step.get())
        t->setText(lesson_ < LessonCount
                       ? "LESSON " + std::to_string(lesson_ + 1) + " OF " + std::to_string(LessonCount)
                       : "TRAINING COMPLETE");
}

// Without an aircraft nothing is created and spawned_ stays false, so a later frame tries again.
void TrainingLessons::spawnAhead(const engine::SceneObject& original) {
    VolantisKit::FlightSystem* flight = playerFlight(scene());
    if (!flight) return;
    const engine::Transform& t = flight->transform();
    // On the nose line, where the guns point.
    const engine::Vector3 at = t.position() + (t.rotation() * engine::Vector3::forward()) * TargetDistance;
    target_ =
        engine::Ref<engine::SceneObject>(&engine().instantiate(original, at, engine::Quaternion::identity()));
    spawned_ = true;
}

// More than a test: it adds to the turn and boost totals and creates or destroys targets. It must
// therefore run once per frame, as update() does.
bool TrainingLessons::passed(float dt) {
    VolantisKit::FlightSystem* flight = playerFlight(scene());
    if (!flight) return false;
    switch (lesson_) {
    case FlyAndTurn: {
        const float h = headingOf(flight->transform());
        // The first frame only records a heading, as there is nothing to compare it with. Left and
        // right totals grow separately and never cancel, so weaving counts towards both.
        if (hasHeading_) {
            float d = h - heading_;
            // Takes the short way round where the heading wraps. From 170 to -170 the difference
            // is -340, which becomes 20 to the right.
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            (d > 0.0f ? right_ : left_) += std::abs(d);
        }
        heading_ = h;
        hasHeading_ = true;
        return left_ >= TurnDegrees && right_ >= TurnDegrees;
    }
    case ThrottleAndBoost:
        // Boost time adds up over separate bursts; letting go does not reset it.
        if (flight->Boosting) boosted_ += dt;
        return boosted_ >= BoostSeconds;
    case Guns:
    case Rockets:
    case Pickups: {
        const engine::SceneObject* original = lesson_ == Pickups ? Pickup.get() : Drone.get();
        // With no template set there is nothing to shoot or collect, so the lesson counts as done
        // and does not block the ones after it.
        if (!original) return true;
        if (!spawned_) spawnAhead(*original);
        if (engine::SceneObject* t = target_.get(); targetStanding(t)) {
            // Flown past: another one ahead, for another try.
            const engine::Transform& plane = flight->transform();
            const engine::Vector3 to = t->transform().position() - plane.position();
            // The dot product is the distance along the nose, negative behind the aircraft. A
            // target 61 units straight behind gives -61 and is replaced on the next update, while
            // one far off to the side remains.
            if (engine::Vector3::dot(to, plane.rotation() * engine::Vector3::forward()) < -60.0f) {
                engine().destroy(*t);
                spawned_ = false;
            }
            return false;
        }
        // Reached only once the target no longer stands, which is enough to complete the guns and
        // pick-up lessons.
        if (lesson_ != Rockets) return true;
        // Rockets: the drone must fall to a weapon other than the guns.
        auto* weapons = flight->object().getComponent<OrdnexWeaponSystem::WeaponController>();
        // Judged by the weapon selected when the drone is found down; 0 is the guns.
        if (weapons && weapons->CurrentWeapon != 0) return true;
        spawned_ = false; // shot down with the guns: another drone, and choose rockets this time
        return false;
    }
    default: return false;
    }
}

void TrainingLessons::update() {
    // The pause and death screens sit where the card is: the card gives way to them.
    if (!menu_) menu_ = engine::Ref<VolantisKit::GameUI>(scene().findFirst<VolantisKit::GameUI>());
    if (engine::SceneObject* card = Card.get()) {
        // A scene without a GameUI counts as playing, so the card stays visible.
        const bool playing = !menu_ || menu_->Mode == VolantisKit::GameUI::Playing;
        if (card->activeSelf() != playing) card->setActive(playing);
    }
    // Once Done is reached passed() is no longer called, so begin() cannot run past the finish.
    if (lesson_ < Done && passed(time().deltaTime())) begin(lesson_ + 1);
    show(); // the controls named follow the device in use
}

void TrainingLessons::BackToStages() {
    // Undoes the freeze from begin(). The time scale belongs to the engine, so leaving it at 0
    // would carry the standstill into the next scene.
    engine().time().setTimeScale(1.0f);
    engine().scenes().fadeTo("Demo 01", engine::Color::black(), 2.0f);
}

} // namespace training
