/*
 * Converts reflected fields to and from JSON, guided by a FieldType that tells what the untyped
 * data pointer holds. read and write each switch on the kind and call themselves for list elements
 * and record fields, so a change to one kind's JSON form has to be made in both. A plain value is
 * checked before it is stored, and a mismatch leaves as a ValueError whose label grows with the
 * depth: Waves, Waves[2], Waves[2].Count. References pass through callbacks, so nothing here needs
 * to know about scenes or templates.
 */
#include "platform/data/FieldValues.h"

#include "platform/core/FloatText.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Reflector.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace engine::fieldvalues {

using nlohmann::json;

namespace {

// ValueError does not derive from std::exception, so callers have to catch it by its own type; the
// scene loader does so and adds the file and object path.
[[noreturn]] void fail(const std::string& label, const std::string& expected, const json& got) {
    throw ValueError{label, expected + ", got " + brief(got)};
}

float readFloat(const json& v, const std::string& label, const char* expected) {
    if (!v.is_number()) fail(label, expected, v);
    const double d = v.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined
    // behaviour. 1e39 is refused here, although it is a valid double.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        fail(label, "expected a number in float range", v);
    return static_cast<float>(d);
}

// Exactly n numbers in an array.
template <std::size_t N>
std::array<float, N> readFloats(const json& v, const std::string& label, const char* expected) {
    if (!v.is_array() || v.size() != N) fail(label, expected, v);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        // Fails with the whole array in the message; readFloat alone would quote just the one bad
        // element.
        if (!v[i].is_number()) fail(label, expected, v);
        out[i] = readFloat(v[i], label, expected);
    }
    return out;
}

int readInt(const json& v, const std::string& label) {
    constexpr const char* expected = "expected an integer";
    // The unsigned case has to come first: the library's is_number_integer is also true for
    // unsigned values, and reading one above the int64 range as signed would turn it negative and
    // report or accept the wrong number.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(label, "integer out of range", v);
        return static_cast<int>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(label, "integer out of range", v);
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // 3.0 is an integral number; 1.5 is not.
        const double d = v.get<double>();
        // The finite test is needed because infinity equals its own floor and would pass as
        // integral.
        if (!std::isfinite(d) || d != std::floor(d)) fail(label, expected, v);
        // Both int limits are exact as doubles, so the comparison has no rounding at the edges:
        // 2147483647.0 passes and 2147483648.0 does not.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            fail(label, "integer out of range", v);
        return static_cast<int>(d);
    }
    fail(label, expected, v);
}

// Returns -1 for anything but a hex digit, which readColor tests before it combines two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text gives channels of 0 to 1 by construction, while array numbers are stored as they are, with
// only the float range checked. Alpha is 1 when the value has just three channels.
Color readColor(const json& v, const std::string& label) {
    constexpr const char* expected = "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(label, expected, v);
        float channel[4] = {0, 0, 0, 1};
        // Seven characters give three rounds and nine give four, so the index stays inside
        // channel. "#FF8000" becomes 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at
        // 1.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = hexDigit(s[1 + i * 2]);
            const int lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) fail(label, expected, v);
            channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channel[0], channel[1], channel[2], channel[3]};
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(label, expected, v);
    float channel[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(label, expected, v);
        channel[i] = readFloat(v[i], label, expected);
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

std::string enumChoices(const FieldType& type) {
    std::string names;
    for (int i = 0; i < type.enumCount; ++i) names += (i ? ", " : "") + std::string(type.enumNames[i]);
    return names;
}

void readEnum(const json& v, void* data, const FieldType& type, const std::string& label) {
    const std::string range = "0.." + std::to_string(type.enumCount - 1);
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        for (int i = 0; i < type.enumCount; ++i)
            if (s == type.enumNames[i]) return type.setEnum(data, i);
        throw ValueError{label, brief(v) + " is not one of " + enumChoices(type)};
    }
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned, so a huge index cannot wrap to a negative or
        // small one; the signed branch has to rule out negatives itself.
        const bool inRange = v.is_number_unsigned()
                                 ? v.get<std::uint64_t>() < static_cast<std::uint64_t>(type.enumCount)
                                 : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < type.enumCount;
        if (!inRange) throw ValueError{label, "index " + brief(v) + " is outside " + range};
        return type.setEnum(data, static_cast<int>(v.get<std::int64_t>()));
    }
    fail(label, "expected one of " + enumChoices(type) + " or an index " + range, v);
}

