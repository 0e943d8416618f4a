#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class TypeRegistry;

// Every component type the registry can make, and every record type their fields hold, each with its
// fields in declaration order, types sorted by name:
//     {"components": [{"name": "Canvas", "fields": [{"name": "sortingOrder", "type": "int", "range": null,
//       "default": 0, "help": "...", "state": false}, ...]}, ...], "records": [...]}
// An enum field (or a list of one) also lists its "values". Defaults are written as scene files write
// values; a reference's default is null.
nlohmann::ordered_json schemaJson(const TypeRegistry& registry);

} // namespace engine
