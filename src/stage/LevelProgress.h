#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The player-level panel. It takes the kills of past flights ("XPkill") into its bar, which fills at half a
// bar a second; a full bar raises "currentlevel" by one (whatever is left over is lost) and empties. A level
// takes 40 kills times the level. The icon shows the kind of bonus the next level brings.
class LevelProgress : public engine::Component {
    VOLANTIS_COMPONENT(LevelProgress)
public:
    static constexpr float FillPerSecond = 0.5f;
    static constexpr int KillsPerLevel = 40;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    void IncrementProgress(float newProgress);
    void SwitchBonusImg();

    engine::Ref<engine::Slider> Bar;
    float targetProgress = 0.0f;
    float Xp = 0.0f;
    float kills = 0.0f;
    engine::Ref<engine::Text> currentLevel;
    engine::Ref<engine::Text> nextLevel;
    engine::Ref<engine::SceneObject> attackImg;
    engine::Ref<engine::SceneObject> boostImg;
    engine::Ref<engine::SceneObject> armorImg;
    engine::Ref<engine::SceneObject> ImgParentplus;
    engine::Ref<engine::SoundSource> LevelUpAudio;
    engine::Ref<engine::ParticleEffect> starspoof;

private:
    void showLevel(int level);
    void SwitchBonusImg(int level);
    void absorbKills(engine::PrefStore& prefs, float fill, int level);
    bool levelUpSaved_ = false; // the level-up the bar is filling towards is in the profile already
};
