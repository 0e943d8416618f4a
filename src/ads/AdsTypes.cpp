/*
 * Adds the ad component types to the type registry and registers the promotion pictures.
 */
#include "ads/AdsTypes.h"

#include "ads/AdPromos.h"
#include "ads/AdService.h"
#include "ads/CloseCoin.h"
#include "platform/reflect/TypeRegistry.h"

void registerAdsTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<AdService>();
    r.add<CloseCoin>();
    registerAdPromoTextures();
}
