/*
 * Exposes the floor flag to reflection; the class itself never acts on it.
 */
#include "enemies/BattleCenter.h"

#include "platform/reflect/Reflector.h"

namespace VolantisKit {

void BattleCenter::reflect(engine::Reflector& r) {
    r.field("FixedFloor", FixedFloor).help("Pilots never steer below this object's height");
}

} // namespace VolantisKit
