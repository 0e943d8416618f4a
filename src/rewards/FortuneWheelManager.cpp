/*
 * Runs a prize wheel whose outcome is settled before it turns. TurnWheel draws a sector, fixes the
 * final angle and changes the profile at once; update then moves the wheel frame by frame, and at
 * the end payPrize looks the prize up again to show it. Both lookups give wheelPrize the same
 * remainder of _finalAngle, so the prize shown is the prize paid. _isStarted links the two halves:
 * update moves the wheel only if it finds the flag set.
 */
#include "rewards/FortuneWheelManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RewardMessages.h"

#include <algorithm>
#include <cmath>

namespace keys = profile::keys;

// The cases are negative because the wheel turns to negative angles. The cast drops the fraction
// toward zero, so -30.9 still reads as -30, but -29.5 becomes -29 and falls to the default.
WheelPrize wheelPrize(float restingAngle) {
    switch (static_cast<int>(restingAngle)) {
    case 0: return {1000, keys::Coins, 1500};
    case -30: return {100, keys::Diamonds, 2};
    case -60: return {300, keys::Coins, 1000};
    case -90: return {700, keys::RedDiamonds, 3};
    case -120: return {100, keys::Coins, 750};
    case -150: return {200, keys::Diamonds, 1};
    case -180: return {900, keys::Coins, 500};
    case -210: return {100, keys::RedDiamonds, 2};
    case -240: return {300, keys::Coins, 250};
    case -270: return {500, keys::Diamonds, 3};
    case -300: return {100, keys::Coins, 100};
    case -330: return {200, keys::RedDiamonds, 1};
    default: return {300, keys::RedDiamonds, 1};
    }
}

void FortuneWheelManager::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("_isStarted", _isStarted).help("The wheel is turning");
    r.field("_sectorsAngles", _sectorsAngles).help("Angle of each of the 12 sectors, degrees");
    r.field("_finalAngle", _finalAngle).help("Angle the spin ends at, degrees");
    r.field("_startAngle", _startAngle).help("Angle the spin starts from, degrees");
    r.field("_currentLerpRotationTime", _currentLerpRotationTime).help("Seconds into the spin");
    r.field("TurnButton", TurnButton).help("SPIN, interactable while a spin can be paid");
    r.field("Circle", Circle).help("The wheel turned");
    r.field("CoinsDeltaText", CoinsDeltaText)
        .help("Shows what the last spin won, until the next spin starts");
    r.field("CurrentCoinsText", CurrentCoinsText).help("Shows the red-diamond balance");
    r.field("TurnCost", TurnCost).help("Red diamonds a spin costs");
    r.field("CurrentCoinsAmount", CurrentCoinsAmount).help("Coins counted up by the wheel");
    r.field("PreviousCoinsAmount", PreviousCoinsAmount).help("Coins before the last prize");
    r.field("winSound", winSound).help("Played when a prize is won");
    r.method(msgs::TurnWheel, &FortuneWheelManager::TurnWheel);
}

void FortuneWheelManager::showBalance() {
    if (engine::Text* t = CurrentCoinsText.get())
        t->setText(std::to_string(profile::balance(profile::store(engine()), keys::RedDiamonds)));
}

void FortuneWheelManager::start() {
    PreviousCoinsAmount = CurrentCoinsAmount;
    showBalance();
}

// The angle is kept as given, not wrapped to one turn, and is kept even with no Circle set, so
// wheelAngle follows the spin either way.
void FortuneWheelManager::setWheel(float angle) {
    angle_ = angle;
    if (engine::SceneObject* c = Circle.get())
        c->transform().setLocalRotation(engine::Quaternion::euler(0, 0, angle));
}

