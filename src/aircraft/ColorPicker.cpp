/*
 * Turns six button messages into a paint number from 0 to 5, which choose() stores, applies to the
 * models and marks with a frame. The number links three things that must agree: the order of the
 * frames, the argument of each change method and the paint list in the aircraft catalogue.
 */
#include "aircraft/ColorPicker.h"

#include "aircraft/AircraftCatalog.h"
#include "aircraft/AircraftMessages.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void ColorPicker::reflect(engine::Reflector& r) {
    // Keeps the inherited model references among the reflected fields; without it paintAll() would
    // have no reflected models to work on.
    ColorSelect::reflect(r);
    r.field("Wframe", Wframe).help("Frame marking the white paint as chosen");
    r.field("Blueframe", Blueframe).help("Frame marking the blue paint as chosen");
    r.field("Blackframe", Blackframe).help("Frame marking the black paint as chosen");
    r.field("Yframe", Yframe).help("Frame marking the yellow paint as chosen");
    r.field("Gframe", Gframe).help("Frame marking the green paint as chosen");
    r.field("Rframe", Rframe).help("Frame marking the red paint as chosen");
    r.method(msgs::changeWhite, &ColorPicker::changeWhite);
    r.method(msgs::changeBlue, &ColorPicker::changeBlue);
    r.method(msgs::changeBlack, &ColorPicker::changeBlack);
    r.method(msgs::changeYellow, &ColorPicker::changeYellow);
    r.method(msgs::changeGreen, &ColorPicker::changeGreen);
    r.method(msgs::changeRed, &ColorPicker::changeRed);
}

// The array order is the paint order, so frame 3 is Yframe, matching changeYellow. A number
// outside the list switches off all the frames that are set.
void ColorPicker::showFrame(int paint) {
    engine::SceneObject* frames[aircraft::PaintCount] = {Wframe.get(), Blueframe.get(), Blackframe.get(),
                                                         Yframe.get(), Gframe.get(),    Rframe.get()};
    for (int k = 0; k < aircraft::PaintCount; ++k)
        if (frames[k]) frames[k]->setActive(k == paint);
}

// Replaces the base start() and so paints the models itself, using one read of the store for both
// paint and frame.
void ColorPicker::start() {
    const int c = profile::get(profile::store(engine()), profile::keys::Color);
    paintAll(c);
    showFrame(c);
}

void ColorPicker::choose(int paint) {
    profile::set(profile::store(engine()), profile::keys::Color, paint);
    paintAll(paint);
    showFrame(paint);
}

void ColorPicker::changeWhite() { choose(0); }
void ColorPicker::changeBlue() { choose(1); }
void ColorPicker::changeBlack() { choose(2); }
void ColorPicker::changeYellow() { choose(3); }
void ColorPicker::changeGreen() { choose(4); }
void ColorPicker::changeRed() { choose(5); }