// Floats print as the shortest decimal that reads back as the same float (0.1, not 0.100000001490116).
json floatJson(float f) {
    if (!std::isfinite(f)) return f; // JSON has no such number; nlohmann writes null
    // JSON numbers are held as doubles, and widening 0.1f directly would print its extra digits.
    // Going through the short text gives the double nearest to 0.1, which prints as 0.1.
    return std::strtod(shortestFloatText(f).c_str(), nullptr);
}

} // namespace

std::string brief(const json& value) {
    // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the error
    // this text is meant to describe.
    std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr std::size_t limit = 60;
    // 57 bytes and three dots make exactly the limit of 60.
    if (s.size() > limit) s = s.substr(0, limit - 3) + "...";
    return s;
}

namespace {

// Whole numbers as integers (2147483647, 1000000000), others short (0.25, 1e+300).
std::string shortNumber(double d) {
    char text[32];
    // Below 1e15 the %.0f form needs at most 15 digits and a sign, which fits the buffer; %g would
    // shorten 2147483647 to 2.14748e+09.
    if (std::fabs(d) < 1e15 && d == std::floor(d))
        std::snprintf(text, sizeof text, "%.0f", d);
    else
        std::snprintf(text, sizeof text, "%g", d);
    return text;
}

} // namespace

// Both ends of the range are allowed. The label is that of the whole field, without an element
// index, and objects inside an array are not entered.
void checkRange(const json& value, const FieldRange& range, const std::string& label) {
    // Arrays nest only as deep as the loader allows, so this walk is short.
    std::vector<const json*> todo{&value};
    while (!todo.empty()) {
        // Taking from the back visits the last element first: for [1, 200, 300] and a range of 0
        // to 100 the message names 300.
        const json* v = todo.back();
        todo.pop_back();
        if (v->is_array()) {
            for (const json& e : *v) todo.push_back(&e);
            continue;
        }
        if (!v->is_number()) continue; // the kind is checked when the value is read
        const double d = v->get<double>();
        // Written as a negated test so that NaN, for which each comparison is false, is refused
        // too.
        if (!(d >= range.min && d <= range.max))
            throw ValueError{label, shortNumber(d) + " is outside " + shortNumber(range.min) + " to " +
                                        shortNumber(range.max)};
    }
}

bool isComment(const std::string& key, const json& value) {
    return (key == "comment" || key == "_comment") && value.is_string();
}

// Cuts between the first '<' and the last '>', so nested brackets stay in the result. A name
// without such a pair is returned whole.
std::string refTargetName(const FieldType& type) {
    const auto open = type.name.find('<');
    const auto close = type.name.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) return type.name;
    return type.name.substr(open + 1, close - open - 1);
}

