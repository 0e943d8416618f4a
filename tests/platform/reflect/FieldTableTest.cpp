// Field tables: recorded once per type, read by loading, cloning and dumping; accessor fields go through
// their setter; runtime state is named apart in a dump.
#include "platform/core/Engine.h"
#include "platform/data/DataError.h"
#include "platform/data/Dump.h"
#include "platform/data/SceneFile.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace engine;
using nlohmann::json;

// A record rather than a component. Its setter raises negative weights to zero, which lets a test
// tell a write through the setter from a direct store: -4 reads back as 0, while 1.5 passes
// unchanged.
struct Stage {
    static constexpr const char* RecordName = "Stage";
    int Level = 1;
    float weight_ = 0.0f;
    float weight() const { return weight_; }
    void setWeight(float w) { weight_ = std::max(w, 0.0f); }
    void reflect(Reflector& r) {
        r.field("Level", Level);
        r.property("Weight", &Stage::weight, &Stage::setWeight);
    }
};

// One field for each case the tables must handle: plain, accessor, runtime state, reference and a
// list of records. The two counters stay out of reflect, so they are neither loaded, cloned nor
// dumped as fields.
class Gauge : public Component {
    VOLANTIS_COMPONENT(Gauge)
public:
    // Shared by every Gauge and by all tests in the process, so a test has to compare it with an
    // earlier reading rather than with a fixed number.
    static inline int reflectRuns = 0;
    float Max = 10.0f;
    float Heat = 0.0f; // runtime state
    Ref<SceneObject> Needle;
    std::vector<Stage> Stages;
    int setterCalls = 0;

    float level() const { return level_; }
    // Clamps against Max as it stands at the time of the call, so a Max set later does not
    // readjust the level. Max must not be negative, because std::clamp needs its lower bound to be
    // at most the upper one.
    void setLevel(float v) {
        ++setterCalls;
        level_ = std::clamp(v, 0.0f, Max);
    }

    void reflect(Reflector& r) override {
        ++reflectRuns;
        r.field("Max", Max);
        r.property("Level", &Gauge::level, &Gauge::setLevel);
        r.state("Heat", Heat);
        r.field("Needle", Needle);
        r.field("Stages", Stages);
    }

private:
    float level_ = 0.0f;
};

// Lives outside any Stray object, so its address cannot be expressed as a position within one.
float stray = 0.0f;
class Stray : public Component {
    VOLANTIS_COMPONENT(Stray)
public:
    void reflect(Reflector& r) override { r.field("Elsewhere", stray); }
};

class FieldTableTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. The registry is a process-wide instance, and
    // Gauge has to be in it before a scene text can name that type.
    static void SetUpTestSuite() { TypeRegistry::instance().add<Gauge>(); }
    Engine engine;

    std::unique_ptr<Scene> load(const std::string& text) {
        return loadSceneText(engine, text, "Test", "data/scenes/Test.json");
    }
};

// Level 12 exceeds the default Max of 10, which the text leaves unset, and the first Weight is
// negative, so both setters have something to correct. Heat is given too, since state fields are
// also loaded.
constexpr const char* GaugeScene = R"({ "objects": [
    { "name": "Dial", "children": [ { "name": "Pointer" } ],
      "components": [ { "type": "Gauge", "Level": 12, "Heat": 3, "Needle": "/Dial/Pointer",
                        "Stages": [ { "Level": 2, "Weight": -4 }, { "Weight": 1.5 } ] } ] } ] })";

