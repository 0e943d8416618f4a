/*
 * Reads the equipped skill set once at start and switches each of the nine models on or off to
 * match, so a change of equipment during the stage does not show.
 */
#include "stage/InGameRocket.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void InGameRocket::reflect(engine::Reflector& r) {
    // Both tables are indexed alongside s, so they must grow with it.
    static constexpr const char* Names[] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
    static constexpr const char* Helps[] = {
        "Rockets of skill set 0, shown when equipped", "Rockets of skill set 1, shown when equipped",
        "Rockets of skill set 2, shown when equipped", "Rockets of skill set 3, shown when equipped",
        "Rockets of skill set 4, shown when equipped", "Rockets of skill set 5, shown when equipped",
        "Rockets of skill set 6, shown when equipped", "Rockets of skill set 7, shown when equipped",
        "Rockets of skill set 8, shown when equipped"};
    for (std::size_t i = 0; i < s.size(); ++i) r.field(Names[i], s[i]).help(Helps[i]);
}

void InGameRocket::start() {
    const int equipped = profile::get(profile::store(engine()), profile::keys::skillset);
    // With 3 equipped, s[3] is switched on and the others off; a value such as -1 or 9 matches no
    // index.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (engine::SceneObject* model = s[i].get()) model->setActive(static_cast<int>(i) == equipped);
}
