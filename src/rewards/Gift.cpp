/*
 * Opens waiting gifts in a fixed order, tracked by one count in the profile. Both Open methods go
 * through open, which acts only if the count is exactly the one its caller names: with 2 waiting,
 * Open2 has to bring the count to 1 before Open1 does anything. Each opening shows the panel with
 * one drawn prize, and OK clears it away.
 */
#include "rewards/Gift.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RandomPrize.h"
#include "rewards/RewardMessages.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* p = o.get()) p->setActive(active);
}

} // namespace

void Gift::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("GiftButton", GiftButton).help("Shown while gifts wait");
    r.field("RDimage", RDimage).help("Shown when the gift is 2 red diamonds");
    r.field("CoinImage", CoinImage).help("Shown when the gift is 1000 coins");
    r.field("HammerImage", HammerImage).help("Shown when the gift is a skin star");
    r.field("RewardPanel", RewardPanel).help("The prize pop-up");
    r.field("GiftNumbers", GiftNumbers).help("Shows how many gifts wait");
    r.field("LevelReached", LevelReached).help("Shows which gift it is (the stage 4 or stage 8 reward)");
    r.method(msgs::Open1, &Gift::Open1);
    r.method(msgs::Open2, &Gift::Open2);
    r.method(msgs::OK, &Gift::OK);
}

void Gift::start() {
    const int pending = profile::get(profile::store(engine()), profile::keys::Gift);
    if (engine::Text* t = GiftNumbers.get()) t->setText(std::to_string(pending));
    // Only shows the button; a count of zero leaves it as the scene has it.
    if (pending > 0) setActive(GiftButton, true);
}

void Gift::open(int pending, const char* title) {
    engine::PrefStore& store = profile::store(engine());
    if (profile::get(store, profile::keys::Gift) != pending) return;
    setActive(RewardPanel, true);
    if (engine::Text* t = LevelReached.get()) t->setText(title);
    // Each picture must stand beside the prize it depicts, since the draw uses the picture and the
    // amount of one entry.
    grantRandomPrize(engine(), {{{CoinImage.get(), profile::keys::Coins, 1000},
                                 {RDimage.get(), profile::keys::RedDiamonds, 2},
                                 {HammerImage.get(), profile::keys::Skinstars, 1}}});
    profile::add(store, profile::keys::Gift, -1);
    if (engine::Text* t = GiftNumbers.get())
        t->setText(std::to_string(profile::get(store, profile::keys::Gift)));
}

void Gift::Open1() {
    open(1, "Reach Stage 4 Reward");
    // The count is read again because open may have done nothing: with 2 waiting it stays 2 and
    // the button stays too.
    if (profile::get(profile::store(engine()), profile::keys::Gift) == 0) setActive(GiftButton, false);
}

void Gift::Open2() { open(2, "Reach Stage 8 Reward"); }

void Gift::OK() {
    // All three are hidden because the drawn one is not remembered.
    setActive(RDimage, false);
    setActive(CoinImage, false);
    setActive(HammerImage, false);
    setActive(RewardPanel, false);
}
