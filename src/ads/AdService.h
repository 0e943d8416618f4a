#pragma once

#include "platform/core/Component.h"
#include "platform/services/Ads.h"

#include <string>

// Shows ads through the platform's ad service and grants the rewards of finished rewarded ads: in the menu
// one red diamond, in a stage the flight's coins a second time (once per start of the component). Every
// ending of an ad sets the time scale back to 1.
class AdService : public engine::Component, public engine::AdListener {
    VOLANTIS_COMPONENT(AdService)
public:
    std::string GooglePlay_ID = "5017335";
    bool testMode = false;

    ~AdService() override;
    void reflect(engine::Reflector& r) override;
    void start() override;
    void onDestroy() override;

    void DisplayInterstitial();
    void DisplayRewarded();
    void DisplayRewardedx2c();

    void onAdsReady(const std::string& placementId) override {}
    void onAdsDidError(const std::string& message) override {}
    void onAdsDidStart(const std::string& placementId) override {}
    void onAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

private:
    void show(const char* placement);
    bool listening_ = false;
};
