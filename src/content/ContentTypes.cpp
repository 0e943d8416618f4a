/*
 * Makes the terrain generator and the scenery known to the engine's type registry.
 */
#include "content/ContentTypes.h"

#include "content/Scenery.h"
#include "content/TerrainGenerator.h"
#include "platform/reflect/TypeRegistry.h"

namespace content {

void registerContentTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<TerrainGenerator>();
    r.add<Scenery>();
}

} // namespace content
