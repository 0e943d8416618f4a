#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// How a shown ad ended, as the listener hears it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// Receives the ad service's notifications, on the main thread.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdsReady(const std::string& placementId) {}
    virtual void onAdsDidError(const std::string& message) {}
    virtual void onAdsDidStart(const std::string& placementId) {}
    virtual void onAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// An ad service: placements by identifier, a show call and results through the listeners.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    void addListener(AdListener* listener);
    void removeListener(AdListener* listener);
    // The result arrives later through onAdsDidFinish (at once when ads are off or the ad cannot be shown).
    virtual void show(const std::string& placementId) = 0;
    // Main thread, once a frame, with the real frame time.
    virtual void update(Engine& engine, float unscaledDelta) {}

protected:
    void notifyReady(const std::string& placementId);
    void notifyError(const std::string& message);
    void notifyStart(const std::string& placementId);
    void notifyFinish(const std::string& placementId, ShowResult result);

private:
    std::vector<AdListener*> listeners_;
};

// For tests: records every show; the test decides when and how each ends.
class RecordingAdProvider : public AdProvider {
public:
    void initialize(const std::string& gameId, bool testMode) override;
    void show(const std::string& placementId) override { shown.push_back(placementId); }
    void finish(const std::string& placementId, ShowResult result) { notifyFinish(placementId, result); }

    std::string gameId;
    bool testMode = false;
    int initialized = 0;
    std::vector<std::string> shown;
};

// What the built-in ads promote: one of the game's own aircraft or stages.
struct AdPromo {
    std::string headline; // "NEW AIRCRAFT"
    std::string title;    // "Striker"
    std::string text;     // one or two lines
    std::string picture;  // a texture name, may be empty
    Color accent = Color(0.95f, 0.65f, 0.15f, 1.0f);
};

// No ad network is reachable from a desktop build: this provider shows a full-screen card in the game for a
// few seconds, promoting one of the game's own aircraft or stages, with a skip button. Watched to its end it
// reports finished; skipped (or its scene left) it reports skipped. Placements "video" (interstitial),
// "rewardedVideo" and "rewardedVideo2" (rewarded) are known; any other fails with an error notification.
// While the card is up the game is paused (time scale 0), as a phone pauses a game under a full-screen ad;
// the time scale it had comes back before the result is reported. With ads turned off every show reports
// skipped at once and nothing is drawn.
class BuiltInAdProvider : public AdProvider {
public:
    static constexpr float DefaultSeconds = 5.0f;

    void initialize(const std::string& gameId, bool testMode) override;
    void show(const std::string& placementId) override;
    void update(Engine& engine, float unscaledDelta) override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Asked at every show, for a setting the player can change while the game runs.
    void setEnabledCheck(std::function<bool()> check) { enabledCheck_ = std::move(check); }
    bool enabled() const { return enabled_ && (!enabledCheck_ || enabledCheck_()); }
    void setSeconds(float seconds) { seconds_ = seconds > 0.0f ? seconds : DefaultSeconds; }
    void setPromos(std::vector<AdPromo> promos) { promos_ = std::move(promos); }
    bool hasPromos() const { return !promos_.empty(); }

    bool showing() const { return !current_.empty(); }
    // The card on screen (null when none): its "Skip" child holds the button.
    SceneObject* card() const { return card_.get(); }
    // What the skip button does.
    void skip();

private:
    void buildCard(Engine& engine);
    void end(ShowResult result);

    bool enabled_ = true;
    std::function<bool()> enabledCheck_;
    bool initialized_ = false;
    float seconds_ = DefaultSeconds;
    std::vector<AdPromo> promos_;
    std::size_t nextPromo_ = 0;
    std::string current_;     // placement on screen
    bool cardWanted_ = false; // shown, card not built yet
    bool skipped_ = false;
    float left_ = 0.0f;
    float resumeScale_ = 1.0f;
    Engine* pausedEngine_ = nullptr;
    Ref<SceneObject> card_;
    Ref<SceneObject> countdown_;
};

} // namespace engine
