#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

// Every button of the scene (shown or not) clicks when pressed: the menus' feedback sound.
class ButtonSounds : public engine::Component {
    VOLANTIS_COMPONENT(ButtonSounds)
public:
    engine::Ref<engine::SoundSource> Source;
    std::string Clip = "click";

    void reflect(engine::Reflector& r) override;
    void start() override;
};