// The caller must pass a `data` pointer to an object of exactly the type that `type` describes,
// since the casts are unchecked. A failure inside a list or record leaves the parts read before it
// already changed.
void read(const json& v, void* d, const FieldType& type, const std::string& label, const RefLookup& lookup) {
    switch (type.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) fail(label, "expected true or false", v);
        *static_cast<bool*>(d) = v.get<bool>();
        break;
    case FieldKind::Int: *static_cast<int*>(d) = readInt(v, label); break;
    case FieldKind::Float: *static_cast<float*>(d) = readFloat(v, label, "expected a number"); break;
    case FieldKind::String:
        if (!v.is_string()) fail(label, "expected a string", v);
        *static_cast<std::string*>(d) = v.get<std::string>();
        break;
    case FieldKind::Vector2: {
        const auto a = readFloats<2>(v, label, "expected [x, y]");
        *static_cast<Vector2*>(d) = Vector2(a[0], a[1]);
        break;
    }
    case FieldKind::Vector3: {
        const auto a = readFloats<3>(v, label, "expected [x, y, z]");
        *static_cast<Vector3*>(d) = Vector3(a[0], a[1], a[2]);
        break;
    }
    case FieldKind::Quaternion: {
        // The array holds angles, not the four quaternion components; write gives back eulerAngles
        // in the same order.
        const auto a = readFloats<3>(v, label, "expected [pitch, yaw, roll] in degrees");
        *static_cast<Quaternion*>(d) = Quaternion::euler(a[0], a[1], a[2]);
        break;
    }
    case FieldKind::Color: *static_cast<Color*>(d) = readColor(v, label); break;
    case FieldKind::Rect: {
        const auto a = readFloats<4>(v, label, "expected [x, y, width, height]");
        *static_cast<Rect*>(d) = Rect(a[0], a[1], a[2], a[3]);
        break;
    }
    case FieldKind::Enum: readEnum(v, d, type, label); break;
    case FieldKind::Ref: {
        // null clears the reference without asking lookup, so plain values can be read with an
        // empty lookup function.
        if (v.is_null()) {
            type.setRef(d, nullptr);
            break;
        }
        if (!v.is_string()) fail(label, "expected a \"/\" path, a template name or null", v);
        std::string error;
        Object* target = lookup(v.get<std::string>(), type, error);
        if (!target) throw ValueError{label, error};
        // lookup may return an object of another type, so the target is tested before setRef
        // stores it; a type without an accepts function skips the test.
        if (type.accepts && !type.accepts(target))
            throw ValueError{label, brief(v) + " is not a " + refTargetName(type)};
        type.setRef(d, target);
        break;
    }
    case FieldKind::List: {
        if (!v.is_array()) fail(label, "expected an array", v);
        // Sized before the loop, so the element addresses from at() are not moved by later growth
        // while elements are being read.
        type.resize(d, v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            read(v[i], type.at(d, i), *type.element, label + "[" + std::to_string(i) + "]", lookup);
        break;
    }
    // Fields the JSON does not name keep their present value, while an unknown key is an error, so
    // a misspelt field is not silently dropped.
    case FieldKind::Record: {
        if (!v.is_object()) fail(label, "expected an object (" + type.name + ")", v);
        const FieldTable& fields = type.recordFields();
        for (const auto& [key, value] : v.items()) {
            if (isComment(key, value)) continue;
            const FieldInfo* field = findField(fields, key);
            if (!field) throw ValueError{label + "." + key, "no such field in " + type.name};
            // Runs before editField, so a number out of range leaves the field untouched.
            if (field->range) checkRange(value, *field->range, label + "." + key);
            // The init-captures give the structured bindings ordinary names, as C++17 does not
            // allow a lambda to capture the bindings themselves.
            editField(*field, d, [&, &item = value, &name = key](void* data) {
                read(item, data, *field->type, label + "." + name, lookup);
            });
        }
        break;
    }
    }
}

// Values are written without range or type checks.
json write(const void* d, const FieldType& type, const RefWriter& writeRef) {
    switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(d);
    case FieldKind::Int: return *static_cast<const int*>(d);
    case FieldKind::Float: return floatJson(*static_cast<const float*>(d));
    case FieldKind::String: return *static_cast<const std::string*>(d);
    case FieldKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(d);
        return json::array({floatJson(v.x), floatJson(v.y)});
    }
    case FieldKind::Vector3: {
        const auto& v = *static_cast<const Vector3*>(d);
        return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)});
    }
    case FieldKind::Quaternion: {
        const Vector3 e = static_cast<const Quaternion*>(d)->eulerAngles();
        return json::array({floatJson(e.x), floatJson(e.y), floatJson(e.z)});
    }
    // Alpha is written even when it is 1, so the four-number form is the one that comes out,
    // whatever form was read.
    case FieldKind::Color: {
        const auto& c = *static_cast<const Color*>(d);
        return json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
    }
    case FieldKind::Rect: {
        const auto& r = *static_cast<const Rect*>(d);
        return json::array({floatJson(r.x), floatJson(r.y), floatJson(r.width), floatJson(r.height)});
    }
    case FieldKind::Enum: {
        const int i = type.getEnum(d);
        // A value outside the name table has no name to print, so its number is written instead.
        if (i >= 0 && i < type.enumCount) return type.enumNames[i];
        return i;
    }
    case FieldKind::Ref: {
        Object* target = type.getRef(d);
        return target ? writeRef(*target) : json(nullptr);
    }
    case FieldKind::List: {
        json out = json::array();
        const std::size_t n = type.size(d);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(write(type.at(const_cast<void*>(d), i), *type.element, writeRef));
        return out;
    }
    case FieldKind::Record: {
        json out = json::object();
        // Goes through viewField, the reading counterpart of the editField call in read, and
        // writes each field of the record, those at their default value included.
        for (const FieldInfo& f : type.recordFields())
            viewField(f, d, [&](const void* data) { out[f.name] = write(data, *f.type, writeRef); });
        return out;
    }
    }
    // Reached only for a kind that has no case above, which comes out as null.
    return nullptr;
}

} // namespace engine::fieldvalues
