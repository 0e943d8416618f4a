/*
 * Feeds damaged data files to the game's loaders and sorts how they end. run() works on a copy of
 * the data folder: for each input it takes the next target, lets the Mutator change its text,
 * times tryLoad() on the result and puts the original back. Bad data has to be refused with one
 * short line; an unexpected exception or a long message becomes a finding, saved with its input.
 * All randomness comes from one generator, so the same seed and data give the same sequence of
 * inputs.
 */
#include "DataFuzz.h"

#include "TestFiles.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ControlsFile.h"
#include "platform/input/InputMapping.h"
#include "platform/prefs/PrefStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Truncates first, so a shorter text leaves no tail of the previous one.
void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Values that have broken loaders before: extremes, wrong kinds, names that lead elsewhere.
const char* const Tokens[] = {"1e999",
                              "-1e999",
                              "-1",
                              "0",
                              "2147483647",
                              "-2147483648",
                              "4294967296",
                              "1e9",
                              "100000",
                              "65536",
                              "1e-45",
                              "-0",
                              "null",
                              "true",
                              "[]",
                              "{}",
                              "\"\"",
                              "\"..\"",
                              "\"/\"",
                              "\"../templates/Drone\"",
                              "\"Drone\"",
                              "\"Plane1\"",
                              "[[[[[[[[",
                              "]]]]",
                              "{\"children\": [",
                              "\"\\u0000\"",
                              "[1e9, 1e9, 1e9]",
                              "[0, 0, 0]",
                              "-2147483649"};

// Produces damaged text in two ways: changed values inside valid JSON, or raw edits that may break
// the syntax.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : gen_(seed) {}

    std::string mutate(std::string text) {
        // Half the inputs stay valid JSON with values changed, so they get past the parser to the fields.
        if (pick(2) == 0) return mutateValues(text);
        // One to four edits, each applied to the result of the one before. An erase can empty the
        // text, and the loop then stops because at() needs at least one byte.
        const int count = 1 + pick(4);
        for (int i = 0; i < count && !text.empty(); ++i) {
            switch (pick(7)) {
            case 0: text[at(text)] = static_cast<char>(pick(256)); break;
            case 1: {
                const std::size_t from = at(text);
                // One to 32 bytes, cut short at the end: in a text of 10 with from at 7, at most 3
                // go.
                text.erase(from, std::min<std::size_t>(1 + pick(32), text.size() - from));
                break;
            }
            case 2: {
                const std::size_t from = at(text);
                // The span is copied before the insert moves the text; substr() stops at the end
                // by itself.
                const std::string span = text.substr(from, 1 + pick(64));
                text.insert(at(text), span);
                break;
            }
            case 3: replaceNumber(text); break;
            // Same as case 3, which gives numbers two chances in seven.
            case 4: replaceNumber(text); break;
            case 5: text.insert(at(text), Tokens[pick(std::size(Tokens))]); break;
            default: {
                // A whole value after a colon becomes a token.
                const std::size_t colon = text.find(':', at(text));
                if (colon == std::string::npos) break;
                // The value is taken to end at the first comma, closing brace or newline, so in
                // "[1, 2]" only "[1" is replaced and the syntax may break as well.
                const std::size_t end = text.find_first_of(",}\n", colon + 1);
                text.replace(colon + 1, (end == std::string::npos ? text.size() : end) - colon - 1,
                             std::string(" ") + Tokens[pick(std::size(Tokens))]);
                break;
            }
            }
        }
        return text;
    }