void FortuneWheelManager::TurnWheel() {
    engine::PrefStore& store = profile::store(engine());
    // A profile that never held red diamonds counts as holding 100 here, so a first spin goes below zero;
    // that is the wheel's rule as it stands, kept apart from trySpend, which never does.
    if (profile::balance(store, keys::RedDiamonds, 100) < TurnCost) return;
    _currentLerpRotationTime = 0.0f;
    _sectorsAngles.clear();
    for (int i = 1; i <= 12; ++i) _sectorsAngles.push_back(30.0f * static_cast<float>(i));
    const int index = engine().random().rangeInclusive(0, 11);
    _isStarted = true;
    // The 1800 is five whole turns and does not change the remainder by 360. Index 0 gives -(30 +
    // 1800) = -1830, which rests at -30 and pays 2 diamonds; index 11 gives -2160, which rests at
    // 0 and pays 1500 coins.
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(index)] + 1800.0f);
    {
        // The spin is paid and its prize granted at once, together: a quit or a crash while the wheel turns
        // loses neither. The wheel then only shows where it lands.
        engine::PrefStore::Transaction tx(store);
        profile::addBalance(store, keys::RedDiamonds, -TurnCost);
        const WheelPrize prize = wheelPrize(std::fmod(_finalAngle, 360.0f));
        profile::addBalance(store, prize.key, prize.paid);
    }
    // The last prize stays on the panel until the player spins again.
    if (engine::Text* t = CoinsDeltaText.get()) t->object().setActive(false);
    startRoutine(updateCoinsAmount());
}

void FortuneWheelManager::update() {
    engine::PrefStore& store = profile::store(engine());
    // This part runs on idle frames too, so the button follows a balance changed elsewhere.
    if (engine::Button* b = TurnButton.get()) {
        const bool canTurn = !_isStarted && profile::balance(store, keys::RedDiamonds) >= TurnCost;
        b->interactable = canTurn;
        if (auto* image = b->object().getComponent<engine::Image>())
            image->color = engine::Color(1.0f, 1.0f, 1.0f, canTurn ? 1.0f : 0.5f);
    }
    if (!_isStarted) return;
    _currentLerpRotationTime += time().deltaTime();
    // The wheel's rotation reads back in [0, 360), as the engine gives Euler angles.
    float reading = std::fmod(angle_, 360.0f);
    if (reading < 0.0f) reading += 360.0f;
    if (_currentLerpRotationTime > SpinSeconds || reading == _finalAngle) {
        _isStarted = false;
        _currentLerpRotationTime = SpinSeconds;
        // Must come before payPrize, which reads the resting angle from _startAngle. The next spin
        // also starts from it: after -1830 that is -30, the same place on the wheel, so nothing
        // jumps.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        payPrize();
    }
    const float t = _currentLerpRotationTime / SpinSeconds;
    // The curve has no speed at either end, so the wheel starts and stops gently. One second in, t
    // is 0.25 and about a tenth of the way is done; at two seconds it is exactly half.
    const float s = std::clamp(t * t * t * (t * (6.0f * t - 15.0f) + 10.0f), 0.0f, 1.0f);
    // The spin's last frame leaves the wheel exactly on its final angle.
    setWheel(_isStarted ? _startAngle + (_finalAngle - _startAngle) * s : _finalAngle);
}

void FortuneWheelManager::payPrize() {
    const WheelPrize prize = wheelPrize(_startAngle); // in the profile since the spin began
    // The counter takes the shown amount and the text the paid one: resting at 0 adds 1000 to the
    // counter while the text reads +1500 COINS.
    RewardCoins(prize.shown);
    if (engine::Text* t = CoinsDeltaText.get()) {
        // A key that is neither coins nor diamonds reads as red diamonds, so a prize in a new
        // currency needs its own branch here.
        const char* what = prize.key == keys::Coins      ? " COINS"
                           : prize.key == keys::Diamonds ? " DIAMONDS"
                                                         : " RED DIAMONDS";
        std::string text(1, '+');
        text += std::to_string(prize.paid);
        text += what;
        t->setText(std::move(text));
        t->object().setActive(true);
    }
    showBalance();
}

// Raises only the panel's own counter; the profile is not touched.
void FortuneWheelManager::RewardCoins(int awardCoins) {
    CurrentCoinsAmount = profile::plus(CurrentCoinsAmount, awardCoins);
    if (engine::SoundSource* s = winSound.get()) s->play();
    startRoutine(updateCoinsAmount());
}

engine::Routine FortuneWheelManager::updateCoinsAmount() {
    float elapsed = 0.0f;
    // With frames of 0.25 seconds the balance is refreshed twice in this loop and once more after
    // it.
    while (elapsed < 0.5f) {
        co_await engine::EndOfFrame{};
        showBalance();
        elapsed += time().deltaTime();
    }
    PreviousCoinsAmount = CurrentCoinsAmount;
    showBalance();
}
