#include "stage/Mainmeu.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace VolantisKit {

namespace keys = profile::keys;

void Mainmeu::reflect(engine::Reflector& r) {
    r.field("skin", skin).help("Not used");
    r.field("Logo", Logo).help("Not used");
    r.field("Highscore", Highscore).help("Shows the red diamonds");
    r.field("Kills", Kills).help("Shows the skin stars");
    r.field("Coins", Coins).help("Shows the coins");
    r.field("Diamonds", Diamonds).help("Shows the diamonds");
    r.method("loadScene", &Mainmeu::loadScene);
}

void Mainmeu::start() {
    if (profile::store(engine()).getInt(keys::isPlaying) == 1)
        engine::AudioSystem::of(engine()).setListenerVolume(1.0f);
}

void Mainmeu::update() {
    const engine::PrefStore& s = profile::store(engine());
    const std::pair<engine::Text*, std::string_view> labels[] = {
        {Highscore.get(), keys::RedDiamonds},
        {Kills.get(), keys::Skinstars},
        {Coins.get(), keys::Coins},
        {Diamonds.get(), keys::Diamonds},
    };
    for (const auto& [label, key] : labels)
        if (label) label->setText(std::to_string(s.getInt(key)));
}

void Mainmeu::loadScene() { engine().scenes().load("Demo 01"); }

} // namespace VolantisKit
