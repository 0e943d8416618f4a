/*
 * Shows four balances from the profile on the main menu and sets the sound going for a player who
 * has it on. The balances are read from the store again on every frame, so a purchase or reward
 * shows up without anything having to notify this component.
 */
#include "stage/Mainmeu.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

namespace VolantisKit {

namespace keys = profile::keys;

void Mainmeu::reflect(engine::Reflector& r) {
    r.field("skin", skin).help("Not used");
    r.field("Logo", Logo).help("Not used");
    r.field("Highscore", Highscore).help("Shows the red diamonds");
    r.field("Kills", Kills).help("Shows the skin stars");
    r.field("Coins", Coins).help("Shows the coins");
    r.field("Diamonds", Diamonds).help("Shows the diamonds");
    r.method(msgs::loadScene, &Mainmeu::loadScene);
}

void Mainmeu::start() {
    // Volume is only ever raised here: with isPlaying at any value other than 1, the listener
    // keeps the volume it already had.
    if (profile::get(profile::store(engine()), keys::isPlaying) == 1)
        engine::AudioSystem::of(engine()).setListenerVolume(1.0f);
}

void Mainmeu::update() {
    const engine::PrefStore& s = profile::store(engine());
    const std::pair<engine::Text*, profile::BalanceKey> labels[] = {
        {Highscore.get(), keys::RedDiamonds},
        {Kills.get(), keys::Skinstars},
        {Coins.get(), keys::Coins},
        {Diamonds.get(), keys::Diamonds},
    };
    // A label left unset in the scene is skipped and the others still update.
    for (const auto& [label, key] : labels)
        if (label) label->setText(std::to_string(profile::balance(s, key)));
}

void Mainmeu::loadScene() { engine().scenes().load("Demo 01"); }

} // namespace VolantisKit
