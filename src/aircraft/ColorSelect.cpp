/*
 * Reads the stored paint number at start and applies it to whichever of the ten model references
 * are set. ColorPicker derives from this class and uses the same paintAll() when the player picks
 * another colour.
 */
#include "aircraft/ColorSelect.h"

#include "aircraft/AircraftCatalog.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void ColorSelect::reflect(engine::Reflector& r) {
    r.field("Plane", Plane).help("Aircraft model 1, repainted with the chosen paint");
    r.field("Plane1", Plane1).help("Aircraft model 2, repainted with the chosen paint");
    r.field("Plane2", Plane2).help("Aircraft model 3, repainted with the chosen paint");
    r.field("Plane3", Plane3).help("Aircraft model 4, repainted with the chosen paint");
    r.field("Plane4", Plane4).help("Aircraft model 5, repainted with the chosen paint");
    r.field("Plane5", Plane5).help("Aircraft model 6, repainted with the chosen paint");
    r.field("Plane6", Plane6).help("Aircraft model 7, repainted with the chosen paint");
    r.field("Plane7", Plane7).help("Aircraft model 8, repainted with the chosen paint");
    r.field("Plane8", Plane8).help("Aircraft model 9, repainted with the chosen paint");
    r.field("Plane9", Plane9).help("Aircraft model 10, repainted with the chosen paint");
    r.field("mat", mat).help("Not used");
}

// Unset references are skipped, so a scene may fill in fewer than ten models. The paint is applied
// but not stored; ColorPicker::choose() does the storing.
void ColorSelect::paintAll(int paint) {
    for (engine::SceneObject* m : {Plane.get(), Plane1.get(), Plane2.get(), Plane3.get(), Plane4.get(),
                                   Plane5.get(), Plane6.get(), Plane7.get(), Plane8.get(), Plane9.get()})
        if (m) aircraft::paintModel(*m, paint);
}

// Runs once, so a paint stored later does not reach these models until something calls paintAll()
// again.
void ColorSelect::start() { paintAll(profile::get(profile::store(engine()), profile::keys::Color)); }
