// Scene and template files made to crash or hang the loader: each one is a one-line error instead.
#include "platform/data/SceneFile.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace engine;
using testing::HasSubstr;

// Throws from awake() what its data asks for, as a component given an impossible size would.
class ThrowingProbe : public Component {
    VOLANTIS_COMPONENT(ThrowingProbe)
public:
    int Size = 0;
    void reflect(Reflector& r) override { r.field("Size", Size); }
    void awake() override {
        // With Size -1 the text ends in "-1 samples", which the awake() case expects after the
        // object's path and the component's type. Zero and above pass.
        if (Size < 0) throw std::length_error("cannot make a list of " + std::to_string(Size) + " samples");
    }
};

// Ranges on a field of its own and on a field of the records in a list.
struct Burst {
    static constexpr const char* RecordName = "Burst";
    int Pieces = 1;
    // The braces hold the lowest and highest value of the range, which the error message repeats
    // as "0 to 16".
    void reflect(Reflector& r) { r.field("Pieces", Pieces, {0, 16}); }
};

class RangedProbe : public Component {
    VOLANTIS_COMPONENT(RangedProbe)
public:
    float Spread = 0.0f;
    std::vector<Burst> Bursts;
    // The strings are the keys used in the scene files and also appear in the error messages, so
    // renaming one changes both the data and the expected texts.
    void reflect(Reflector& r) override {
        r.field("Spread", Spread, {0, 360});
        r.field("Bursts", Bursts);
    }
};

// Reserves the full length first, as some cases ask for 100,000 copies. n must not be negative,
// because the cast would turn it into a huge size; zero gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Builds the text from repeated pieces and not by recursion, so a great depth costs no stack here.
// A depth of 1 gives {"objects": [{"name": "N", "children": [{"name": "Leaf"}]}]}. The brackets
// balance, so depth is the only thing to object to.
std::string nestedChildren(int depth) {
    return R"({"objects": [)" + repeat(R"({"name": "N", "children": [)", depth) + R"({"name": "Leaf"})" +
           repeat("]}", depth) + "]}";
}

// One bad input and a part of the message it must cause. write fills the fresh data folder before
// the load; cases that need no file pass an empty function.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path& root)> write; // files under the data folder
    std::string scene;                               // loaded by name; a path when sceneFile is set
    bool sceneFile;
    std::string fragment; // in the one-line message
};

