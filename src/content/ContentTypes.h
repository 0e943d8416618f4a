#pragma once

namespace content {

// Registers the procedural-content components with the type registry.
void registerContentTypes();

} // namespace content
