#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quillory::TimeMan {

// The one member of the world-time service's JSON answer that the game reads.
struct MyCustomDateTimeClass {
    std::string datetime;

    // Null when the text is not a JSON object with a string member "datetime"; other members are ignored.
    static std::optional<MyCustomDateTimeClass> fromJson(std::string_view jsonText);
};

} // namespace Quillory::TimeMan
