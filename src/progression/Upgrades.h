#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKey.h"

#include <string_view>

// The upgrade shop: armour, boost and control, each bought with coins or diamonds up to 60 times. One coin
// price and one diamond price serve all three upgrades and rise with every purchase in their currency.
class Upgrades : public engine::Component {
    VOLANTIS_COMPONENT(Upgrades)
public:
    static constexpr int MaxLevel = 60;
    static constexpr int StartPriceCoin = 200;
    static constexpr int StartPriceDiamonds = 50;
    static constexpr int CoinPriceStep = 150;
    static constexpr int DiamondPriceStep = 50;

    engine::Ref<engine::Text> LevelArmor;
    engine::Ref<engine::Text> LevelBoost;
    engine::Ref<engine::Text> LevelControl;
    engine::Ref<engine::Text> PriceCoin1;
    engine::Ref<engine::Text> PriceCoin2;
    engine::Ref<engine::Text> PriceCoin3;
    engine::Ref<engine::Text> PriceDiamonds1;
    engine::Ref<engine::Text> PriceDiamonds2;
    engine::Ref<engine::Text> PriceDiamonds3;
    engine::Ref<engine::SceneObject> Raise1;
    engine::Ref<engine::SceneObject> Raise2;
    engine::Ref<engine::SceneObject> Raise3;
    engine::Ref<engine::SoundSource> UpgradeSound;
    // Shown over an upgrade's buttons once it reached the cap (its buttons then do nothing).
    engine::Ref<engine::SceneObject> MaxArmor;
    engine::Ref<engine::SceneObject> MaxBoost;
    engine::Ref<engine::SceneObject> MaxControl;

    void raiseHPcoin();
    void raiseHPdiamonds();
    void raiseBoostcoin();
    void raiseBoostdiamonds();
    void raiseControlcoin();
    void raiseControldiamonds();

    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;

private:
    struct Purchase {
        profile::IntKey levelKey;
        profile::IntKey bonusKey;
        int step;
        profile::BalanceKey balanceKey;
        profile::IntKey priceKey;
        int priceIncrease;
        engine::Text* priceLabel; // shakes when the balance does not cover the price
    };
    // True when the upgrade was bought.
    bool buy(const Purchase& p);
    void initialisePrices();
};
