/*
 * Carries out one profile command given as words: the first word and the number of words pick the
 * branch, and a call that fits none ends in the usage line. Reading commands walk the store's
 * entries and print to `out`. Changing commands check their arguments before they touch the store,
 * then go through one shared step that flushes and turns the result into the exit status.
 */
#include "app/PrefsCommand.h"

#include "platform/core/WholeNumber.h"
#include "platform/prefs/PrefStore.h"

#include <climits>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

namespace app {
namespace {

const char* kindName(engine::PrefStore::Kind k) {
    switch (k) {
    case engine::PrefStore::Kind::Int: return "int";
    case engine::PrefStore::Kind::Float: return "float";
    case engine::PrefStore::Kind::String: return "string";
    }
    return "?";
}

// The classic locale keeps the decimal point a point whatever the global locale is. With nine
// significant digits 0.1f prints as 0.100000001.
std::string formatFloat(float f) {
    // Enough digits that the printed value reads back as the same float.
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << std::setprecision(std::numeric_limits<float>::max_digits10) << f;
    return s.str();
}

std::string formatEntry(const engine::PrefStore::Entry& e) {
    switch (e.kind) {
    case engine::PrefStore::Kind::Int: return std::to_string(e.i);
    case engine::PrefStore::Kind::Float: return formatFloat(e.f);
    case engine::PrefStore::Kind::String: return e.s;
    }
    return {};
}

} // namespace

int runPrefsCommand(engine::PrefStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    // A change counts only once it is in the file: anything else is a failure, in one line.
    auto saved = [&] {
        // The flush comes first so that saving() and saveProblem() tell the outcome of this very
        // change. args[0] exists here, since an empty list has returned before any call.
        store.flush();
        if (store.saving()) return 0;
        err << "volantis prefs: " << args[0] << " was not saved: " << store.saveProblem() << '\n';
        return 1;
    };
    auto usage = [&](const std::string& why) {
        err << "volantis prefs: " << why
            << " (use: prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | reset)\n";
        return 2;
    };
    if (args.empty()) return usage("missing command");
    const std::string& cmd = args[0];
    if (cmd == "list" && args.size() == 1) {
        for (const auto& e : store.entries())
            out << e.key << '\t' << kindName(e.kind) << '\t' << formatEntry(e) << '\n';
        return 0;
    }
    if (cmd == "get" && args.size() == 2) {
        for (const auto& e : store.entries())
            if (e.key == args[1]) {
                out << formatEntry(e) << '\n';
                return 0;
            }
        err << "volantis prefs: no key \"" << args[1] << "\" in the profile\n";
        return 1;
    }
    if (cmd == "set" && args.size() == 4) {
        const std::string& key = args[1];
        const std::string& kind = args[2];
        const std::string& text = args[3];
        if (key.empty()) return usage("the key must not be empty");
        if (kind == "int") {
            long long v = 0;
            // Parsing into a long long lets 2147483648 be read and then refused by the range
            // check, where a cast to int would change its value.
            if (!engine::parseWholeNumber(text, v) || v < INT_MIN || v > INT_MAX)
                return usage("\"" + text + "\" is not a 32-bit integer");
            store.setInt(key, static_cast<int>(v));
        } else if (kind == "float") {
            std::istringstream in(text);
            in.imbue(std::locale::classic());
            double v = 0.0;
            in >> v;
            // Reading must end at the end of the text, so "1.5x" and "1.5 " are refused, and so is
            // an empty value. 1e39 is a finite double but lies beyond the largest float (about
            // 3.4e38), and casting it would be undefined.
            if (!in || !in.eof() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return usage("\"" + text + "\" is not a number");
            store.setFloat(key, static_cast<float>(v));
        } else if (kind == "string") {
            store.setString(key, text);
        } else {
            return usage("unknown kind \"" + kind + "\"");
        }
        return saved();
    }
    if (cmd == "delete" && args.size() == 2) {
        // Whether the key existed is not checked: the status tells only whether the profile is
        // being saved.
        store.deleteKey(args[1]);
        return saved();
    }
    if (cmd == "reset" && args.size() == 1) {
        store.deleteAll();
        return saved();
    }
    return usage("bad command \"" + cmd + "\" or wrong number of arguments");
}

} // namespace app
