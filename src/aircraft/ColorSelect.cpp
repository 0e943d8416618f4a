#include "aircraft/ColorSelect.h"

#include "aircraft/AircraftCatalog.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void ColorSelect::reflect(engine::Reflector& r) {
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
}

void ColorSelect::paintAll(int paint) {
    for (engine::SceneObject* m : {Plane.get(), Plane1.get(), Plane2.get(), Plane3.get(), Plane4.get(),
                                   Plane5.get(), Plane6.get(), Plane7.get(), Plane8.get(), Plane9.get()})
        if (m) aircraft::paintModel(*m, paint);
}

void ColorSelect::start() { paintAll(profile::get(profile::store(engine()), profile::keys::Color)); }
