#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string_view>

// The skill panel: nine rocket loadouts, one equipped at a time, sets 1..8 unlocked by buying the regular,
// legendary and epic tiers with coins or diamonds. Each tier price doubles after a purchase in its currency.
class SkillsetSelect : public engine::Component {
    VOLANTIS_COMPONENT(SkillsetSelect)
public:
    engine::Ref<engine::SceneObject> Tick0, Tick1, Tick2, Tick3, Tick4, Tick5, Tick6, Tick7, Tick8;
    engine::Ref<engine::SceneObject> BuyRegular, BuyLegendary, BuyEpic;
    engine::Ref<engine::SceneObject> Locked1, Locked2, Locked3, Locked4, Locked5, Locked6, Locked7, Locked8;
    engine::Ref<engine::Text> priceCregular, priceClegendary, priceCepic;
    engine::Ref<engine::Text> priceDregular, priceDlegendary, priceDepic;
    engine::Ref<engine::Text> Boost, Armor, Attack;
    bool regulardone = false;
    bool epicdone = false;
    bool legendarydone = false;

    void Skill0();
    void Skill1();
    void Skill2();
    void Skill3();
    void Skill4();
    void Skill5();
    void Skill6();
    void Skill7();
    void Skill8();
    void CoinraiseSkillR();
    void DiamondsraiseSkillR();
    void CoinraiseSkillL();
    void DiamondsraiseSkillL();
    void CoinraiseSkillE();
    void DiamondsraiseSkillE();

    // The refresh steps, run every frame in this order.
    void Unlock();
    void Prices();
    void Tick();
    void UnlockImage();

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

private:
    void equip(int set);
    bool buyTier(int tier, bool diamonds);
};
