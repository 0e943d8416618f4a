/*
 * Builds a small banner hierarchy once, then polls the engine's profile from update(). The notice
 * has two phases, split by shown_: before it is set, each frame checks whether the profile still
 * saves; after it, frames only count the banner's time down. Nothing resets shown_, so a later
 * failure stays silent.
 */
#include "app/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace app {

SaveNotice& SaveNotice::install(engine::Engine& eng) {
    engine::Scene& scene = eng.activeScene();
    engine::SceneObject& root = scene.createObject("SaveNotice");
    engine::SceneObject& banner = scene.createObject("Banner", &root);
    engine::SceneObject& label = scene.createObject("Label", &banner);
    // Switched off before it gets its components, so the banner is hidden until update() finds a
    // problem.
    banner.setActive(false);
    SaveNotice* notice = nullptr;
    {
        engine::Scene::Batch batch(scene);
        root.addComponent<engine::Canvas>();
        notice = &root.addComponent<SaveNotice>();
        auto& rect = banner.addComponent<engine::UiRect>();
        rect.anchor = engine::UiAnchor::UpperCenter;
        rect.pivot = {0.5f, 0.0f};
        rect.position = {0.0f, 84.0f};
        rect.size = {580.0f, 40.0f};
        banner.addComponent<engine::Image>().color = {0.05f, 0.08f, 0.12f, 0.85f};
        auto& labelRect = label.addComponent<engine::UiRect>();
        labelRect.anchor = engine::UiAnchor::Stretch;
        labelRect.size = {0.0f, 0.0f};
        auto& text = label.addComponent<engine::Text>();
        text.setText(std::string(Message) + " - the profile cannot be written");
        text.fontSize = 18;
        text.color = {1.0f, 0.75f, 0.3f, 1.0f};
        text.alignment = engine::TextAnchor::MiddleCenter;
    }
    notice->banner_ = &banner;
    // The banner and the label hang under the root, so the root is the object to keep.
    eng.scenes().keepAcrossLoads(root);
    return *notice;
}

bool SaveNotice::bannerVisible() const {
    const engine::SceneObject* b = banner_.get();
    return b && b->activeSelf();
}

void SaveNotice::update() {
    if (shown_) {
        // Unscaled time lets the banner run out even while the game is paused with a time scale of
        // 0.
        left_ -= engine().time().unscaledDeltaTime();
        if (left_ <= 0.0f)
            if (engine::SceneObject* b = banner_.get()) b->setActive(false);
        return;
    }
    const engine::PrefStore* prefs = engine().prefs();
    // Without a profile there is nothing to report; shown_ stays false, so the check repeats next
    // frame.
    if (!prefs || prefs->saving()) return;
    shown_ = true;
    left_ = ShowSeconds;
    engine::Log::line(std::string(Message) + ": " + prefs->saveProblem());
    if (engine::SceneObject* b = banner_.get()) b->setActive(true);
}

} // namespace app
