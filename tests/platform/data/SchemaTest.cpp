// The schema: every registered component type with its fields, each field's default read off the type's
// prototype (accessor fields through their getter), its range, help line and whether it is runtime state;
// the record types those fields hold come along.
#include "platform/data/Schema.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using namespace engine;
using json = nlohmann::ordered_json;

enum class Mood { Calm, Angry };
// Names stand in enumerator order, so Angry, value 1, is the second one. The schema lists both
// under "values" and writes a default by name: Moods gives ["Angry"], not [1].
constexpr std::array<const char*, 2> enumNames(Mood) { return {"Calm", "Angry"}; }

// Walker holds no Leg itself. It is reached through Route, which makes it the nested case for the
// schema's record list.
struct Leg {
    static constexpr const char* RecordName = "Leg";
    float Length = 2.5f;
    void reflect(Reflector& r) { r.field("Length", Length).help("How long, in metres"); }
};

// Two legs by default, so the default of Path is a list whose elements are written out in turn,
// {"Length": 2.5} twice.
struct Route {
    static constexpr const char* RecordName = "Route";
    std::vector<Leg> Legs{Leg{}, Leg{}};
    void reflect(Reflector& r) { r.field("Legs", Legs).help("The legs in order"); }
};

class Walker : public Component {
    VOLANTIS_COMPONENT(Walker)
public:
    int Steps = 7;
    Vector3 Offset{1, 2, 3};
    std::vector<Mood> Moods{Mood::Angry};
    Ref<SceneObject> Goal;
    float Fatigue = 0.25f;
    Route Path;
    float pace() const { return pace_; }
    void setPace(float p) { pace_ = p; }

    // Seven registrations, the number the test below asserts. Fatigue goes through state() instead
    // of field(), which is what turns its "state" flag to true.
    void reflect(Reflector& r) override {
        r.field("Steps", Steps, {1, 12}).help("Steps a second");
        r.field("Offset", Offset);
        r.field("Moods", Moods).help("Moods it goes through");
        r.field("Goal", Goal).help("Where it walks to");
        r.state("Fatigue", Fatigue).help("How tired it is now");
        // No reference to pace_ is handed over here, so its default of 0.75 has to be read by
        // calling pace() on an instance.
        r.property("Pace", &Walker::pace, &Walker::setPace).help("Metres a step");
        r.field("Path", Path).help("Its route");
    }

private:
    float pace_ = 0.75f;
};

// Searches by name, so the tests don't depend on field order. The result refers into `type`, whose
// JSON must outlive it; a missing name throws and so fails the test.
const json& fieldNamed(const json& type, const std::string& name) {
    for (const json& f : type["fields"])
        if (f["name"] == name) return f;
    throw std::runtime_error("no field " + name);
}

TEST(Schema, ListsEachFieldWithTypeRangeDefaultHelpAndState) {
    TypeRegistry registry;
    registry.add<Walker>();
    const json schema = schemaJson(registry);
    ASSERT_EQ(schema["components"].size(), 1u);
    const json& walker = schema["components"][0];
    EXPECT_EQ(walker["name"], "Walker");
    ASSERT_EQ(walker["fields"].size(), 7u);

    // The whole entry is compared, so a key added to or dropped from the schema's fields shows up
    // here.
    EXPECT_EQ(
        fieldNamed(walker, "Steps"),
        json::parse(R"({"name": "Steps", "type": "int", "range": {"min": 1.0, "max": 12.0}, "default": 7,
                              "help": "Steps a second", "state": false})"));
    const json& offset = fieldNamed(walker, "Offset");
    EXPECT_EQ(offset["default"], json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(offset["help"], "") << "a field without a help line says so by an empty one";
    EXPECT_TRUE(offset["range"].is_null());
    const json& moods = fieldNamed(walker, "Moods");
    EXPECT_EQ(moods["values"], json::parse(R"(["Calm", "Angry"])"));
    EXPECT_EQ(moods["default"], json::parse(R"(["Angry"])"));
    EXPECT_TRUE(fieldNamed(walker, "Goal")["default"].is_null());
    EXPECT_EQ(fieldNamed(walker, "Fatigue")["state"], true);
    EXPECT_EQ(fieldNamed(walker, "Fatigue")["default"], 0.25);
    EXPECT_EQ(fieldNamed(walker, "Pace")["default"], 0.75)
        << "an accessor field's default comes from its getter";
    EXPECT_EQ(fieldNamed(walker, "Path")["default"],
              json::parse(R"({"Legs": [{"Length": 2.5}, {"Length": 2.5}]})"));

    // Records held by the fields, nested ones too, sorted by name.
    ASSERT_EQ(schema["records"].size(), 2u);
    // Sorted by name, Leg comes before Route although Walker leads to Route first.
    EXPECT_EQ(schema["records"][0]["name"], "Leg");
    EXPECT_EQ(fieldNamed(schema["records"][0], "Length")["help"], "How long, in metres");
    EXPECT_EQ(schema["records"][1]["name"], "Route");
}

TEST(Schema, DefaultsAreThoseOfTheNewPrototypeNotOfLiveObjects) {
    TypeRegistry registry;
    const TypeInfo& info = registry.add<Walker>();
    auto live = info.create();
    // Changed before the schema is made: were the default read from this object, it would be 11
    // and not 7.
    static_cast<Walker&>(*live).Steps = 11;
    EXPECT_EQ(fieldNamed(schemaJson(registry)["components"][0], "Steps")["default"], 7);
}

} // namespace
