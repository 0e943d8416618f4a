// `volantis --schema` and the field reference in data/README.md made from it.
#include "ProgramTestSupport.h"
#include "app/FieldReference.h"
#include "game/GameTypes.h"
#include "platform/reflect/TypeRegistry.h"

#include <fstream>

namespace {

using json = nlohmann::ordered_json;
using programtest::ProgramTest;

// Each call of schema() starts the program anew and parses what it printed to stdout, so the tests
// judge the child's output and not this process's own data.
class SchemaProgramTest : public ProgramTest {
protected:
    json schema() {
        const programtest::Result r = run("--schema");
        // This is not an ASSERT because gtest's fatal checks need a void function. It reports the
        // child's stderr before the parse below can throw.
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(r.out); // throws, failing the test, on anything but JSON
    }
};

TEST_F(SchemaProgramTest, CoversEveryComponentTypeAndEveryFieldHasAOneLineHelp) {
    const json printed = schema();
    // The child process filled its own registry. This process has a separate one, which must be
    // filled before names() is read.
    registerGameTypes();
    const engine::TypeRegistry& registry = engine::TypeRegistry::instance();
    std::vector<std::string> made;
    for (const std::string& name : registry.names())
        if (registry.find(name)->create) made.push_back(name);
    std::vector<std::string> listed;
    for (const json& type : printed["components"]) listed.push_back(type["name"]);
    // The comparison depends on order: components must be printed in the order names() gives them.
    // A type without a create function may not be listed.
    EXPECT_EQ(listed, made);

    for (const char* part : {"components", "records"})
        for (const json& type : printed[part])
            for (const json& f : type["fields"]) {
                const std::string help = f["help"];
                const std::string label =
                    type["name"].get<std::string>() + "." + f["name"].get<std::string>();
                EXPECT_FALSE(help.empty()) << label << " has no help line";
                EXPECT_EQ(help.find('\n'), std::string::npos) << label << "'s help is more than one line";
                // Only presence is checked, so a default of null, false or 0 passes.
                EXPECT_TRUE(f.contains("default")) << label;
            }
}

TEST_F(SchemaProgramTest, TheReadmeFieldReferenceIsWhatTheProgramPrints) {
    const std::string readme =
        testfiles::readFile(std::filesystem::path(VOLANTIS_SOURCE_DATA_DIR) / "README.md");
    const auto committed = app::fieldReferenceIn(readme);
    ASSERT_TRUE(committed) << "data/README.md has lost its field reference markers";
    // Comparing inside EXPECT_TRUE keeps a failure to the message below, where EXPECT_EQ would
    // print both texts.
    EXPECT_TRUE(*committed == app::fieldReferenceMarkdown(schema()))
        << "data/README.md's field reference is out of date: run volantis --write-field-reference "
           "data/README.md";
}

TEST_F(SchemaProgramTest, WriteFieldReferenceRewritesOnlyTheMarkedSection) {
    const auto file = dir_ / "README.md";
    // Text stands on both sides of the markers, so a rewrite that spills over either end shows up
    // in the whole-file comparison below.
    const std::string before = std::string("# Notes\n\n") + app::FieldReferenceBegin + "\nstale\n" +
                               app::FieldReferenceEnd + "\nafter\n";
    { std::ofstream(file) << before; }
    const programtest::Result r = run("--write-field-reference '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = testfiles::readFile(file);
    EXPECT_EQ(after, *app::withFieldReference(before, app::fieldReferenceMarkdown(schema())));
    // These two checks use fixed text and do not depend on withFieldReference, which built the
    // expected value above.
    EXPECT_NE(after.find("### FlightSystem"), std::string::npos);
    EXPECT_EQ(after.find("stale"), std::string::npos);

    // Without markers the command must fail with status 1 and leave the file as it was.
    const auto plain = dir_ / "plain.md";
    { std::ofstream(plain) << "no markers\n"; }
    const programtest::Result refused = run("--write-field-reference '" + plain.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no field reference markers"), std::string::npos) << refused.err;
    EXPECT_EQ(testfiles::readFile(plain), "no markers\n");
}

} // namespace
