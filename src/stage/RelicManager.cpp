/*
 * Records the relics taken in each stage in the profile and shows the tally. At the start the
 * saved flags and count set up the scene and the label; after that, each trigger contact is
 * matched against the relic references and saved. The completion message runs on the shownFor_
 * timer, which ShowText starts, update advances and HideText stops.
 */
#include "stage/RelicManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "stage/StageMessages.h"

#include <string>

namespace keys = profile::keys;

namespace {

std::string counterText(int count) { return "Runes " + std::to_string(count) + " / 5"; }

} // namespace

void RelicManager::reflect(engine::Reflector& r) {
    static constexpr const char* Names[] = {"Relic1", "Relic2", "Relic3", "Relic4", "Relic5"};
    static constexpr const char* Helps[] = {"The stage's relic 1", "The stage's relic 2",
                                            "The stage's relic 3", "The stage's relic 4",
                                            "The stage's relic 5"};
    // Names and Helps are indexed up to Relic.size(), so raising RelicsPerStage needs longer lists
    // here too.
    for (std::size_t i = 0; i < Relic.size(); ++i) r.field(Names[i], Relic[i]).help(Helps[i]);
    r.field("RelicSound", RelicSound).help("Played when a relic is taken");
    r.field("RelicsTextGO", RelicsTextGO).help("Message shown when the set is complete");
    r.field("RelicText", RelicText).help("Shows the relics taken");
    r.field("ShowSeconds", ShowSeconds, {0.0f, 600.0f}).help("Seconds the relic message stays up");
    r.method(msgs::ShowText, &RelicManager::ShowText);
    r.method(msgs::HideText, &RelicManager::HideText);
}

// Returns 0 when the active scene is not in the stage list; the callers then do nothing, so no
// keys are written for a stage 0.
int RelicManager::stageNumber() const {
    const profile::Stage* stage = profile::stageByScene(engine().scenes().activeSceneName());
    return stage ? stage->number : 0;
}

void RelicManager::start() {
    const int S = stageNumber();
    if (S == 0) return;
    engine::PrefStore& prefs = profile::store(engine());
    const int count = profile::get(prefs, keys::relicCount(S));
    if (engine::Text* t = RelicText.get()) {
        // A complete set leaves the counter blank, as it was after the fifth relic.
        if (count == RelicsPerStage)
            t->setText("");
        else if (count < RelicsPerStage)
            t->setText(counterText(count));
    }
    // Relic numbers in the profile run from 1, array slots from 0: relic 3 is in slot 2.
    for (int n = 1; n <= RelicsPerStage; ++n)
        if (profile::get(prefs, keys::relic(S, n)) == 1)
            if (engine::SceneObject* relic = Relic[static_cast<std::size_t>(n - 1)].get())
                relic->setActive(false);
}

void RelicManager::onTriggerEnter(engine::Collider& other) {
    const int S = stageNumber();
    if (S == 0) return;
    engine::PrefStore& prefs = profile::store(engine());
    for (int n = 1; n <= RelicsPerStage; ++n) {
        engine::SceneObject* relic = Relic[static_cast<std::size_t>(n - 1)].get();
        // Matched by object identity, so other triggers the aircraft meets fall through the loop.
        if (!relic || &other.object() != relic) continue;
        // Counted once: a relic already taken (its flag set) is not counted again.
        if (profile::get(prefs, keys::relic(S, n)) == 1) continue;
        engine::PrefStore::Transaction tx(prefs); // the relic, its count and the set's bonus, together
        const int count = profile::plus(profile::get(prefs, keys::relicCount(S)), 1);
        profile::set(prefs, keys::relicCount(S), count);
        profile::set(prefs, keys::relic(S, n), 1);
        if (engine::SoundSource* sound = RelicSound.get()) sound->play();
        if (engine::Text* t = RelicText.get()) t->setText(counterText(count));
        if (count == RelicsPerStage) {
            ShowText();
            if (engine::Text* t = RelicText.get()) t->setText("");
            // Replaces the stored bonus and does not add to it: completing stage 3 writes 50 x 3 =
            // 150.
            profile::set(prefs, keys::RelicsArmor, ArmorPerStage * S);
        }
    }
}

void RelicManager::ShowText() {
    if (engine::SceneObject* message = RelicsTextGO.get()) message->setActive(true);
    // Restarts the time from zero, so a repeated call keeps the message up for the full
    // ShowSeconds again.
    shownFor_ = 0.0f;
}

void RelicManager::HideText() {
    if (engine::SceneObject* message = RelicsTextGO.get()) message->setActive(false);
    shownFor_ = -1.0f;
}

void RelicManager::update() {
    // A negative value means no message is timed; HideText sets -1 to stop the count.
    if (shownFor_ < 0.0f) return;
    shownFor_ += engine().time().deltaTime();
    if (shownFor_ >= ShowSeconds) HideText();
}
