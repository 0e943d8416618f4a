/*
 * Delivers ad notifications to registered listeners and runs the built-in ad as a small state
 * machine driven by update. An accepted show only records the placement and announces the start.
 * The next update builds the card and stops game time, and later ones count real seconds down
 * until the ad finishes, is skipped or loses its card. A started ad closes through end, which
 * restores the time scale and clears the state before listeners hear the result. A refused show
 * reports its result at once, with no start notification.
 */
#include "platform/services/Ads.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Serves both as the list show accepts and as the order in which initialize announces readiness.
const char* const Placements[] = {"video", "rewardedVideo", "rewardedVideo2"};

bool known(const std::string& id) {
    return std::any_of(std::begin(Placements), std::end(Placements), [&](const char* p) { return id == p; });
}

SceneObject& widget(Scene& scene, SceneObject& parent, const char* name, UiAnchor anchor, Vector2 position,
                    Vector2 size) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<UiRect>();
    rect.anchor = anchor;
    rect.position = position;
    rect.size = size;
    return o;
}

Text& label(SceneObject& o, std::string text, int fontSize, TextAnchor alignment, Color color) {
    auto& t = o.addComponent<Text>();
    t.setText(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return t;
}

// The card's countdown: a rewarded placement counts down to its reward, the plain "video" to closing.
std::string countdownText(const std::string& placement, float secondsLeft) {
    // Rounds up, so 4.2 seconds left reads 5 and the last fraction of a second reads 1 instead of
    // 0.
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    // Without the parentheses the number would join only the second text, and a rewarded countdown
    // would show no seconds.
    return (placement != "video" ? "Reward in " : "Closes in ") + std::to_string(seconds);
}

} // namespace

