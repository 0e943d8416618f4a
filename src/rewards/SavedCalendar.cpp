/*
 * Turns the daily-reward calendar into one line of profile text and back. Writing joins the parts
 * with three separators, and reading undoes them from the outside in: "~" cuts the five fields,
 * "|" the entries, "," the pieces of an entry. Nothing escapes the separators, so an entry name
 * must hold none of them. Reading fills a local calendar and hands it out only when every part has
 * read, so a caller never gets half of one.
 */
#include "rewards/SavedCalendar.h"

#include "platform/core/WholeNumber.h"

namespace Quillory::Rewards {
namespace {

// Empty pieces are kept, so n separators give n + 1 pieces and an empty text gives one empty
// piece. The views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

bool readBool(std::string_view s, bool& out) {
    auto lower = [](std::string_view v) {
        std::string l(v);
        for (char& c : l)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return l;
    };
    const std::string l = lower(s);
    if (l == "true")
        out = true;
    else if (l == "false")
        out = false;
    else
        return false;
    return true;
}

std::optional<SavedCalendar> failed(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

} // namespace

std::string SavedCalendar::format() const {
    std::string out;
    for (const Entry& e : entries)
        out += e.name + "," + std::to_string(e.amount) + "," + std::to_string(e.state) + "|";
    // Appended piece by piece (the optimiser warns falsely about a temporary joined to a literal).
    out += '~';
    out += std::to_string(nextRewardDay);
    out += '~';
    out += isAvailable ? "True" : "False";
    out += '~';
    out += isClaimed ? "True" : "False";
    out += '~';
    out += std::to_string(theDay);
    return out;
}

std::optional<SavedCalendar> SavedCalendar::parse(std::string_view text, std::string* why) {
    const auto fields = split(text, '~');
    if (fields.size() != 5) return failed(why, std::to_string(fields.size()) + " fields instead of 5");
    SavedCalendar c;
    if (!engine::parseWholeNumber(fields[1], c.nextRewardDay) || c.nextRewardDay < 0 || c.nextRewardDay > 7)
        return failed(why, "the next day does not read");
    if (!readBool(fields[2], c.isAvailable)) return failed(why, "the available flag does not read");
    if (!readBool(fields[3], c.isClaimed)) return failed(why, "the claimed flag does not read");
    if (!engine::parseWholeNumber(fields[4], c.theDay) || c.theDay < 0 || c.theDay > 33)
        return failed(why, "the day does not read");
    const auto pieces = split(fields[0], '|');
    // "A,10,1|B,5,0|" splits into three pieces and the empty third ends the loop; an empty piece
    // before the last is a failed entry. A calendar without entries has an empty first field,
    // which reads as no entries.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The piece after the last "|" is empty.
        if (pieces[i].empty() && i + 1 == pieces.size()) break;
        const auto parts = split(pieces[i], ',');
        Entry e;
        if (parts.size() != 3 || parts[0].empty() || !engine::parseWholeNumber(parts[1], e.amount) ||
            !engine::parseWholeNumber(parts[2], e.state))
            return failed(why, "entry " + std::to_string(i + 1) + " does not read");
        e.name = std::string(parts[0]);
        c.entries.push_back(std::move(e));
    }
    return c;
}

} // namespace Quillory::Rewards
