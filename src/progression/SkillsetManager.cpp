/*
 * Switches the nine rocket models to match the equipped set, which it reads from the profile at
 * start and again on each update. No copy of the set is kept, so a change made by SkillsetSelect
 * shows without any message between the two.
 */
#include "progression/SkillsetManager.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/ShowOnly.h"

void SkillsetManager::reflect(engine::Reflector& r) {
    r.field("s0", s0).help("Rockets of skill set 0, shown when it is equipped");
    r.field("s1", s1).help("Rockets of skill set 1, shown when it is equipped");
    r.field("s2", s2).help("Rockets of skill set 2, shown when it is equipped");
    r.field("s3", s3).help("Rockets of skill set 3, shown when it is equipped");
    r.field("s4", s4).help("Rockets of skill set 4, shown when it is equipped");
    r.field("s5", s5).help("Rockets of skill set 5, shown when it is equipped");
    r.field("s6", s6).help("Rockets of skill set 6, shown when it is equipped");
    r.field("s7", s7).help("Rockets of skill set 7, shown when it is equipped");
    r.field("s8", s8).help("Rockets of skill set 8, shown when it is equipped");
}

void SkillsetManager::show() {
    const int set = profile::get(profile::store(engine()), profile::keys::skillset);
    // The position in the list is the set number: with 3 stored, only s3 shows. A number outside 0
    // to 8 hides all nine.
    progression::showOnly(
        {s0.get(), s1.get(), s2.get(), s3.get(), s4.get(), s5.get(), s6.get(), s7.get(), s8.get()}, set);
}

void SkillsetManager::start() { show(); }
// Equipping happens on the same screen, so the display follows it.
void SkillsetManager::update() { show(); }