void AdProvider::addListener(AdListener* listener) {
    // Null and duplicates are ignored, so a listener hears each notification once. The list does
    // not own its listeners: they must be removed before they are destroyed.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdProvider::removeListener(AdListener* listener) { std::erase(listeners_, listener); }

// Listeners may add or remove listeners while they are told, so each round works on a copy.
void AdProvider::notifyReady(const std::string& id) {
    // A listener added during the round first hears the next notification; one removed during it
    // may still be called, so it must live until the round ends.
    for (AdListener* l : std::vector<AdListener*>(listeners_)) l->onAdsReady(id);
}
void AdProvider::notifyError(const std::string& message) {
    for (AdListener* l : std::vector<AdListener*>(listeners_)) l->onAdsDidError(message);
}
void AdProvider::notifyStart(const std::string& id) {
    for (AdListener* l : std::vector<AdListener*>(listeners_)) l->onAdsDidStart(id);
}
void AdProvider::notifyFinish(const std::string& id, ShowResult result) {
    for (AdListener* l : std::vector<AdListener*>(listeners_)) l->onAdsDidFinish(id, result);
}

void RecordingAdProvider::initialize(const std::string& id, bool test) {
    gameId = id;
    testMode = test;
    ++initialized;
}

void BuiltInAdProvider::initialize(const std::string&, bool) {
    if (initialized_) return;
    // Set before the notifications, so a listener calling initialize from onAdsReady does not
    // start a second round.
    initialized_ = true;
    for (const char* p : Placements) notifyReady(p);
}

void BuiltInAdProvider::show(const std::string& placementId) {
    // Checked first, so with ads off even an unknown placement reports Skipped, not Failed.
    if (!enabled()) {
        notifyFinish(placementId, ShowResult::Skipped);
        return;
    }
    // This also turns away an empty id, which showing() could not tell from no ad at all.
    if (!known(placementId)) {
        notifyError("no placement \"" + placementId + "\"");
        notifyFinish(placementId, ShowResult::Failed);
        return;
    }
    // The second request fails under its own id while the running ad carries on untouched.
    if (showing()) {
        notifyError("an ad is already showing");
        notifyFinish(placementId, ShowResult::Failed);
        return;
    }
    current_ = placementId;
    cardWanted_ = true;
    skipped_ = false;
    left_ = seconds_;
    notifyStart(placementId);
}

void BuiltInAdProvider::skip() {
    // Only raises a flag, so the card is not destroyed from inside its own button's click; the
    // next update that finds the card built ends the ad.
    if (showing()) skipped_ = true;
}

void BuiltInAdProvider::end(ShowResult result) {
    if (SceneObject* c = card_.get()) c->scene().engine().destroy(*c);
    if (pausedEngine_) pausedEngine_->time().setTimeScale(resumeScale_);
    pausedEngine_ = nullptr;
    card_.reset();
    countdown_.reset();
    // The id is copied because current_ is cleared before the report, which lets a listener call
    // show again from onAdsDidFinish.
    const std::string placement = current_;
    current_.clear();
    cardWanted_ = false;
    notifyFinish(placement, result);
}

void BuiltInAdProvider::update(Engine& engine, float unscaledDelta) {
    if (!showing()) return;
    if (cardWanted_) {
        buildCard(engine);
        cardWanted_ = false;
        // Read before the pause overwrites it: a game running at 0.5 returns to 0.5, not to 1.
        // This frame's delta is not deducted, so the countdown starts full.
        resumeScale_ = engine.time().timeScale();
        pausedEngine_ = &engine;
        engine.time().setTimeScale(0.0f);
        return;
    }
    if (skipped_ || !card_) { // skipped, or the scene under the card was left
        end(ShowResult::Skipped);
        return;
    }
    // Real time is needed here, since the card itself holds the game's time scale at 0.
    left_ -= unscaledDelta;
    if (left_ <= 0.0f) {
        end(ShowResult::Finished);
        return;
    }
    if (SceneObject* c = countdown_.get())
        if (Text* t = c->getComponent<Text>()) t->setText(countdownText(current_, left_));
}

void BuiltInAdProvider::buildCard(Engine& engine) {
    AdPromo promo;
    if (promos_.empty()) {
        promo = {"VOLANTIS", "Take to the skies", "Six stages, ten aircraft, one sky to win.", "",
                 promo.accent};
    } else {
        // Takes promos in turn: with three, successive cards use 0, 1, 2, 0. The remainder is
        // taken at each use, so a shorter list set later stays in range.
        promo = promos_[nextPromo_ % promos_.size()];
        ++nextPromo_;
    }
    Scene& scene = engine.activeScene();
    Scene::Batch batch(scene);
    SceneObject& root = scene.createObject("AdCard");
    root.addComponent<Canvas>();
    SceneObject& shade = widget(scene, root, "Shade", UiAnchor::Stretch, {}, {0, 0});
    shade.addComponent<Image>().color = Color(0.02f, 0.03f, 0.06f, 0.94f);
    // Swallows touches so nothing under the card reacts while it shows.
    shade.addComponent<Button>();

    SceneObject& card = widget(scene, root, "Card", UiAnchor::MiddleCenter, {0, 0}, {760, 500});
    card.addComponent<Image>().color = Color(0.09f, 0.12f, 0.2f, 1.0f);
    SceneObject& band = widget(scene, card, "Band", UiAnchor::UpperCenter, {0, 30}, {760, 60});
    band.addComponent<Image>().color = promo.accent;
    label(widget(scene, band, "Headline", UiAnchor::Stretch, {}, {-40, 0}), promo.headline, 30,
          TextAnchor::MiddleCenter, Color(0.05f, 0.05f, 0.08f, 1.0f));
    if (!promo.picture.empty()) {
        SceneObject& pic = widget(scene, card, "Picture", UiAnchor::MiddleCenter, {0, -45}, {320, 200});
        pic.addComponent<Image>().sprite = promo.picture;
    }
    label(widget(scene, card, "Title", UiAnchor::MiddleCenter, {0, 95}, {700, 50}), promo.title, 40,
          TextAnchor::MiddleCenter, Color::white());
    label(widget(scene, card, "Text", UiAnchor::MiddleCenter, {0, 145}, {700, 50}), promo.text, 22,
          TextAnchor::MiddleCenter, Color(0.8f, 0.86f, 0.95f, 1.0f));
    SceneObject& countdown = widget(scene, card, "Countdown", UiAnchor::LowerLeft, {150, -35}, {260, 40});
    label(countdown, "", 22, TextAnchor::MiddleLeft, Color(0.8f, 0.86f, 0.95f, 1.0f));
    SceneObject& ad = widget(scene, card, "AdMark", UiAnchor::UpperLeft, {40, 88}, {60, 24});
    label(ad, "AD", 16, TextAnchor::MiddleLeft, Color(1, 1, 1, 0.6f));

    SceneObject& skipButton = widget(scene, card, "Skip", UiAnchor::LowerRight, {-110, -35}, {170, 52});
    skipButton.addComponent<Image>().color = Color(0.25f, 0.3f, 0.42f, 1.0f);
    auto& button = skipButton.addComponent<Button>();
    // The handler holds a plain pointer to this provider, which must therefore outlive the card.
    button.onClicked = [this] { this->skip(); };
    label(widget(scene, skipButton, "Label", UiAnchor::Stretch, {}, {0, 0}), "SKIP  >>", 22,
          TextAnchor::MiddleCenter, Color::white());

    card_ = &root;
    countdown_ = &countdown;
    // Fills in the first number now, because update returns right after building and the label
    // would otherwise stay blank until the next frame.
    countdown.getComponent<Text>()->setText(countdownText(current_, left_));
}

} // namespace engine
