/*
 * Runs an unattended flight as a sequence of states, advanced once per engine frame by
 * afterFrame(). It first waits for an aircraft it can take over, then lets the pilot steer and
 * picks bonus cards until the player's input hands the controls back. The figures for summary()
 * are recorded in either case, until the aircraft is gone or the StageDone scene appears.
 * takenOver_ and handedBack_ are only ever set, so each change happens once per run.
 */
#include "app/Autoplay.h"

#include "aircraft/FlightSystem.h"
#include "aircraft/PlayerController.h"
#include "enemies/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "scenes/StageObjects.h"
#include "stage/GameManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

#include <sstream>

namespace app {

using VolantisKit::FlightSystem;

namespace {

constexpr const char* StageDoneScene = "StageDone";

// The kept component while it is on an active object, else the scene's first one (kept from now on).
template <class T>
T* kept(engine::Ref<T>& ref, const engine::Scene& scene) {
    T* found = ref.get();
    if (!found || !found->object().activeInHierarchy()) {
        found = scene.findFirst<T>();
        // Stored even when nothing was found, so the next call simply searches again.
        ref = found;
    }
    return found;
}

} // namespace

void Autoplay::afterFrame(engine::Engine& engine) {
    if (finished()) return;
    engine::Scene& scene = engine.activeScene();
    // An empty stage_ means no aircraft was taken over yet, so a StageDone scene seen before that
    // does not count as a completed flight.
    if (scene.name() == StageDoneScene && !stage_.empty()) {
        completed_ = true;
        // finished() asks for two of these frames: the first call here counts 1, the second 2, and
        // after that the check at the top returns.
        ++framesInStageDone_;
        return;
    }
    engine::SceneObject* plane = scene.find(paths::PlayerAircraft);
    if (!takenOver_) takeOver(engine, plane);
    // Taking over fails while there is no aircraft with a FlightSystem; it is tried again next
    // frame and nothing is recorded until then.
    if (!takenOver_) return;
    // Tested before the pilot's turn, so the pilot no longer steers in the very frame the input
    // arrives.
    if (handBackOnInput_ && !handedBack_) {
        const engine::Input& input = engine::Input::of(engine);
        if (input.touchCount() > 0 || input.escapeDown() || !input.buttonEvents().empty())
            handBack(engine, plane);
    }
    if (flying()) {
        chooseBonus(engine);
        if (plane) pilot_.fly(engine, *plane);
    }
    record(engine, plane);
}

void Autoplay::takeOver(engine::Engine& engine, engine::SceneObject* plane) {
    engine::Scene& scene = engine.activeScene();
    FlightSystem* flight = plane ? plane->getComponent<FlightSystem>() : nullptr;
    if (!flight) return;
    stage_ = scene.name();
    startedAt_ = engine.time().time();
    mode_ = profile::get(profile::store(engine), profile::keys::GameMode);
    // The player's controller is switched off so that its own update does not steer against the
    // pilot.
    if (auto* controls = plane->getComponent<VolantisKit::PlayerController>()) controls->setEnabled(false);
    // 0 leaves the aircraft's own turn: the pilot then turns no harder than the player may.
    if (PilotRotationSpeed > 0.0f) flight->RotationSpeed = PilotRotationSpeed;
    takenOver_ = true;
    engine::Log::line("Autoplay: the game's pilot flies " + plane->path());
}

void Autoplay::handBack(engine::Engine& engine, engine::SceneObject* plane) {
    // Set even without an aircraft, because this flag is what makes flying() false.
    handedBack_ = true;
    if (!plane) return;
    if (auto* flight = plane->getComponent<FlightSystem>()) {
        // The pilot sets both flags each frame it flies, so they have to be cleared here. mainRot
        // takes the present rotation, so it matches the attitude at the moment of the handover.
        flight->AutoPilot = false;
        flight->FollowTarget = false;
        flight->mainRot = flight->transform().rotation();
    }
    if (auto* controls = plane->getComponent<VolantisKit::PlayerController>()) controls->setEnabled(true);
    engine::Log::line("Autoplay: controls handed back to the player");
}

void Autoplay::chooseBonus(engine::Engine& engine) {
    engine::Scene& scene = engine.activeScene();
    const engine::SceneObject* screen = scene.find(paths::BonusScreen);
    if (!screen) return;
    // The first card on show, as a player would tap it.
    for (int i = 1; i <= 7; ++i) {
        engine::SceneObject* panel = scene.find(paths::bonusCard(i));
        engine::Button* button = panel ? panel->getComponentInChildren<engine::Button>() : nullptr;
        if (!button) continue;
        engine::Log::line("Autoplay: takes bonus " + panel->name());
        button->click();
        // One click per frame at most; if the screen is still there, the next frame looks again
        // from card 1.
        return;
    }
}

void Autoplay::record(engine::Engine& engine, const engine::SceneObject* plane) {
    engine::Scene& scene = engine.activeScene();
    // In a scene of another name the figures stay as the stage left them.
    if (scene.name() != stage_) return;
    // A stage loaded anew can have the same name but be another Scene object, so the kept
    // components are dropped by address.
    if (&scene != scene_) {
        scene_ = &scene;
        manager_ = nullptr;
        spawner_ = nullptr;
    }
    if (const auto* manager = kept(manager_, scene)) {
        kills_ = manager->Killed;
        score_ = manager->Score;
        coins_ = manager->Coins;
        level_ = manager->CurrentLvl;
    }
    if (const engine::SceneObject* portal = scene.find(paths::Portal); portal && portal->activeInHierarchy())
        portalShown_ = true;
    if (const auto* spawner = kept(spawner_, scene)) {
        waves_ = static_cast<int>(spawner->waves.size());
        wavesCleared_ = spawner->wavesCleared();
    }
    const FlightSystem* flight = plane ? plane->getComponent<FlightSystem>() : nullptr;
    // A missing aircraft, or one marked for destruction, counts as lost and makes finished() true.
    // Returning here leaves seconds_ at the last frame the aircraft was still there.
    if (!flight || plane->pendingDestroy()) {
        playerHP_ = 0;
        playerDead_ = true;
        return;
    }
    playerHP_ = flight->HP;
    seconds_ = engine.time().time() - startedAt_;
}

// Before a takeover the stage prints as "-". The game time loses its fraction: 612.9 prints as
// 612.
std::string Autoplay::summary() const {
    std::ostringstream s;
    s << "autoplay: stage " << (stage_.empty() ? "-" : stage_) << ", mode "
      << (mode_ == 1   ? "story"
          : mode_ == 0 ? "deathmatch"
                       : "unknown")
      << ", waves cleared " << wavesCleared_ << "/" << waves_ << ", kills " << kills_ << ", score " << score_
      << ", coins " << coins_ << ", player hp " << playerHP_ << ", completed " << (completed_ ? "yes" : "no")
      << ", level " << level_ << ", portal shown " << (portalShown_ ? "yes" : "no") << ", game time "
      << static_cast<long long>(seconds_) << " s";
    return s.str();
}

} // namespace app
