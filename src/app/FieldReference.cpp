#include "app/FieldReference.h"

#include <cmath>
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
    if (v.is_number_float() && std::isfinite(v.get<double>()) && std::trunc(v.get<double>()) == v.get<double>() &&
        std::fabs(v.get<double>()) < 1e15)
        return static_cast<long long>(v.get<double>());
    if (!v.is_structured()) return v;
    json out = v;
    for (auto& element : out) element = plain(element);
    return out;
}

std::string number(const json& v) { return plain(v).dump(); }

std::string typeCell(const json& field) {
    std::string text = field["type"].get<std::string>();
    if (field.contains("values")) {
        std::string values;
        for (const json& v : field["values"]) values += (values.empty() ? "" : ", ") + v.get<std::string>();
        text += " (" + values + ")";
    }
    if (!field["range"].is_null())
        text += ", " + number(field["range"]["min"]) + " to " + number(field["range"]["max"]);
    return cell(text);
}

void writeTable(std::ostringstream& out, const json& type) {
    out << "\n### " << type["name"].get<std::string>() << "\n\n";
    if (type["fields"].empty()) {
        out << "No fields.\n";
        return;
    }
    out << "| Field | Type | Default | Help |\n|---|---|---|---|\n";
    for (const json& f : type["fields"]) {
        out << "| `" << f["name"].get<std::string>() << '`' << (f["state"].get<bool>() ? " (state)" : "")
            << " | " << typeCell(f) << " | `" << cell(plain(f["default"]).dump()) << "` | "
            << cell(f["help"].get<std::string>()) << " |\n";
    }
}

} // namespace

std::string fieldReferenceMarkdown(const json& schema) {
    std::ostringstream out;
    out << "\n## Components\n";
    for (const json& type : schema["components"]) writeTable(out, type);
    out << "\n## Records\n\nValues of record fields, as objects (see Values above).\n";
    for (const json& type : schema["records"]) writeTable(out, type);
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
    const std::size_t e = readme.find(FieldReferenceEnd, b + begin.size());
    if (e == std::string::npos) return std::nullopt;
    return Span{b + begin.size(), e};
}

} // namespace

std::optional<std::string> fieldReferenceIn(const std::string& readme) {
    const auto span = spanIn(readme);
    if (!span) return std::nullopt;
    return readme.substr(span->from, span->to - span->from);
}

std::optional<std::string> withFieldReference(const std::string& readme, const std::string& reference) {
    const auto span = spanIn(readme);
    if (!span) return std::nullopt;
    return readme.substr(0, span->from) + reference + readme.substr(span->to);
}

} // namespace app
