#include "stage/LevelProgress.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/LevelBonus.h"
#include "stage/StageMessages.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace keys = profile::keys;

void LevelProgress::reflect(engine::Reflector& r) {
    r.field("Bar", Bar).help("The player-level bar");
    r.state("targetProgress", targetProgress).help("Value the bar fills up to");
    r.state("Xp", Xp).help("Share of the level the past kills bring");
    r.state("kills", kills).help("Kills of past flights taken into the bar");
    r.field("currentLevel", currentLevel).help("Shows the player level");
    r.field("nextLevel", nextLevel).help("Shows the next player level");
    r.field("attackImg", attackImg).help("Shown when the next level brings attack");
    r.field("boostImg", boostImg).help("Shown when the next level brings boost");
    r.field("armorImg", armorImg).help("Shown when the next level brings armour");
    r.field("ImgParentplus", ImgParentplus).help("Frame of the bonus icons");
    r.field("LevelUpAudio", LevelUpAudio).help("Played on a level-up");
    r.field("starspoof", starspoof).help("Played on a level-up");
    r.method(msgs::IncrementProgress, &LevelProgress::IncrementProgress);
    r.method(msgs::SwitchBonusImg, &LevelProgress::SwitchBonusImg);
}

void LevelProgress::start() {
    engine::PrefStore& prefs = profile::store(engine());
    if (profile::get(prefs, keys::currentlevel) == 0) profile::set(prefs, keys::currentlevel, 1);
    SwitchBonusImg();
    kills = static_cast<float>(profile::get(prefs, keys::XPkill));
    engine::Slider* bar = Bar.get();
    if (bar) {
        bar->setMinValue(0.0f);
        bar->setMaxValue(1.0f);
        bar->setValue(profile::get(prefs, keys::barsave));
    }
    const int level = profile::get(prefs, keys::currentlevel, 1);
    Xp = kills / static_cast<float>(profile::times(level, KillsPerLevel));
    targetProgress = Xp + (bar ? bar->value() : 0.0f);
    showLevel(level);
    if (bar) absorbKills(prefs, bar->value(), level);
}

// The bar's whole result is written before it starts to fill, in one transaction, so leaving the screen at
// any moment (or a crash) loses no kill and grants no level twice: the fill it is heading to, or the next
// level with its bonus and the kills beyond the full bar kept for the next visit.
void LevelProgress::absorbKills(engine::PrefStore& prefs, float fill, int level) {
    const int xpKills = profile::get(prefs, keys::XPkill);
    if (xpKills <= 0) return;
    engine::PrefStore::Transaction tx(prefs);
    if (targetProgress < 1.0f) {
        profile::set(prefs, keys::barsave, targetProgress);
        profile::set(prefs, keys::XPkill, 0);
        return;
    }
    const int perLevel = profile::times(level, KillsPerLevel);
    // The kills the rest of the bar takes (a fill saved as 0.9 is a hair above it as a float: not one more).
    const float rest = (1.0f - fill) * static_cast<float>(perLevel);
    // Clamped before it becomes an int: at the highest levels the rest is past what an int holds.
    const double up = std::ceil(rest - 0.001f);
    const int needed = static_cast<int>(std::clamp(up, 0.0, static_cast<double>(xpKills)));
    profile::set(prefs, keys::currentlevel, profile::plus(level, 1));
    LevelBonus::write(prefs, profile::plus(level, 1));
    profile::set(prefs, keys::XPkill, xpKills - needed);
    profile::set(prefs, keys::barsave, 0.0f);
    levelUpSaved_ = true;
}

void LevelProgress::update() {
    engine::Slider* bar = Bar.get();
    if (!bar) return;
    engine::PrefStore& prefs = profile::store(engine());
    // The bar's own range stops at 1; the level-up below happens on the frame it gets there.
    // The profile already holds the result (absorbKills); the bar only shows it.
    if (bar->value() < targetProgress)
        bar->setValue(bar->value() + engine().time().deltaTime() * FillPerSecond);
    if (bar->value() >= 1.0f) {
        if (levelUpSaved_) {
            levelUpSaved_ = false;
        } else {
            // Filled by IncrementProgress: the level-up is saved now, in one piece.
            engine::PrefStore::Transaction tx(prefs);
            const int next = profile::plus(profile::get(prefs, keys::currentlevel, 1), 1);
            profile::set(prefs, keys::currentlevel, next);
            LevelBonus::write(prefs, next);
            profile::set(prefs, keys::XPkill, 0);
            profile::set(prefs, keys::barsave, 0.0f);
        }
        // The icon of the level just reached.
        const int level = profile::get(prefs, keys::currentlevel, 1);
        SwitchBonusImg(level - 1);
        if (engine::ParticleEffect* stars = starspoof.get()) stars->play();
        if (engine::SoundSource* sound = LevelUpAudio.get()) sound->play();
        bar->setValue(0.0f);
        targetProgress = 0.0f;
        showLevel(level);
    }
}

void LevelProgress::IncrementProgress(float newProgress) {
    // Counts from the bar's present value, not from the previous target.
    targetProgress = (Bar ? Bar->value() : 0.0f) + newProgress;
}

void LevelProgress::SwitchBonusImg() {
    SwitchBonusImg(profile::get(profile::store(engine()), keys::currentlevel));
}

void LevelProgress::SwitchBonusImg(int level) {
    if (level < 1) return;
    engine::SceneObject* icons[] = {armorImg.get(), boostImg.get(), attackImg.get()};
    // Five levels of each kind in turn, twice over; above 30 no more bonuses.
    const int shown = level > 30 ? -1 : ((level - 1) / 5) % 3;
    for (int i = 0; i < 3; ++i)
        if (icons[i]) icons[i]->setActive(i == shown);
    if (engine::SceneObject* frame = ImgParentplus.get()) frame->setActive(shown >= 0);
}

void LevelProgress::showLevel(int level) {
    if (engine::Text* t = currentLevel.get()) t->setText(std::to_string(level));
    if (engine::Text* t = nextLevel.get()) t->setText(std::to_string(profile::plus(level, 1)));
}