class HostileData : public testing::Test {
protected:
    // Runs once for the suite. The registry is shared by the whole process, and the types must be
    // in it before a scene file names them.
    static void SetUpTestSuite() {
        TypeRegistry::instance().add<ThrowingProbe>();
        TypeRegistry::instance().add<RangedProbe>();
    }

    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Anything left under the same name is removed first.
        root_ = fs::temp_directory_path() / ("volantis-hostile-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

// The temporary stream closes at the end of the statement, so the file is complete before the
// loader opens it. Binary mode keeps line breaks as given, on which the expected line numbers
// depend. The folder must exist already, as a failed open goes unnoticed here.
void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST_F(HostileData, EveryHostileFileIsAOneLineErrorNamingTheFile) {
    const HostileCase cases[] = {
        {"children 20,000 deep",
         [](const fs::path& r) { put(r / "scenes/Deep.json", nestedChildren(20000)); }, "Deep", false,
         "Deep.json:1:"},
        {"an array 100,000 deep in a field",
         [](const fs::path& r) {
             // The brackets balance, so the text is well formed and the limit on depth is what
             // must stop it.
             put(r / "scenes/Arrays.json",
                 R"({"objects": [{"name": "A", "components": [{"type": "ThrowingProbe",
                 "Size": )" +
                     repeat("[", 100000) + repeat("]", 100000) + "}]}]}");
         },
         "Arrays", false, "nested deeper than 100 levels"},
        {"a chain of 2,000 templates, each copying the one before",
         [](const fs::path& r) {
             put(r / "templates/T0.json", R"({"name": "T0"})");
             // Each file names the one before it, so T1999 is 1,999 steps away from T0, far past
             // the 16 allowed.
             for (int i = 1; i < 2000; ++i)
                 put(r / "templates" / ("T" + std::to_string(i) + ".json"),
                     R"({"template": "T)" + std::to_string(i - 1) + R"("})");
             put(r / "scenes/Chain.json", R"({"objects": [{"template": "T1999"}]})");
         },
         "Chain", false, "is reached through more than 16 templates"},
        {"an exception in awake()",
         [](const fs::path& r) {
             put(r / "scenes/Awake.json",
                 R"({"objects": [{"name": "Ground", "components": [{"type": "ThrowingProbe", "Size": -1}]}]})");
         },
         "Awake", false, "/Ground ThrowingProbe: awake failed: cannot make a list of -1 samples"},
        {"a number too large for a double",
         [](const fs::path& r) {
             put(r / "scenes/Huge.json",
                 "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}");
         },
         "Huge", false, "Huge.json:2:30: number out of range: 1e999"},
        {"a number a million digits long",
         [](const fs::path& r) {
             // A million nines are out of range as well. The message may quote only the start of
             // them, or it would break the length check below.
             put(r / "scenes/Long.json",
                 R"({"objects": [{"name": "A", "position": [)" + std::string(1000000, '9') + ", 0, 0]}]}");
         },
         "Long", false, "number out of range: 999999"},
        {"a file larger than the limit",
         [](const fs::path& r) {
             // The spaces alone fill the limit, so the few characters around them push the file
             // over it. The text is otherwise valid JSON, which leaves size as the reason.
             put(r / "scenes/Big.json", R"({"objects": [])" + std::string(limits::MaxFileBytes, ' ') + "}");
         },
         "Big", false, "the file is larger than"},
        {"more objects than the limit",
         [](const fs::path& r) {
             // 30,000 entries ending in a comma and one without make 30,001 objects.
             put(r / "scenes/Many.json",
                 R"({"objects": [)" + repeat(R"({"name": "A"},)", 30000) + R"({"name": "A"}]})");
         },
         "Many", false, "more than 20000 objects"},
        {"copies of a template adding up to more objects than the limit",
         [](const fs::path& r) {
             // One root with 199 + 1 birds is 201 objects. The scene lists 200 + 1 copies, so 201
             // times 201 gives 40,401 objects from two short files; the limit has to count the
             // copies, not the entries.
             put(r / "templates/Flock.json", R"({"name": "Flock", "children": [)" +
                                                 repeat(R"({"name": "Bird"},)", 199) +
                                                 R"({"name": "Bird"}]})");
             put(r / "scenes/Flocks.json", R"({"objects": [)" + repeat(R"({"template": "Flock"},)", 200) +
                                               R"({"template": "Flock"}]})");
         },
         "Flocks", false, "more than 20000 objects"},
        {"a scene name that leaves the scenes folder",
         [](const fs::path& r) { put(r / "templates/Drone.json", R"({"objects": []})"); },
         "../templates/Drone", false, "bad scene name \"../templates/Drone\""},
        {"a scene name with a backslash", [](const fs::path&) {}, "..\\templates\\Drone", false,
         "bad scene name"},
        {"a device as the scene file", [](const fs::path&) {}, "/dev/zero", true,
         "/dev/zero: is not a regular file"},
        {"a value outside its field's range",
         [](const fs::path& r) {
             put(r / "scenes/Range.json",
                 R"({"objects": [{"name": "Gun", "components": [{"type": "RangedProbe", "Spread": 1e30}]}]})");
         },
         "Range", false, "Range.json: /Gun RangedProbe.Spread: 1e+30 is outside 0 to 360"},
        {"a value outside the range of a record's field in a list",
         [](const fs::path& r) {
             // The first record is in range and the second is not, so the expected [1] shows that
             // indexes count from zero and point at the bad record.
             put(r / "scenes/Bursts.json",
                 R"({"objects": [{"name": "Gun", "components": [{"type": "RangedProbe",
                 "Bursts": [{"Pieces": 4}, {"Pieces": 100000}]}]}]})");
         },
         "Bursts", false, "Bursts.json: /Gun RangedProbe.Bursts[1].Pieces: 100000 is outside 0 to 16"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to give each case an empty folder; the test framework's own calls come
        // only once, around the whole test.
        TearDown();
        SetUp();
        c.write(root_);
        // A new engine for each case, so that nothing carries over from the one before.
        Engine engine;
        installDataLoaders(engine, root_);
        // Stays as it is when nothing is thrown, so a file that loads by mistake fails the
        // comparison below.
        std::string message = "(no error)";
        try {
            // The device is given as a path, so it goes straight to the file loader and not
            // through the look-up by scene name. The error is expected before setActive() is
            // reached.
            if (c.sceneFile)
                engine.scenes().setActive(loadSceneFile(engine, c.scene, "Hostile"));
            else
                engine.scenes().load(c.scene);
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_THAT(message, HasSubstr(c.fragment));
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_LT(message.size(), 400u) << "long tokens are cut short";
        // The engine is still usable: an ordinary scene loads after the failure.
        put(root_ / "scenes/Fine.json", R"({"objects": [{"name": "Fine"}]})");
        // Uses the engine that has just refused the case, with the bad file still in the folder,
        // so state left over from the failure would show here.
        engine.scenes().load("Fine");
        EXPECT_NE(engine.activeScene().find("/Fine"), nullptr);
    }
}

} // namespace