TEST_F(FieldTableTest, TheTableIsRecordedOnceAndDescribesTheType) {
    const TypeInfo* info = TypeRegistry::instance().find("Gauge");
    ASSERT_NE(info, nullptr);
    // Max, Level, Heat, Needle and Stages. This is an ASSERT because the lines below dereference
    // what findField returns.
    ASSERT_EQ(info->fields.size(), 5u);
    EXPECT_FALSE(info->findField("Max")->isAccessor());
    EXPECT_TRUE(info->findField("Level")->isAccessor());
    EXPECT_TRUE(info->findField("Heat")->isState());
    EXPECT_FALSE(info->findField("Max")->isState());
    EXPECT_EQ(info->findField("Needle")->type->kind, FieldKind::Ref);

    // Loading, cloning and dumping read the table; none of them describes the type again.
    const int runs = Gauge::reflectRuns;
    auto scene = load(GaugeScene);
    SceneObject* dial = scene->findIncludingInactive("/Dial");
    ASSERT_NE(dial, nullptr);
    SceneObject& copy = engine.instantiate(*dial);
    dumpObject(copy);
    EXPECT_EQ(Gauge::reflectRuns, runs);
}

TEST_F(FieldTableTest, AccessorFieldsAreWrittenThroughTheirSetter) {
    auto scene = load(GaugeScene);
    Gauge* g = scene->findIncludingInactive("/Dial")->getComponent<Gauge>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->level(), 10.0f) << "12 is past Max and the setter clamps it";
    // Exactly one call: zero would mean the value was stored behind the setter's back, two that it
    // was applied twice.
    EXPECT_EQ(g->setterCalls, 1);
    ASSERT_EQ(g->Stages.size(), 2u);
    EXPECT_EQ(g->Stages[0].Level, 2);
    EXPECT_FLOAT_EQ(g->Stages[0].weight(), 0.0f) << "a record's accessor clamps too";
    EXPECT_FLOAT_EQ(g->Stages[1].weight(), 1.5f);

    // A clone gets the value through the setter; its reference inside the tree points at its own child.
    SceneObject& copy = engine.instantiate(g->object());
    Gauge* c = copy.getComponent<Gauge>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->level(), 10.0f);
    // The clone has its own counter starting at zero, so 1 stands for the single setter call made
    // while copying.
    EXPECT_EQ(c->setterCalls, 1);
    EXPECT_FLOAT_EQ(c->Stages[1].weight(), 1.5f);
    // Compares addresses: a reference copied as it stands would still point at the original's
    // Pointer.
    EXPECT_EQ(c->Needle.get(), copy.findChild("Pointer"));

    // The dump reads through the getter.
    const json entry = dumpObject(g->object())["components"][0];
    EXPECT_FLOAT_EQ(entry.at("Level").get<float>(), 10.0f);
    EXPECT_FLOAT_EQ(entry.at("Stages")[0].at("Weight").get<float>(), 0.0f);
}

TEST_F(FieldTableTest, DumpNamesRuntimeStateApartAndStillLoadsBack) {
    auto scene = load(GaugeScene);
    json dump = dumpObject(*scene->findIncludingInactive("/Dial"));
    // A reference into dump, not a copy. It stays valid through the edits below because they touch
    // other keys and the default json object keeps its members in map nodes.
    const json& entry = dump["components"][0];
    EXPECT_EQ(entry.at(StateKey), json::array({"Heat"}));
    EXPECT_FLOAT_EQ(entry.at("Heat").get<float>(), 3.0f);
    EXPECT_FLOAT_EQ(entry.at("Max").get<float>(), 10.0f);

    // Brings the dump back to the shape of a scene object. The child is cut down to its name,
    // which is enough for Needle to resolve to it again.
    dump.erase("path");
    dump["children"] = json::array({json{{"name", "Pointer"}}});
    auto again = load(R"({ "objects": [ )" + dump.dump() + " ] }");
    const json reloaded = dumpObject(*again->findIncludingInactive("/Dial"))["components"][0];
    // Compares the whole component, including the list of state names. Level was already clamped
    // to 10 in the first dump, so passing through the setter again does not change it.
    EXPECT_EQ(reloaded, entry);
}

TEST_F(FieldTableTest, AFieldOutsideTheObjectIsRefusedAtRegistration) {
    // Registration itself has to throw, and the lookup below shows that the refused type leaves no
    // entry behind.
    EXPECT_THROW(TypeRegistry::instance().add<Stray>(), std::logic_error);
    EXPECT_EQ(TypeRegistry::instance().find("Stray"), nullptr);
}

} // namespace
