/*
 * Extracts the datetime string from a JSON answer, unparsed, and reports unusable text as an empty
 * optional.
 */
#include "rewards/MyCustomDateTimeClass.h"

#include <nlohmann/json.hpp>

namespace Quillory::TimeMan {

std::optional<MyCustomDateTimeClass> MyCustomDateTimeClass::fromJson(std::string_view jsonText) {
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    // Malformed text ends here too, because a failed parse yields a discarded value.
    if (!doc.is_object()) return std::nullopt;
    const auto it = doc.find("datetime");
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return MyCustomDateTimeClass{it->get<std::string>()};
}

} // namespace Quillory::TimeMan
