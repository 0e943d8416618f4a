#pragma once

#include <iosfwd>

namespace app {

struct Options;

// `volantis --schema` prints every registered component type with its fields as JSON (engine::schemaJson);
// `volantis --write-field-reference FILE` rewrites the field reference between FILE's markers from it.
// Returns the exit status: 0 done, 1 the file could not be read, lacks the markers or could not be written.
int runSchemaCommand(const Options& o, std::ostream& out, std::ostream& err);

} // namespace app
