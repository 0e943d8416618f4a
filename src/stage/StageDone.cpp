/*
 * Adds the reward to the saved balances when the component starts, and fades to the menu on
 * request.
 */
#include "stage/StageDone.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

void StageDone::reflect(engine::Reflector& r) { r.method(msgs::ReturToMain, &StageDone::ReturToMain); }

void StageDone::start() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::addBalance(prefs, profile::keys::Diamonds, RewardDiamonds);
    profile::addBalance(prefs, profile::keys::Coins, RewardCoins);
}

void StageDone::ReturToMain() {
    // A press while a fade is already running is ignored, so repeated presses do not request
    // another one.
    if (!engine().scenes().fading()) engine().scenes().fadeTo("Menu", engine::Color::black(), 2.0f);
}
