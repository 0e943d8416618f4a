/*
 * At start, gives a click sound to each button in the scene that has no click handler yet; buttons
 * added later are not covered.
 */
#include "stage/ButtonSounds.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Button.h"

void ButtonSounds::reflect(engine::Reflector& r) {
    r.field("Source", Source).help("Plays the click");
    r.field("Clip", Clip).help("Clip played on every button click under this object");
}

void ButtonSounds::start() {
    for (engine::Button* b : scene().findAll<engine::Button>(true)) {
        if (b->onClicked) continue; // code already listens to it
        // The handler holds its own copies, so changing Source or Clip later does not affect
        // buttons already wired.
        b->onClicked = [source = Source, clip = Clip] {
            if (engine::SoundSource* s = source.get()) s->playOneShot(clip);
        };
    }
}
