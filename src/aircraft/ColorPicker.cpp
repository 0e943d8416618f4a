#include "aircraft/ColorPicker.h"

#include "aircraft/AircraftCatalog.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void ColorPicker::reflect(engine::Reflector& r) {
    r.field("Plane", Plane);
    r.field("Plane1", Plane1);
    r.field("Plane2", Plane2);
    r.field("Plane3", Plane3);
    r.field("Plane4", Plane4);
    r.field("Plane5", Plane5);
    r.field("Plane6", Plane6);
    r.field("Plane7", Plane7);
    r.field("Plane8", Plane8);
    r.field("Plane9", Plane9);
    r.field("mat", mat);
    r.field("Wframe", Wframe);
    r.field("Blueframe", Blueframe);
    r.field("Blackframe", Blackframe);
    r.field("Yframe", Yframe);
    r.field("Gframe", Gframe);
    r.field("Rframe", Rframe);
    r.method("changeWhite", &ColorPicker::changeWhite);
    r.method("changeBlue", &ColorPicker::changeBlue);
    r.method("changeBlack", &ColorPicker::changeBlack);
    r.method("changeYellow", &ColorPicker::changeYellow);
    r.method("changeGreen", &ColorPicker::changeGreen);
    r.method("changeRed", &ColorPicker::changeRed);
}

void ColorPicker::paintAll(int paint) {
    for (engine::SceneObject* m : {Plane.get(), Plane1.get(), Plane2.get(), Plane3.get(), Plane4.get(),
                                   Plane5.get(), Plane6.get(), Plane7.get(), Plane8.get(), Plane9.get()})
        if (m) aircraft::paintModel(*m, paint);
}

void ColorPicker::showFrame(int paint) {
    engine::SceneObject* frames[aircraft::PaintCount] = {Wframe.get(), Blueframe.get(), Blackframe.get(),
                                                         Yframe.get(), Gframe.get(),    Rframe.get()};
    for (int k = 0; k < aircraft::PaintCount; ++k)
        if (frames[k]) frames[k]->setActive(k == paint);
}

void ColorPicker::start() {
    const int c = profile::store(engine()).getInt(profile::keys::Color);
    paintAll(c);
    showFrame(c);
}

void ColorPicker::choose(int paint) {
    profile::store(engine()).setInt(profile::keys::Color, paint);
    paintAll(paint);
    showFrame(paint);
}

void ColorPicker::changeWhite() { choose(0); }
void ColorPicker::changeBlue() { choose(1); }
void ColorPicker::changeBlack() { choose(2); }
void ColorPicker::changeYellow() { choose(3); }
void ColorPicker::changeGreen() { choose(4); }
void ColorPicker::changeRed() { choose(5); }
