#include "stage/LevelBonus.h"

#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void LevelBonus::start() {
    engine::PrefStore& prefs = profile::store(engine());
    write(prefs, prefs.getInt(profile::keys::currentlevel));
}

void LevelBonus::write(engine::PrefStore& prefs, int L) {
    namespace keys = profile::keys;
    if (L >= 2 && L <= 6) prefs.setInt(keys::Larmor, 10 * L - 10);
    if (L >= 7 && L <= 11) prefs.setInt(keys::Lboost, 2 * L - 12);
    if (L >= 12 && L <= 16) prefs.setInt(keys::Lattack, L - 11);
    if (L >= 17 && L <= 21) prefs.setInt(keys::Larmor, 10 * L - 110);
    if (L >= 22 && L <= 26) prefs.setInt(keys::Lboost, 10 * L - 160);
    if (L >= 27 && L <= 31) prefs.setInt(keys::Lattack, L - 21);
}
