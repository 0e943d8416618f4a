// Scene files on a base scene: the base's objects first, the file's own entries laid over them.
#include "platform/data/SceneFile.h"

#include "TestFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace engine;
using testing::HasSubstr;

// The fields cover three ways a merge can go wrong: a value the file changes, a value it leaves to
// the base, and a reference that must land in the merged scene. The strings given to reflect are
// the keys that component entries use.
class BaseProbe : public Component {
    VOLANTIS_COMPONENT(BaseProbe)
public:
    int Count = 0;
    std::string Label;
    Ref<SceneObject> Target;
    void reflect(Reflector& r) override {
        r.field("Count", Count);
        r.field("Label", Label);
        r.field("Target", Target);
    }
};

// Files go to dir_/scenes and load through the real loaders, since a base is given by name alone
// and has to be found on disk.
class SceneBase : public testfiles::TempDirTest {
protected:
    // GoogleTest calls this once per suite and SceneBaseErrors inherits it, so one process may
    // register BaseProbe more than once.
    static void SetUpTestSuite() { TypeRegistry::instance().add<BaseProbe>(); }
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
        installDataLoaders(engine, dir_);
    }

    // The stream is a temporary that closes at the semicolon, so the text is on disk before a
    // later load reads it. Writing the same name again replaces the file.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
    }
    std::unique_ptr<Scene> load(const std::string& name) {
        return loadSceneFile(engine, dir_ / "scenes" / (name + ".json"), name);
    }
    // Only DataError becomes text; another exception escapes and fails the test. A load that
    // succeeds gives "(no error)", which no expected fragment matches.
    std::string errorOf(const std::string& name) {
        try {
            load(name);
        } catch (const DataError& e) {
            return e.what();
        }
        return "(no error)";
    }

    Engine engine;
};

// Manager refers to Goal before Goal is defined, and P2 is there so a test can tell a merged child
// list from a replaced one.
constexpr const char* Common = R"({
  "render": { "fogStart": 100, "fogEnd": 900 },
  "objects": [
    { "name": "Manager", "components": [ { "type": "BaseProbe", "Count": 1, "Label": "base", "Target": "/Goal" } ] },
    { "name": "Goal", "position": [0, 10, 0] },
    { "name": "Points", "children": [ { "name": "P1", "position": [1, 0, 0] }, { "name": "P2" } ] } ] })";

// The base has three roots and Stage repeats their names, so only Extra is new and the count is 4.
// Count goes from 1 to 5 while Label stays, P1 moves to x 9, P2 survives, P3 joins, and fogEnd
// goes from 900 to 2000 with fogStart left at 100.
TEST_F(SceneBase, TheFileMergesIntoTheBaseByName) {
    write("Common", Common);
    write("Stage", R"({ "base": "Common", "render": { "fogEnd": 2000 },
      "objects": [
        { "name": "Manager", "components": [ { "type": "BaseProbe", "Count": 5 } ] },
        { "name": "Goal", "position": [0, 50, 0] },
        { "name": "Points", "children": [ { "name": "P1", "position": [9, 0, 0] }, { "name": "P3" } ] },
        { "name": "Extra" } ] })");
    auto scene = load("Stage");
    ASSERT_EQ(scene->roots().size(), 4u) << "three merged, one added";
    auto* probe = scene->find("/Manager")->getComponent<BaseProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 5);
    EXPECT_EQ(probe->Label, "base") << "keys the file does not name keep the base's value";
    EXPECT_EQ(probe->Target.get(), scene->find("/Goal")) << "a base reference names this scene's object";
    EXPECT_FLOAT_EQ(scene->find("/Goal")->transform().position().y, 50.0f);
    EXPECT_FLOAT_EQ(scene->find("/Points/P1")->transform().position().x, 9.0f);
    EXPECT_NE(scene->find("/Points/P2"), nullptr);
    EXPECT_NE(scene->find("/Points/P3"), nullptr);
    EXPECT_FLOAT_EQ(scene->renderSettings().fogStart, 100.0f);
    EXPECT_FLOAT_EQ(scene->renderSettings().fogEnd, 2000.0f);
}

// Base references have to wait until the file's entries are in place: resolved against Common
// alone, "/Later" would name no object.
TEST_F(SceneBase, AReferenceInTheBaseMayNameAnObjectOnlyTheFileAdds) {
    write(
        "Common",
        R"({ "objects": [ { "name": "Manager", "components": [ { "type": "BaseProbe", "Target": "/Later" } ] } ] })");
    write("Stage", R"({ "base": "Common", "objects": [ { "name": "Later" } ] })");
    auto scene = load("Stage");
    EXPECT_EQ(scene->find("/Manager")->getComponent<BaseProbe>()->Target.get(), scene->find("/Later"));
}

struct BadBase {
    // Also the suffix of the test's name, which GoogleTest limits to letters, digits and
    // underscores and requires to be unique.
    const char* name;
    const char* stage;
    const char* fragment;
};

class SceneBaseErrors : public SceneBase, public testing::WithParamInterface<BadBase> {};

TEST_P(SceneBaseErrors, AreOneLineNamingTheFile) {
    write("Common", Common);
    // Loop and Loop2 name each other, so the Cycle case goes Stage, Loop, Loop2 and back to Loop,
    // a ring that Stage is not part of. The Itself case is a ring of one.
    write("Loop", R"({ "base": "Loop2", "objects": [] })");
    write("Loop2", R"({ "base": "Loop", "objects": [] })");
    write("Stage", GetParam().stage);
    const std::string error = errorOf("Stage");
    EXPECT_THAT(error, HasSubstr(GetParam().fragment));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneBaseErrors,
                         testing::Values(BadBase{"Missing", R"({ "base": "Nowhere" })",
                                                 "Nowhere.json: no such file"},
                                         BadBase{"NotAName", R"({ "base": 3 })", "expected a scene name"},
                                         BadBase{"Path", R"({ "base": "../templates/X" })", "bad scene name"},
                                         BadBase{"Itself", R"({ "base": "Stage" })", "is its own base"},
                                         BadBase{"Cycle", R"({ "base": "Loop" })", "is its own base"},
                                         BadBase{"FieldInBase", R"({ "base": "Common", "objects": [
                        { "name": "Manager", "components": [ { "type": "BaseProbe", "Count": "many" } ] } ] })",
                                                 "Manager BaseProbe.Count"}),
                         [](const testing::TestParamInfo<BadBase>& p) { return std::string(p.param.name); });

TEST_F(SceneBase, TextWithABaseIsReadOnlyFromItsFile) {
    EXPECT_THROW(loadSceneText(engine, R"({ "base": "Common" })", "T", "t.json"), DataError);
}

} // namespace
