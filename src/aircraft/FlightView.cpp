#include "aircraft/FlightView.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace VolantisKit {

void FlightView::reflect(engine::Reflector& r) {
    r.field("FollowSpeedMult", FollowSpeedMult);
    r.method("UpdateCamDistance", &FlightView::UpdateCamDistance);
}

void FlightView::UpdateCamDistance() {
    FollowSpeedMult = profile::store(engine()).getFloat(profile::keys::CamDistance);
}

} // namespace VolantisKit
