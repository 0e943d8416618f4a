/*
 * Renders the component schema as Markdown tables, and finds or replaces the text between two
 * marker lines in a readme. The two halves meet only in the caller, which can pass the rendered
 * text on to be spliced in. Everything works on strings and JSON values in memory; reading and
 * writing files is left to the caller. Record defaults are gathered before any table is written,
 * because a field in any table may have a record as its type.
 */
#include "app/FieldReference.h"

#include <cmath>
#include <map>
#include <sstream>

namespace app {
namespace {

using json = nlohmann::ordered_json;

// A table cell: `|` would end it.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// Whole numbers as scene files write them: 2, not 2.0.
json plain(const json& v) {
    // The 1e15 bound keeps the cast within long long and exact. 250.0 becomes 250, while 0.5 stays
    // as it is.
    if (v.is_number_float() && std::isfinite(v.get<double>()) &&
        std::trunc(v.get<double>()) == v.get<double>() && std::fabs(v.get<double>()) < 1e15)
        return static_cast<long long>(v.get<double>());
    if (!v.is_structured()) return v;
    json out = v;
    for (auto& element : out) element = plain(element);
    return out;
}

std::string number(const json& v) { return plain(v).dump(); }

// A value on one line as scene files write it: [0, 250, 0], {"Count": 3}.
std::string inline_(const json& v) {
    // Written by hand because dump() gives either no spaces, [0,250,0], or one element per line
    // when indented.
    if (v.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + inline_(v[i]);
        return out + "]";
    }
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            // Dumping the key as JSON adds its quotes and escapes.
            out += (first ? "" : ", ") + json(key).dump() + ": " + inline_(value);
            first = false;
        }
        return out + "}";
    }
    return number(v);
}

// Each record type's own defaults, field by field, so that a record field holding just those can say so.
using RecordDefaults = std::map<std::string, json>;

RecordDefaults recordDefaults(const json& schema) {
    RecordDefaults out;
    for (const json& record : schema["records"]) {
        json values = json::object();
        for (const json& f : record["fields"]) values[f["name"].get<std::string>()] = f["default"];
        out[record["name"].get<std::string>()] = values;
    }
    return out;
}

std::string defaultCell(const json& field, const RecordDefaults& records) {
    // Plain types are not in the map, so they go straight to the literal value below. A record
    // value that differs from its type's defaults is also written out in full.
    const auto record = records.find(field["type"].get<std::string>());
    // Compared without key order: a record value is written with its keys sorted.
    if (record != records.end() && nlohmann::json(record->second) == nlohmann::json(field["default"]))
        return "the defaults of " + record->first;
    return "`" + cell(inline_(field["default"])) + "`";
}

std::string typeCell(const json& field) {
    std::string text = "`" + field["type"].get<std::string>() + "`";
    if (field.contains("values")) {
        std::string values;
        for (const json& v : field["values"]) values += (values.empty() ? "" : ", ") + v.get<std::string>();
        text += " (" + values + ")";
    }
    // `range` has to be present in each field, null when there is none, since indexing a const
    // object by a missing key is undefined; `values` may be absent. A range of 0.0 to 1.0 reads "0
    // to 1".
    if (!field["range"].is_null())
        text += ", " + number(field["range"]["min"]) + " to " + number(field["range"]["max"]);
    return cell(text);
}

void writeTable(std::ostringstream& out, const json& type, const RecordDefaults& records) {
    out << "\n### " << type["name"].get<std::string>() << "\n\n";
    if (type["fields"].empty()) {
        out << "No fields.\n";
        return;
    }
    out << "| Field | Type | Default | Help |\n|---|---|---|---|\n";
    for (const json& f : type["fields"]) {
        out << "| `" << f["name"].get<std::string>() << '`' << (f["state"].get<bool>() ? " (state)" : "")
            << " | " << typeCell(f) << " | " << defaultCell(f, records) << " | "
            << cell(f["help"].get<std::string>()) << " |\n";
    }
}

} // namespace

std::string fieldReferenceMarkdown(const json& schema) {
    const RecordDefaults records = recordDefaults(schema);
    std::ostringstream out;
    // The leading newline ends the begin marker's line, and the last one written below puts the
    // end marker on a line of its own.
    out << "\n## Components\n";
    for (const json& type : schema["components"]) writeTable(out, type, records);
    out << "\n## Records\n\nThe values of record fields, written as objects (see Values above).\n";
    for (const json& type : schema["records"]) writeTable(out, type, records);
    out << '\n';
    return out.str();
}

namespace {

struct Span {
    std::size_t from; // just after the begin marker
    std::size_t to;   // at the end marker
};

std::optional<Span> spanIn(const std::string& readme) {
    const std::string begin = FieldReferenceBegin;
    const std::size_t b = readme.find(begin);
    if (b == std::string::npos) return std::nullopt;
    // The search starts after the begin marker, so an end marker standing earlier in the text is
    // not matched.
    const std::size_t e = readme.find(FieldReferenceEnd, b + begin.size());
    if (e == std::string::npos) return std::nullopt;
    return Span{b + begin.size(), e};
}

} // namespace

std::optional<std::string> fieldReferenceIn(const std::string& readme) {
    const auto span = spanIn(readme);
    if (!span) return std::nullopt;
    // Adjacent markers give an empty string, which is different from nothing.
    return readme.substr(span->from, span->to - span->from);
}

std::optional<std::string> withFieldReference(const std::string& readme, const std::string& reference) {
    const auto span = spanIn(readme);
    if (!span) return std::nullopt;
    // Both markers are kept, the end one as the start of the last piece, so the next call can find
    // them again.
    return readme.substr(0, span->from) + reference + readme.substr(span->to);
}

} // namespace app
