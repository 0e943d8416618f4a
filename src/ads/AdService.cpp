/*
 * Connects scene messages to the ad provider and grants rewards when an ad ends. On start the
 * component registers as a listener, initializes the provider and clears the DoubleC flag. The
 * message handlers then ask for a placement by name, and onAdsDidFinish compares the reported name
 * to decide on a reward. The listening_ flag makes sure the registration is undone once, by
 * onDestroy or else by the destructor.
 */
#include "ads/AdService.h"

#include "ads/AdMessages.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/GameManager.h"
#include "stage/VolantisGame.h"

// Tests the looked-up services for null, so the removal is simply left out when they cannot be
// found.
AdService::~AdService() {
    // The scene may go without onDestroy reaching every component (engine shutdown).
    if (listening_)
        if (auto* services = object().scene().engine().findSystem<engine::Services>())
            services->ads().removeListener(this);
}

void AdService::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("GooglePlay_ID", GooglePlay_ID).help("The game's identifier with the ad network");
    r.field("testMode", testMode).help("Ask the ad network for test ads");
    r.method(msgs::DisplayInterstitial, &AdService::DisplayInterstitial);
    r.method(msgs::DisplayRewarded, &AdService::DisplayRewarded);
    r.method(msgs::DisplayRewardedx2c, &AdService::DisplayRewardedx2c);
}

void AdService::start() {
    engine::AdProvider& ads = engine::Services::of(engine()).ads();
    ads.addListener(this);
    listening_ = true;
    ads.initialize(GooglePlay_ID, testMode);
    profile::set(profile::store(engine()), profile::keys::DoubleC, 0);
}

void AdService::onDestroy() {
    if (!listening_) return;
    engine::Services::of(engine()).ads().removeListener(this);
    listening_ = false;
}

void AdService::show(const char* placement) { engine::Services::of(engine()).ads().show(placement); }

void AdService::DisplayInterstitial() {
    // The draw has six possible values, 0 to 5, so about one call in six shows an ad.
    if (engine().random().rangeInclusive(0, 5) == 0) show("video");
}

void AdService::DisplayRewarded() { show("rewardedVideo"); }

void AdService::DisplayRewardedx2c() { show("rewardedVideo2"); }

void AdService::onAdsDidFinish(const std::string& placementId, engine::ShowResult result) {
    // Failed and skipped ads earn nothing but still go on to the time scale reset at the end.
    if (result != engine::ShowResult::Failed && result != engine::ShowResult::Skipped &&
        result != engine::ShowResult::Finished)
        return;
    if (result == engine::ShowResult::Finished && placementId == "rewardedVideo") {
        engine::PrefStore& store = profile::store(engine());
        if (engine().scenes().activeSceneName() == "Menu") {
            profile::addBalance(store, profile::keys::RedDiamonds, 1);
        } else {
            // The flag is 0 only until the first reward in a stage, so a second finished ad does
            // not double the coins again.
            if (profile::get(store, profile::keys::DoubleC) == 0)
                if (VolantisKit::GameManager* gm = VolantisKit::VolantisGame::gameManager.get())
                    gm->doubleCoins();
            profile::set(store, profile::keys::DoubleC, 1);
        }
    }
    engine().time().setTimeScale(1.0f);
}
