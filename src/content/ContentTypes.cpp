#include "content/ContentTypes.h"

#include "content/TerrainGenerator.h"
#include "platform/reflect/TypeRegistry.h"

namespace content {

void registerContentTypes() { engine::TypeRegistry::instance().add<TerrainGenerator>(); }

} // namespace content
