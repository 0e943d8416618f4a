/*
 * Turns the saved player level into bonus values when the scene starts. The ranges do not overlap,
 * so one run writes at most one key: level 3 sets armour to 20, level 17 to 60.
 */
#include "stage/LevelBonus.h"

#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void LevelBonus::start() {
    namespace keys = profile::keys;
    engine::PrefStore& prefs = profile::store(engine());
    const int L = profile::get(prefs, keys::currentlevel);
    if (L >= 2 && L <= 6) profile::set(prefs, keys::Larmor, 10 * L - 10);
    if (L >= 7 && L <= 11) profile::set(prefs, keys::Lboost, 2 * L - 12);
    if (L >= 12 && L <= 16) profile::set(prefs, keys::Lattack, L - 11);
    if (L >= 17 && L <= 21) profile::set(prefs, keys::Larmor, 10 * L - 110);
    if (L >= 22 && L <= 26) profile::set(prefs, keys::Lboost, 10 * L - 160);
    if (L >= 27 && L <= 31) profile::set(prefs, keys::Lattack, L - 21);
}
