#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace app {

// data/README.md's field reference: one table per component and record type, made from the schema
// (engine::schemaJson) so that it says what the code declares. It lies between these two lines.
inline constexpr const char* FieldReferenceBegin =
    "<!-- field reference: written by `volantis --write-field-reference data/README.md`; edit the help "
    "lines in the components' reflect(), not here -->";
inline constexpr const char* FieldReferenceEnd = "<!-- end of field reference -->";

std::string fieldReferenceMarkdown(const nlohmann::ordered_json& schema);

// The text between the markers (without them), or nothing when the file lacks either.
std::optional<std::string> fieldReferenceIn(const std::string& readme);
// The file with the text between the markers replaced, or nothing when it lacks either.
std::optional<std::string> withFieldReference(const std::string& readme, const std::string& reference);

} // namespace app
