#pragma once

#include "platform/reflect/FieldType.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

class Object;

// The JSON form of one reflected value, shared by the loader and the dump so that what is dumped loads back.
// Used inside platform/data only.
namespace fieldvalues {

// A value that does not fit its field: the field label ("FlightSystem.Waves[2].Count") and why.
struct ValueError {
    std::string field;
    std::string message;
};

// Turns a reference string (a "/" path or a template name) into its target for a Ref field of that type;
// on failure returns null and says why in `error`.
using RefLookup = std::function<Object*(const std::string& text, const FieldType& type, std::string& error)>;
// The JSON form of a reference target (never null here).
using RefWriter = std::function<nlohmann::json(Object& target)>;

// Writes `value` into the field at `data`; throws ValueError. `label` names the field in messages.
void read(const nlohmann::json& value, void* data, const FieldType& type, const std::string& label,
          const RefLookup& lookup);
nlohmann::json write(const void* data, const FieldType& type, const RefWriter& writeRef);

// The referenced component type of a Ref field ("FlightSystem" of "Ref<FlightSystem>").
std::string refTargetName(const FieldType& type);
// Throws ValueError when a number in `value` (the value itself, or each number of an array, nested ones
// included) lies outside the range.
void checkRange(const nlohmann::json& value, const FieldRange& range, const std::string& label);
// A JSON value shortened for messages.
std::string brief(const nlohmann::json& value);
// "comment" and "_comment" keys holding strings are notes for people, skipped everywhere.
bool isComment(const std::string& key, const nlohmann::json& value);

} // namespace fieldvalues
} // namespace engine