private:
    // Replaces one to three leaf values and writes the document out again as valid JSON. Text that
    // does not parse, or has no leaves, comes back unchanged.
    std::string mutateValues(const std::string& text) {
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) return text;
        // These pointers stay good while values are replaced, because a leaf is overwritten in
        // place and its parent gains or loses nothing. The same leaf may be picked twice; the last
        // value stays.
        std::vector<nlohmann::json*> leaves;
        collect(doc, leaves);
        if (leaves.empty()) return text;
        const int count = 1 + pick(3);
        for (int i = 0; i < count; ++i) {
            nlohmann::json& leaf = *leaves[pick(leaves.size())];
            const nlohmann::json token =
                nlohmann::json::parse(Tokens[pick(std::size(Tokens))], nullptr, false);
            // Some tokens, such as "]]]]", are not JSON by themselves; a number from Values stands
            // in so the document remains valid.
            if (token.is_discarded()) {
                leaf = Values[pick(std::size(Values))];
            } else {
                leaf = token;
            }
        }
        return doc.dump(1);
    }

    // Every value that is not an array or an object, found without recursion.
    static void collect(nlohmann::json& root, std::vector<nlohmann::json*>& out) {
        std::vector<nlohmann::json*> todo{&root};
        while (!todo.empty()) {
            nlohmann::json* v = todo.back();
            todo.pop_back();
            // An empty array or object is dropped here, as it has no children to add. A root that
            // is a plain value is itself the only leaf.
            if (v->is_structured()) {
                for (auto& child : *v) todo.push_back(&child);
            } else {
                out.push_back(v);
            }
        }
    }

    // Finite as doubles, though 1e300 is beyond what a float can hold.
    static constexpr double Values[] = {1e300,        -1e300,        1e9, -1e9, 100000.0,
                                        2147483647.0, -2147483648.0, 0.0, -1.0};

    // Uniform over 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }
    std::size_t at(const std::string& text) { return pick(text.size()); }

    // The search begins at a random byte, so it can start inside a number: from the second digit
    // of 1500 only "500" is replaced. A minus sign before the digits stays, which can give "--1".
    void replaceNumber(std::string& text) {
        const std::size_t start = text.find_first_of("0123456789", at(text));
        if (start == std::string::npos) return;
        const std::size_t end = text.find_first_not_of("0123456789.eE+-", start);
        // Draws from the first nine Tokens, all of them numbers, so the order of that list matters
        // here.
        text.replace(start, (end == std::string::npos ? text.size() : end) - start, Tokens[pick(9)]);
    }

    // Every pick() advances this state, so adding or removing one changes the inputs that follow
    // for a given seed.
    std::mt19937_64 gen_;
};

// One file to damage. The path is relative so that it can be joined to the copy's root.
struct Target {
    enum class Kind { Scene, Template, Mapping, Controls };
    fs::path relative; // "scenes/Sandbox.json"
    Kind kind;
    std::string name;
};

// Lists scenes, then templates, then the mapping, each folder sorted. run() chooses by position,
// so this order decides which file an input number lands on. A missing scenes or templates folder
// throws.
std::vector<Target> targetsIn(const fs::path& dataRoot) {
    std::vector<Target> out;
    for (const char* folder : {"scenes", "templates"}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dataRoot / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end()); // directory order is the file system's, not ours
        for (const fs::path& f : files)
            out.push_back({fs::path(folder) / f.filename(),
                           std::string(folder) == "scenes" ? Target::Kind::Scene : Target::Kind::Template,
                           f.stem().string()});
    }
    // The input mapping shipped with the game.
    if (fs::exists(dataRoot / "input" / "desktop.json"))
        out.push_back({fs::path("input") / "desktop.json", Target::Kind::Mapping, "desktop"});
    return out;
}

// DataError is a refusal while loading, WakeError an exception while the loaded objects go live,
// and Other is what run() always records as a finding.
enum class Outcome { Loaded, DataError, WakeError, Other };

// The mapping reader and the saved-controls reader over the mutated text: each takes it or refuses it with
// one line (the error, or the one line the controls log).
Outcome tryInput(const fs::path& copy, const Target& t, std::string& what) {
    try {
        if (t.kind == Target::Kind::Mapping) {
            // Called only to see whether it throws on the damaged file; the verdict and the
            // message come from parse() below.
            engine::InputMapping::load(copy / t.relative);
            std::string error;
            const bool ok = engine::InputMapping::parse(testfiles::readFile(copy / t.relative), error).has_value();
            what = error;
            return ok ? Outcome::Loaded : Outcome::DataError;
        }
        engine::LogCapture log;
        engine::InputMapping mapping;
        engine::ControlsFile controls(copy / t.relative);
        const bool ok = controls.load(mapping);
        // Exactly one line is required on success as well as on refusal, so silence is also an
        // Other.
        if (log.lines().size() != 1) {
            what = "not a data error: " + std::to_string(log.lines().size()) + " log lines";
            return Outcome::Other;
        }
        what = log.lines()[0];
        return ok ? Outcome::Loaded : Outcome::DataError;
    } catch (const std::exception& e) {
        what = std::string("not a data error: ") + e.what();
        return Outcome::Other;
    }
}

