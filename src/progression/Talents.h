#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKey.h"

#include <array>
#include <string_view>
#include <variant>
#include <vector>

// The talent panel: a draw bought with coins or diamonds runs a one-second lottery over the seven talent
// tiles, and the talent it lands on gains a level and its permanent bonus.
class Talents : public engine::Component {
    VOLANTIS_COMPONENT(Talents)
public:
    static constexpr int Count = 7;
    static constexpr int StartPriceCoin = 2000;
    static constexpr int StartPriceDiamonds = 250;
    static constexpr float StepSeconds = 0.2f;

    // One talent: its level key, its bonus key and what a level adds to the bonus.
    struct Talent {
        std::string_view name;
        profile::IntKey levelKey;
        std::variant<profile::IntKey, profile::FloatKey> bonusKey;
        float perLevel;
    };
    static const std::array<Talent, Count>& table();

    std::vector<engine::Ref<engine::SceneObject>> Pick;
    std::vector<engine::Ref<engine::SceneObject>> Lock;
    std::vector<engine::Ref<engine::SceneObject>> Name;
    std::vector<engine::Ref<engine::Text>> Level;
    std::vector<int> lv = std::vector<int>(Count, 0);
    engine::Ref<engine::Text> PriceCoin;
    engine::Ref<engine::Text> PriceDiamonds;
    engine::Ref<engine::Button> ButtonCoins;
    engine::Ref<engine::Button> ButtonDiamonds;
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::SceneObject> Talentss;

    void BuyCoins();
    void BuyDiamonds();
    void CloseTalents();
    void Unlock();
    void GetLevelUp();

    // A paid draw whose result is not granted yet.
    bool drawing() const { return drawing_; }

    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;
    // A draw cut short (the panel hidden, the scene left) is granted at once: a paid draw always lands.
    void onDisable() override;
    void onDestroy() override;

private:
    bool buy(profile::BalanceKey balanceKey, profile::IntKey priceKey, int priceStep);
    engine::Routine draw();
    int drawIndex();
    void showPick(int i, bool shown);
    void setButtons(bool interactable);
    void finishDraw();
    void showPrices();

    bool drawing_ = false;
    int shown_ = -1;  // the tile highlighted by the lottery now
    int winner_ = -1; // -1 until the third draw
};
