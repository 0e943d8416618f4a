/*
 * Builds one schema from the registered types, then prints it as JSON, rewrites the field
 * reference in an existing file from it, or both, as the options ask.
 */
#include "app/SchemaCommand.h"

#include "app/CommandLine.h"
#include "app/FieldReference.h"
#include "app/Game.h"
#include "platform/data/Schema.h"
#include "platform/reflect/TypeRegistry.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace app {

int runSchemaCommand(const Options& o, std::ostream& out, std::ostream& err) {
    registerAllTypes();
    const nlohmann::ordered_json schema = engine::schemaJson(engine::TypeRegistry::instance());
    if (o.schema) out << schema.dump(2) << '\n';
    if (o.fieldReferenceFile.empty()) return 0;

    const std::string& file = o.fieldReferenceFile;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open marks `in`; an empty file marks only `text`, so it goes on to the marker
    // search.
    if (!in) {
        err << "volantis: " << file << ": cannot be read\n";
        return 1;
    }
    const auto updated = withFieldReference(text.str(), fieldReferenceMarkdown(schema));
    if (!updated) {
        err << "volantis: " << file << ": no field reference markers (" << FieldReferenceBegin << " ... "
            << FieldReferenceEnd << ")\n";
        return 1;
    }
    // Opening truncates the file, so it waits until the new text is complete in memory.
    std::ofstream write(file, std::ios::binary | std::ios::trunc);
    write << *updated;
    // Closing flushes what is still buffered, so the check below sees a failure there too.
    write.close();
    if (!write) {
        err << "volantis: " << file << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace app
