#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "profile/ProfileKey.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class SoundSource;
class Text;
} // namespace engine

// What a resting angle of the wheel pays: the amount the panel's counter shows and the key and amount the
// profile receives.
struct WheelPrize {
    int shown;
    profile::BalanceKey key;
    int paid;
};
// The prize of a resting angle (truncated to whole degrees): 0, -30, ..., -330, anything else the
// consolation.
WheelPrize wheelPrize(float restingAngle);

// The fortune wheel: a spin costs red diamonds, turns the wheel five whole turns plus a drawn sector in four
// seconds with an ease-in-out curve, and pays the prize of the sector it stops on. The prize is written to
// the profile when the spin starts; the panel shows it ("+1500 COINS") once the wheel rests, until the next
// spin.
class FortuneWheelManager : public engine::Component {
    VOLANTIS_COMPONENT(FortuneWheelManager)
public:
    static constexpr float SpinSeconds = 4.0f;

    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    engine::Ref<engine::Button> TurnButton;
    engine::Ref<engine::SceneObject> Circle;
    engine::Ref<engine::Text> CoinsDeltaText;
    engine::Ref<engine::Text> CurrentCoinsText;
    int TurnCost = 1;
    int CurrentCoinsAmount = 1000;
    int PreviousCoinsAmount = 0;
    engine::Ref<engine::SoundSource> winSound;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

    void TurnWheel();
    void RewardCoins(int awardCoins);

    // The wheel's rotation about z as last set.
    float wheelAngle() const { return angle_; }

private:
    void setWheel(float angle);
    void payPrize();
    void showBalance();
    engine::Routine updateCoinsAmount();

    float angle_ = 0.0f;
};