// Loads the target from the copy; a template is also copied into a live scene, as the game spawns them.
Outcome tryLoad(const fs::path& copy, const Target& t, std::string& what) {
    if (t.kind == Target::Kind::Mapping || t.kind == Target::Kind::Controls) return tryInput(copy, t, what);
    // Declared before the engine so that it is destroyed after it; being in memory, it carries
    // nothing over to the next input.
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine eng;
    eng.setPrefs(&prefs);
    engine::installDataLoaders(eng, copy);
    try {
        if (t.kind == Target::Kind::Scene) {
            std::unique_ptr<engine::Scene> scene = engine::loadSceneFile(eng, copy / t.relative, t.name);
            // The inner handler separates waking from loading: whatever standard exception
            // setActive() throws is a WakeError, while one from loadSceneFile() goes to the outer
            // handlers.
            try {
                eng.scenes().setActive(std::move(scene));
            } catch (const std::exception& e) {
                what = e.what();
                return Outcome::WakeError;
            }
        } else {
            engine::SceneObject* templ = eng.templates().find(t.name);
            if (!templ) {
                what = "template not found";
                return Outcome::DataError;
            }
            try {
                eng.instantiate(*templ);
            } catch (const std::exception& e) {
                what = e.what();
                return Outcome::WakeError;
            }
        }
    } catch (const engine::DataError& e) {
        what = e.what();
        return Outcome::DataError;
    } catch (const std::exception& e) {
        what = std::string("not a data error: ") + e.what();
        return Outcome::Other;
    }
    // Loading is not the end of it: the components also have to run a few frames on the changed
    // values.
    for (int i = 0; i < 3; ++i) eng.frame(1.0f / 60.0f);
    return Outcome::Loaded;
}

} // namespace

Report run(const fs::path& dataRoot, const fs::path& work, std::uint64_t seed, int runs) {
    // A static initialiser runs once per process, so calling run() again does not register the
    // types twice.
    static const bool registered = [] {
        app::registerAllTypes();
        return true;
    }();
    (void)registered;
    const fs::path copy = work / "data";
    fs::create_directories(copy);
    // Overwriting resets files that an earlier run left changed in the same work folder; dataRoot
    // itself is only read.
    fs::copy(dataRoot, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<Target> targets = targetsIn(dataRoot);
    {
        // A player's saved controls, as the game writes them, in the copy only.
        engine::LogCapture quietSave;
        std::string error;
        fs::create_directories(copy / "input");
        // If the save fails, the run goes on without a controls target.
        if (engine::ControlsFile(copy / "input" / "controls.json").save(engine::InputMapping(), error))
            targets.push_back({fs::path("input") / "controls.json", Target::Kind::Controls, "controls"});
    }
    Report report;
    // Also keeps the modulo below from dividing by zero.
    if (targets.empty()) return report;
    Mutator mutator(seed);
    engine::LogCapture quiet; // components log what they make of odd data; the outcome is what counts
    for (int i = 0; i < runs; ++i) {
        // Targets take turns: with 5 of them, input 12 goes to index 2.
        const Target& t = targets[static_cast<std::size_t>(i) % targets.size()];
        const std::string original = testfiles::readFile(copy / t.relative); // restored after each input
        const std::string mutated = mutator.mutate(original);
        writeAll(copy / t.relative, mutated);
        std::string what;
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = tryLoad(copy, t, what);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Only tryLoad() is timed, not the mutation or the file writes. On a tie the earlier input
        // is kept.
        if (seconds > report.slowestSeconds) {
            report.slowestSeconds = seconds;
            report.slowestFile = t.relative.string();
            report.slowestInput = static_cast<std::uint64_t>(i);
        }
        // Undone before the next input, so that only one file in the copy is changed at a time.
        writeAll(copy / t.relative, original);
        ++report.tried;
        quiet.clear();
        switch (outcome) {
        case Outcome::Loaded: ++report.loaded; break;
        case Outcome::DataError: ++report.dataErrors; break;
        case Outcome::WakeError: ++report.wakeErrors; break;
        // Has no counter of its own, so tried can exceed the sum of the other three.
        case Outcome::Other: break;
        }
        // A message of 1000 bytes or more fails even without a line break, so an input that was
        // properly refused can still become a finding. A successful scene or template load leaves
        // `what` empty and passes.
        const bool oneLine = what.find('\n') == std::string::npos && what.size() < 1000;
        if (outcome == Outcome::Other || !oneLine) {
            // Named by input number, so input 12 is kept as finding-12.json, outside the data
            // copy.
            const fs::path saved = work / ("finding-" + std::to_string(i) + ".json");
            writeAll(saved, mutated);
            report.findings.push_back({t.relative.string(), static_cast<std::uint64_t>(i),
                                       oneLine ? what : "message not one short line: " + what.substr(0, 200),
                                       saved});
        }
    }
    return report;
}

} // namespace fuzz
