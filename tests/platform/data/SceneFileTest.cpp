/*
 * Tests how scenes and templates load from JSON and dump back to it, mostly on text in memory and
 * at the end on real files. The loader fills components by their reflected field names and
 * resolves references; the tests then read the objects back, dump them, or compare the DataError
 * message. Each test has a fresh Engine, to which the derived fixtures add two templates or a
 * temporary directory with file loaders. A scene loaded from text is not live, so awake runs only
 * after goLive; the scene manager's load brings the scene live itself.
 */
#include "platform/data/SceneFile.h"
#include "platform/data/Dump.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;

enum class Mode { A, B };
// The array index is the enumerator's value, so the order here must follow Mode: both "B" and 1
// load as Mode::B, and 2 is refused as outside 0..1. The parameter is unnamed because only its
// type matters, to select the overload.
constexpr auto enumNames(Mode) { return std::array<const char*, 2>{"A", "B"}; }

struct Wave {
    // Errors print this name for a record, as in "no such field in Wave".
    static constexpr const char* RecordName = "Wave";
    int Count = 0;
    float Delay = 0.0f;
    std::vector<Ref<SceneObject>> Spawns;
    void reflect(Reflector& r) {
        r.field("Count", Count);
        r.field("Delay", Delay);
        r.field("Spawns", Spawns);
    }
};

// The smallest component a Ref<DataTarget> can point at. Tests give Hits distinct values, which
// show which instance an override or a reference reached.
class DataTarget : public Component {
    VOLANTIS_COMPONENT(DataTarget)
public:
    int Hits = 0;
    void reflect(Reflector& r) override { r.field("Hits", Hits); }
};

// A field of every kind.
class DataProbe : public Component {
    VOLANTIS_COMPONENT(DataProbe)
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0.0f;
    std::string Label;
    Vector2 Offset;
    Vector3 Point;
    Quaternion Turn;
    Color Tint;
    Rect Area;
    Mode Kind = Mode::A;
    Ref<SceneObject> Other;
    Ref<DataTarget> Aim;
    std::vector<int> Numbers;
    std::vector<Ref<SceneObject>> Others;
    Wave First;
    std::vector<Wave> Waves;

    // What awake saw: it must run once the scene is live, with every field (and forward reference) set.
    int awakeCalls = 0;
    bool awakeSawAim = false;
    // Neither the count nor the flag is passed to reflect, so a scene file cannot set them and a
    // dump does not show them.
    void awake() override {
        ++awakeCalls;
        awakeSawAim = Aim.get() != nullptr;
    }

    void reflect(Reflector& r) override {
        r.field("Flag", Flag);
        r.field("Count", Count);
        r.field("Speed", Speed);
        r.field("Label", Label);
        r.field("Offset", Offset);
        r.field("Point", Point);
        r.field("Turn", Turn);
        r.field("Tint", Tint);
        r.field("Area", Area);
        // The key differs from the member: files, dumps and error messages say "Mode", the C++
        // side says Kind.
        r.field("Mode", Kind);
        r.field("Other", Other);
        r.field("Aim", Aim);
        r.field("Numbers", Numbers);
        r.field("Others", Others);
        r.field("First", First);
        r.field("Waves", Waves);
    }
};

bool near(const Quaternion& a, const Quaternion& b) { return Quaternion::approximatelyEqual(a, b, 0.01f); }

// Numbers within a small tolerance (Euler angles pass through a quaternion), everything else exactly.
void expectJsonNear(const json& a, const json& b, const std::string& where = "") {
    // The margin is 0.001 for values up to 1 and grows with the size of a beyond that: 30 degrees
    // may differ by 0.03. Integer and float forms of a number compare alike, since both are read
    // as double.
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        EXPECT_NEAR(x, y, 1e-3 * std::max(1.0, std::fabs(x))) << where;
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            expectJsonNear(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
        // Equal sizes were checked first, so finding each key of a in b proves the key sets are
        // the same. The ASSERT leaves only this call; callers higher up go on comparing.
        for (const auto& [key, value] : a.items()) {
            ASSERT_TRUE(b.contains(key)) << where << "." << key;
            expectJsonNear(value, b[key], where + "." + key);
        }
    } else {
        // Reached for strings, booleans and nulls, and also when the kinds or sizes differ; then
        // the comparison fails and prints both values.
        EXPECT_EQ(a, b) << where;
    }
}

// GoogleTest builds a new fixture, and so a new Engine, for each test: templates loaded by one
// test are unknown to the next. Type registration goes to a shared registry instead and is
// repeated for each derived suite.
class SceneFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry::instance().add<DataProbe>();
        TypeRegistry::instance().add<DataTarget>();
    }

    std::unique_ptr<Scene> load(const std::string& text) {
        // The path is a label for messages; the text comes from the argument. Error tests expect
        // it at the start of the message.
        return loadSceneText(engine, text, "Test", "data/scenes/Test.json");
    }
    // The object belongs to the scene inside engine.templates(), so the returned pointer is
    // borrowed and lasts no longer than engine.
    SceneObject* addTemplate(const std::string& name, const std::string& text) {
        return loadTemplateText(engine, text, name, "data/templates/" + name + ".json");
    }
    // Takes a callable so that scene and template loads can share it. Only DataError turns into
    // text; anything else escapes and fails the test.
    static std::string errorOf(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const DataError& e) {
            return e.what();
        }
        return "(no error)";
    }

    Engine engine;
};

// Holder comes before Target in the text but refers to it, so references cannot be resolved while
// the first object is read. The two probes split the value forms: the first uses the usual ones,
// the second the alternatives. Notes under "comment" or "_comment" are accepted beside real keys,
// at scene, component and record level.
TEST_F(SceneFileTest, LoadsEveryValueKindAndObjectKey) {
    auto scene = load(R"json({ "comment": "every kind of value", "objects": [
      { "name": "Holder", "tag": "Player", "position": [1, 2, 3], "rotation": [10, 20, 30],
        "scale": [2, 3, 4],
        "components": [
          { "type": "DataProbe", "_comment": "a note", "Flag": true, "Count": -7, "Speed": 2.5, "Label": "hi",
            "Offset": [1, -1], "Point": [4, 5, 6], "Turn": [0, 90, 0], "Tint": "#FF800040",
            "Area": [1, 2, 3, 4],
            "Mode": "B", "Other": "/Target", "Aim": "/Target", "Numbers": [1, 2, 3],
            "Others": ["/Target", null, "/Holder/Child"],
            "First": { "Count": 3, "Delay": 0.5, "Spawns": ["/Holder"] },
            "Waves": [ { "Count": 1 }, { "Delay": 2, "comment": "second" } ] },
          { "type": "DataProbe", "Tint": [0.5, 0.25, 1], "Mode": 1, "Count": 3.0, "Speed": 4 } ],
        "children": [
          { "name": "Child", "active": false, "position": [0, 0, 1],
            "components": [ { "type": "DataTarget", "enabled": false, "Hits": 4 } ] } ] },
      { "name": "Target", "components": [ { "type": "DataTarget", "Hits": 1 } ] } ] })json");

    SceneObject* holder = scene->findIncludingInactive("/Holder");
    SceneObject* child = scene->findIncludingInactive("/Holder/Child");
    SceneObject* target = scene->findIncludingInactive("/Target");
    ASSERT_TRUE(holder && child && target);
    EXPECT_FALSE(scene->live());

    EXPECT_EQ(holder->tag(), "Player");
    EXPECT_EQ(holder->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(near(holder->transform().localRotation(), Quaternion::euler(10, 20, 30)));
    EXPECT_EQ(holder->transform().localScale(), Vector3(2, 3, 4));
    EXPECT_EQ(child->parent(), holder);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->transform().localPosition(), Vector3(0, 0, 1));

    const auto probes = holder->getComponents<DataProbe>();
    ASSERT_EQ(probes.size(), 2u);
    const DataProbe& p = *probes[0];
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Count, -7);
    EXPECT_EQ(p.Speed, 2.5f);
    EXPECT_EQ(p.Label, "hi");
    EXPECT_EQ(p.Offset, Vector2(1, -1));
    EXPECT_EQ(p.Point, Vector3(4, 5, 6));
    EXPECT_TRUE(near(p.Turn, Quaternion::euler(0, 90, 0)));
    // Hex pairs run red, green, blue, alpha, each divided by 255: FF is 255, 80 is 128, 00 is 0
    // and 40 is 64.
    EXPECT_EQ(p.Tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(p.Area, Rect(1, 2, 3, 4));
    EXPECT_EQ(p.Kind, Mode::B);
    EXPECT_EQ(p.Other.get(), target);
    // A Ref to a component type is written as the path of its object, and the loader picks the
    // DataTarget on it. Other has the same path but holds the object itself.
    EXPECT_EQ(p.Aim.get(), target->getComponent<DataTarget>());
    EXPECT_EQ(p.Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p.Others.size(), 3u);
    EXPECT_EQ(p.Others[0].get(), target);
    // null keeps its slot, so the entries after it do not shift.
    EXPECT_EQ(p.Others[1].get(), nullptr);
    EXPECT_EQ(p.Others[2].get(), child);
    EXPECT_EQ(p.First.Count, 3);
    EXPECT_EQ(p.First.Delay, 0.5f);
    ASSERT_EQ(p.First.Spawns.size(), 1u);
    EXPECT_EQ(p.First.Spawns[0].get(), holder);
    ASSERT_EQ(p.Waves.size(), 2u);
    EXPECT_EQ(p.Waves[0].Count, 1);
    EXPECT_EQ(p.Waves[1].Delay, 2.0f);

    // The other value forms: colour without alpha, enum by index, an integral float, an integer float.
    const DataProbe& q = *probes[1];
    EXPECT_EQ(q.Tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(q.Kind, Mode::B);
    EXPECT_EQ(q.Count, 3);
    EXPECT_EQ(q.Speed, 4.0f);

    const DataTarget* childTarget = child->getComponent<DataTarget>();
    ASSERT_NE(childTarget, nullptr);
    // "enabled" is handled apart from reflect, so it works on DataTarget although that reflects
    // Hits alone.
    EXPECT_FALSE(childTarget->enabled());
    EXPECT_EQ(childTarget->Hits, 4);

    // Components wake when the scene goes live, not while it loads.
    EXPECT_EQ(p.awakeCalls, 0);
    // p refers to the component inside the scene, so the same object is checked before and after.
    // Aim was a forward reference, which awake finds set.
    scene->goLive();
    EXPECT_EQ(p.awakeCalls, 1);
    EXPECT_TRUE(p.awakeSawAim);
}

// Early is read first yet points at objects defined after it, among them a nested one and an
// inactive one. Two roots may share a name; a path then has to lead to the same root that findRoot
// returns, so the two ways of lookup agree.
TEST_F(SceneFileTest, PathsMayNameObjectsDefinedLaterAndDuplicateRootsLoad) {
    auto scene = load(R"json({ "objects": [
      { "name": "Early", "components": [
          { "type": "DataProbe", "Other": "/Late/Deep/Deeper", "Aim": "/Late/Deep",
            "Others": ["/Late", "/Twin"] } ] },
      { "name": "Twin" },
      { "name": "Twin" },
      { "name": "Late", "children": [
          { "name": "Deep", "components": [ { "type": "DataTarget" } ],
            "children": [ { "name": "Deeper", "active": false } ] } ] } ] })json");

    const DataProbe* probe = scene->findIncludingInactive("/Early")->getComponent<DataProbe>();
    SceneObject* deep = scene->findIncludingInactive("/Late/Deep");
    ASSERT_TRUE(probe && deep);
    EXPECT_EQ(probe->Other.get(), scene->findIncludingInactive("/Late/Deep/Deeper"));
    EXPECT_EQ(probe->Aim.get(), deep->getComponent<DataTarget>());
    ASSERT_EQ(probe->Others.size(), 2u);
    EXPECT_EQ(probe->Others[0].get(), scene->findRoot("Late"));
    EXPECT_EQ(probe->Others[1].get(), scene->findRoot("Twin"));
    EXPECT_EQ(scene->roots().size(), 4u);
}

class TemplateTest : public SceneFileTest {
protected:
    void SetUp() override {
        // Missile has to load first: Jet names it in Aim, and no file loader is installed here, so
        // a template not yet added would be reported as unknown.
        missile =
            addTemplate("Missile", R"json({ "components": [ { "type": "DataTarget", "Hits": 9 } ] })json");
        // Paths inside a template start at its own root, so "/Jet/Gun" is this Gun, while
        // "Missile", without a slash, is another template. Hits is 1 on Jet, 2 on Gun and 9 on
        // Missile to tell the three apart.
        jet = addTemplate("Jet", R"json({ "name": "Jet", "tag": "Enemy", "components": [
            { "type": "DataProbe", "Count": 1, "Label": "jet", "Other": "/Jet/Gun", "Aim": "Missile",
              "Others": ["/Jet", "/Jet/Gun", "Missile"] },
            { "type": "DataTarget", "Hits": 1 } ],
          "children": [
            { "name": "Gun", "position": [0, 1, 0], "components": [ { "type": "DataTarget", "Hits": 2 } ] },
            { "name": "Wing" } ] })json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use both
        // pointers without a check.
        ASSERT_TRUE(missile && jet);
    }

    static std::vector<SceneObject*> childrenOf(const SceneObject& o) {
        std::vector<SceneObject*> out;
        for (Transform* t : o.transform().children()) out.push_back(&t->object());
        return out;
    }

    SceneObject* missile = nullptr;
    SceneObject* jet = nullptr;
};

TEST_F(TemplateTest, TemplatesLiveInTheLibrarySceneAndReferToTheirOwnTree) {
    EXPECT_EQ(engine.templates().findLoaded("Jet"), jet);
    EXPECT_TRUE(engine.templates().isTemplate(*jet));
    EXPECT_EQ(jet->parent(), nullptr);
    EXPECT_FALSE(engine.templates().scene().live());
    const DataProbe* probe = jet->getComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Other.get(), jet->findChild("Gun"));
    // A template name used as a reference gives the template's own component, not a copy of
    // Missile.
    EXPECT_EQ(probe->Aim.get(), missile->getComponent<DataTarget>());
}

// Component entries match by type in order, children by name in order, and an entry with no match
// left adds a new one. The template has one DataTarget, so Hits 3 overrides it and Hits 4 becomes
// a second. It has one Gun, so the first Gun entry merges and the second is new. The entry gives
// no name, so the root takes the template's.
TEST_F(TemplateTest, InstanceOverridesComponentsAndMergesChildren) {
    auto scene = load(R"json({ "objects": [
      { "template": "Jet", "position": [5, 0, 0],
        "components": [ { "type": "DataProbe", "Count": 42 },
                        { "type": "DataTarget", "Hits": 3 },
                        { "type": "DataTarget", "Hits": 4 } ],
        "children": [ { "name": "Gun", "components": [ { "type": "DataTarget", "Hits": 7 } ] },
                      { "name": "Gun", "tag": "Spare" },
                      { "name": "Pod", "components": [ { "type": "DataTarget" } ] } ] } ] })json");

    SceneObject* root = scene->findRoot("Jet");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Enemy");
    EXPECT_EQ(root->transform().localPosition(), Vector3(5, 0, 0));

    // The template's probe and target took the overrides; the second target entry added one.
    ASSERT_EQ(root->components().size(), 3u);
    const DataProbe* probe = root->getComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 42);
    // Overrides work per field: the entry names Count alone, so Label still comes from the
    // template.
    EXPECT_EQ(probe->Label, "jet");
    const auto targets = root->getComponents<DataTarget>();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->Hits, 3);
    EXPECT_EQ(targets[1]->Hits, 4);

    // Gun merged (its template position kept), a second Gun and a Pod were added after Wing.
    const auto kids = childrenOf(*root);
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0]->name(), "Gun");
    EXPECT_EQ(kids[0]->transform().localPosition(), Vector3(0, 1, 0));
    ASSERT_EQ(kids[0]->getComponents<DataTarget>().size(), 1u);
    EXPECT_EQ(kids[0]->getComponent<DataTarget>()->Hits, 7);
    EXPECT_EQ(kids[1]->name(), "Wing");
    EXPECT_EQ(kids[2]->name(), "Gun");
    EXPECT_EQ(kids[2]->tag(), "Spare");
    EXPECT_TRUE(kids[2]->components().empty());
    EXPECT_EQ(kids[3]->name(), "Pod");
    EXPECT_NE(kids[3]->getComponent<DataTarget>(), nullptr);

    // The template itself is untouched.
    EXPECT_EQ(jet->getComponent<DataProbe>()->Count, 1);
    EXPECT_EQ(jet->getComponents<DataTarget>().size(), 1u);
    EXPECT_EQ(jet->getComponent<DataTarget>()->Hits, 1);
    EXPECT_EQ(jet->findChild("Gun")->getComponent<DataTarget>()->Hits, 2);
    EXPECT_EQ(childrenOf(*jet).size(), 2u);
}

TEST_F(TemplateTest, InternalReferencesFollowTheCopyOthersAreKept) {
    // A template built on another one: references reach the final copy through both clones.
    addTemplate("Ace",
                R"json({ "template": "Jet", "components": [ { "type": "DataProbe", "Count": 5 } ] })json");
    auto scene = load(R"json({ "objects": [
      { "template": "Jet" },
      { "name": "Second", "template": "Jet", "components": [ { "type": "DataProbe", "Other": "/Radar" } ] },
      { "template": "Ace" },
      { "name": "Radar" } ] })json");

    // Both copies must meet the same rules although Ace is a copy of a copy: after its two clones,
    // Other has to point at the Gun under the Ace in this scene, not at the one in the Ace
    // template or in Jet.
    for (const char* name : {"Jet", "Ace"}) {
        SCOPED_TRACE(name);
        SceneObject* root = scene->findRoot(name);
        ASSERT_NE(root, nullptr);
        const DataProbe* probe = root->getComponent<DataProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->Other.get(), root->findChild("Gun"));
        // Missile lies outside the copied tree, so the reference is left alone and the copies
        // share the one template object.
        EXPECT_EQ(probe->Aim.get(), missile->getComponent<DataTarget>());
        ASSERT_EQ(probe->Others.size(), 3u);
        EXPECT_EQ(probe->Others[0].get(), root);
        EXPECT_EQ(probe->Others[1].get(), root->findChild("Gun"));
        EXPECT_EQ(probe->Others[2].get(), missile);
    }
    EXPECT_EQ(scene->findRoot("Ace")->getComponent<DataProbe>()->Count, 5);
    const DataProbe* second = scene->findRoot("Second")->getComponent<DataProbe>();
    // The override replaces the copied reference with a scene path, while Others, which the entry
    // does not name, still moved to Second's own Gun.
    EXPECT_EQ(second->Other.get(), scene->findRoot("Radar"));
    EXPECT_EQ(second->Others[1].get(), scene->findRoot("Second")->findChild("Gun"));

    // Template components never wake, also after the scene does.
    scene->goLive();
    EXPECT_EQ(scene->findRoot("Jet")->getComponent<DataProbe>()->awakeCalls, 1);
    // Copies wake with the scene they are in; jet stays in the library scene, which goLive on this
    // scene does not touch.
    EXPECT_EQ(jet->getComponent<DataProbe>()->awakeCalls, 0);
}

struct ErrorCase {
    const char* json;
    const char* message; // a fragment of the one-line message
};

TEST_F(TemplateTest, SceneErrorsNameTheFileObjectAndField) {
    addTemplate("Bare", R"json({ "name": "Bare" })json");
    const ErrorCase cases[] = {
        {"{\n  \"objects\": [\n    {\"name\": }\n  ]\n}", "data/scenes/Test.json:3:14: syntax error"},
        {R"([1, 2])", "Test.json: expected an object with an \"objects\" array, got [1,2]"},
        {R"({"objects": [], "extra": 1})", "Test.json: unknown top-level key \"extra\""},
        {R"({"objects": [], "comment": 5})", "Test.json: unknown top-level key \"comment\""},
        {R"({"objects": {}})", "Test.json: objects: expected an array, got {}"},
        {R"({"objects": [{"tag": "x"}]})",
         "Test.json: objects[0]: an object needs a \"name\" or a \"template\""},
        {R"({"objects": [5]})", "Test.json: objects[0]: expected an object, got 5"},
        {R"({"objects": [{"name": "A/B"}]})",
         "Test.json: objects[0] name: a name cannot contain \"/\", got \"A/B\""},
        {R"({"objects": [{"name": ""}]})",
         "Test.json: objects[0] name: expected a non-empty string, got \"\""},
        {R"({"objects": [{"template": 5}]})",
         "Test.json: objects[0] template: expected a non-empty string, got 5"},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "Test.json: /A: unknown key \"positon\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "Test.json: /A position: expected [x, y, z], got [1,2]"},
        {R"({"objects": [{"name": "A", "rotation": "up"}]})",
         "/A rotation: expected [pitch, yaw, roll] in degrees"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})",
         "/A active: expected true or false, got \"yes\""},
        {R"({"objects": [{"name": "A", "tag": 3}]})", "/A tag: expected a string, got 3"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", )"
         R"("components": [{"type": "DataTarget", "Hits": "x"}]}]}]})",
         "Test.json: /A/B DataTarget.Hits: expected an integer, got \"x\""},
        {R"({"objects": [{"name": "A", "children": [{"tag": "t"}]}]})",
         "/A children[0]: an object needs a \"name\" or a \"template\""},
        {R"({"objects": [{"name": "A", "components": [{"Hits": 1}]}]})",
         "Test.json: /A components[0]: a component needs a \"type\" string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbeX"}]}]})",
         "Test.json: /A: unknown component type \"DataProbeX\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Cont": 1}]}]})",
         "Test.json: /A DataProbe.Cont: no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTarget", "enabled": 1}]}]})",
         "/A DataTarget.enabled: expected true or false, got 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Speed": "fast"}]}]})",
         "Test.json: /A DataProbe.Speed: expected a number, got \"fast\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Speed": 1e39}]}]})",
         "/A DataProbe.Speed: expected a number in float range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Count": 1.5}]}]})",
         "/A DataProbe.Count: expected an integer, got 1.5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Count": 3000000000}]}]})",
         "/A DataProbe.Count: integer out of range, got 3000000000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Count": -2147483649}]}]})",
         "/A DataProbe.Count: integer out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Flag": 1}]}]})",
         "/A DataProbe.Flag: expected true or false, got 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Label": 1}]}]})",
         "/A DataProbe.Label: expected a string, got 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Offset": [1, "2"]}]}]})",
         "/A DataProbe.Offset: expected [x, y]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Area": [1, 2, 3]}]}]})",
         "/A DataProbe.Area: expected [x, y, width, height]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Tint": "#GG0000"}]}]})",
         "/A DataProbe.Tint: expected [r, g, b], [r, g, b, a] or \"#RRGGBB\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Tint": [1, 0]}]}]})",
         "/A DataProbe.Tint: expected [r, g, b]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Mode": "C"}]}]})",
         "/A DataProbe.Mode: \"C\" is not one of A, B"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Mode": "a"}]}]})",
         "/A DataProbe.Mode: \"a\" is not one of A, B"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Mode": 2}]}]})",
         "/A DataProbe.Mode: index 2 is outside 0..1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Mode": -1}]}]})",
         "/A DataProbe.Mode: index -1 is outside 0..1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Numbers": 1}]}]})",
         "/A DataProbe.Numbers: expected an array, got 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Numbers": [1, "x"]}]}]})",
         "/A DataProbe.Numbers[1]: expected an integer, got \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "First": {"Cont": 1}}]}]})",
         "/A DataProbe.First.Cont: no such field in Wave"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "First": [1]}]}]})",
         "/A DataProbe.First: expected an object (Wave), got [1]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", )"
         R"("Waves": [{}, {"Delay": "x"}]}]}]})",
         "/A DataProbe.Waves[1].Delay: expected a number, got \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", )"
         R"("Waves": [{"Spawns": ["/B"]}]}]}]})",
         "/A DataProbe.Waves[0].Spawns[0]: \"/B\" names no object"},
        {R"({"objects": [{"template": "Nope"}]})", "Test.json: /Nope: unknown template \"Nope\""},
        {R"({"objects": [{"name": "A", "template": "Nope"}]})", "Test.json: /A: unknown template \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Other": "Nope"}]}]})",
         "/A DataProbe.Other: unknown template \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Other": "/A/Afterburner"}]}]})",
         "Test.json: /A DataProbe.Other: \"/A/Afterburner\" names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Other": "/Jet"}]}]})",
         "/A DataProbe.Other: \"/Jet\" names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Aim": "/A"}]}]})",
         "Test.json: /A DataProbe.Aim: \"/A\" has no DataTarget component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Aim": "Bare"}]}]})",
         "/A DataProbe.Aim: template \"Bare\" has no DataTarget component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Other": 5}]}]})",
         "/A DataProbe.Other: expected a \"/\" path, a template name or null, got 5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "Other": "A/B"}]}]})",
         "/A DataProbe.Other: expected a path starting with \"/\" or a template name, got \"A/B\""},
        {R"({"objects": [{"template": "Jet", "children": [{"name": "Gun", )"
         R"("components": [{"type": "DataTarget", "Hits": 1.5}]}]}]})",
         "Test.json: /Jet/Gun DataTarget.Hits: expected an integer, got 1.5"},
        {R"({"objects": [{"template": "Jet", "children": [{"name": "Gun", "colour": 1}]}]})",
         "Test.json: /Jet/Gun: unknown key \"colour\""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Cases share one engine, so a failed load must leave it fit for the next one. The lambda
        // holds c by reference, which is fine as it runs at once.
        const std::string message = errorOf([&] { load(c.json); });
        EXPECT_THAT(message, StartsWith("data/scenes/Test.json"));
        EXPECT_THAT(message, HasSubstr(c.message));
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST_F(TemplateTest, TemplateErrorsNameTheTemplateFile) {
    // Each case loads under the name Loop, so a reference to "Loop" meets a load in progress and
    // reports the chain. "/Jet/Gun" fails though Jet is loaded, because a path in a template
    // searches its own tree only. A root without a name is called /Loop after the template.
    const ErrorCase cases[] = {
        {R"({"template": "Loop"})",
         "data/templates/Loop.json: /Loop: template \"Loop\" refers to itself (Loop -> Loop)"},
        {R"({"name": "Loop", "components": [{"type": "DataProbe", "Other": "Loop"}]})",
         "Loop.json: /Loop DataProbe.Other: template \"Loop\" refers to itself"},
        {R"({"name": "Plane"})",
         "Loop.json: /Loop name: the template is \"Loop\" but its object is named \"Plane\""},
        {R"({"name": "Loop", "component": []})", "Loop.json: /Loop: unknown key \"component\""},
        {R"({"name": "Loop", "components": [{"type": "DataProbe", "Other": "/Jet/Gun"}]})",
         "Loop.json: /Loop DataProbe.Other: \"/Jet/Gun\" names no object"},
        {R"({"children": [{"name": "Gun", "components": [{"type": "DataProbe", "Other": "/Loop/Barrel"}]}]})",
         "Loop.json: /Loop/Gun DataProbe.Other: \"/Loop/Barrel\" names no object"},
        {R"([])", "Loop.json: /Loop: expected an object, got []"},
    };
    // Taken after SetUp, so Missile and Jet are already counted and a difference can only come
    // from a failed load.
    const std::size_t objectsBefore = engine.templates().scene().objects().size();
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string message = errorOf([&] { addTemplate("Loop", c.json); });
        EXPECT_THAT(message, HasSubstr(c.message));
        // A template that fails leaves nothing behind.
        EXPECT_EQ(engine.templates().findLoaded("Loop"), nullptr);
        // The count also catches children or half-built objects that findLoaded would not show.
        // The name has to be free again too, as the next case reuses it.
        EXPECT_EQ(engine.templates().scene().objects().size(), objectsBefore);
    }
}

TEST_F(TemplateTest, DumpUsesTheLoadFormsAndLoadsBack) {
    // Holder's entry is kept apart from the rest so that its dump can take its place later. The
    // second piece begins with a comma and closes the array and the object, so the pieces make
    // valid JSON only when joined in this order.
    const std::string holderSpec = R"json({ "name": "Holder", "tag": "Player", "active": false,
        "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 2, 1],
        "components": [
          { "type": "DataProbe", "enabled": false, "Flag": true, "Count": -7, "Speed": 0.1, "Label": "hi",
            "Offset": [1, -1], "Point": [4, 5, 6], "Turn": [30, 60, 0], "Tint": "#FF800040",
            "Area": [1, 2, 3, 4], "Mode": "B", "Other": "Missile", "Aim": "/Target/Sub", "Numbers": [1, 2, 3],
            "Others": ["/Target", null, "Jet"],
            "First": { "Count": 3, "Delay": 0.5, "Spawns": ["/Target/Sub"] },
            "Waves": [ { "Count": 1 }, { "Delay": 2 } ] },
          { "type": "DataTarget", "Hits": 2 } ] })json";
    const std::string rest = R"json(,
      { "name": "Target",
        "children": [ { "name": "Sub", "components": [ { "type": "DataTarget" } ] } ] } ] })json";
    auto scene = load(R"({ "objects": [ )" + holderSpec + rest);
    SceneObject* holder = scene->findIncludingInactive("/Holder");
    ASSERT_NE(holder, nullptr);

    const json dump = dumpObject(*holder);
    EXPECT_EQ(dump["path"], "/Holder");
    EXPECT_EQ(dump["active"], false);
    const json& probe = dump["components"][0];
    EXPECT_EQ(probe["type"], "DataProbe");
    EXPECT_EQ(probe["enabled"], false);
    EXPECT_EQ(probe["Mode"], "B");
    EXPECT_EQ(probe["Other"], "Missile");   // a template by its name
    EXPECT_EQ(probe["Aim"], "/Target/Sub"); // a component by its object's path
    EXPECT_EQ(probe["Others"], json::parse(R"(["/Target", null, "Jet"])"));
    // Widened to double, the float is about 0.10000000149; printed that way, the dump would show
    // digits that the scene text never had.
    EXPECT_EQ(probe["Speed"].dump(), "0.1"); // the shortest form that reads back as the same float
    EXPECT_EQ(dump["components"][1], json::parse(R"({"type": "DataTarget", "enabled": true, "Hits": 2})"));

    // Without its path the dump is an object entry: loaded again, it dumps the same.
    json entry = dump;
    entry.erase("path");
    auto again = load(R"({ "objects": [ )" + entry.dump() + rest);
    SceneObject* copy = again->findIncludingInactive("/Holder");
    ASSERT_NE(copy, nullptr);
    // The path has to lead to Sub in the new scene, not to the one in the first scene, which is
    // still alive.
    EXPECT_EQ(copy->getComponent<DataProbe>()->Aim.get(),
              again->findIncludingInactive("/Target/Sub")->getComponent<DataTarget>());
    // The rotation has been through a quaternion once more than in the first dump, so numbers may
    // drift a little, while keys, strings and structure must be equal.
    expectJsonNear(dumpObject(*copy), dump);

    // A reference whose target is gone dumps as null.
    scene->markForDestroy(*scene->findIncludingInactive("/Target"));
    // Aim points at a component of Sub, a child of Target, so destroying the parent has to clear
    // references into the whole tree below it, not just those to Target itself.
    scene->flushDestroyed();
    // A copy, not a reference: the dump it is taken from is a temporary that is gone after this
    // statement.
    const json after = dumpObject(*holder)["components"][0];
    EXPECT_TRUE(after["Aim"].is_null());
    EXPECT_TRUE(after["Others"][0].is_null());
}

TEST_F(TemplateTest, DumpOfATemplateKeepsItsOwnReferencesAsPaths) {
    // Inside Jet, "/Jet" means this copy, so the dump must not turn it into the template name "Jet".
    const json probe = dumpObject(*jet)["components"][0];
    EXPECT_EQ(probe["Other"], "/Jet/Gun");
    EXPECT_EQ(probe["Others"], json::parse(R"(["/Jet", "/Jet/Gun", "Missile"])"));
    EXPECT_EQ(probe["Aim"], "Missile");
}

TEST_F(SceneFileTest, InspectPrintsTheTreeWithTagsStateAndComponents) {
    auto scene = load(R"json({ "objects": [
      { "name": "Plane1", "tag": "Player",
        "components": [ { "type": "DataProbe" }, { "type": "DataTarget", "enabled": false } ],
        "children": [ { "name": "Afterburner", "active": false,
                        "children": [ { "name": "Flame", "components": [ { "type": "DataTarget" } ] } ] },
                      { "name": "Gun" } ] },
      { "name": "Empty" } ] })json");
    // Two spaces per level. Flame has no mark, since the state printed is the object's own and not
    // that of its inactive parent. A name gets a colon only when components follow, so Gun and
    // Empty end bare.
    EXPECT_EQ(inspectScene(*scene), "Plane1 [Player]: DataProbe, DataTarget (disabled)\n"
                                    "  Afterburner (inactive)\n"
                                    "    Flame: DataTarget\n"
                                    "  Gun\n"
                                    "Empty\n");
}

// Real files under a temporary data directory, read through the loaders the engine uses.
class DataFilesTest : public SceneFileTest {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the counter keeps tests in one process
        // apart: the first test gets a directory ending in -0, the next in -1.
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("volantis-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        // From here scenes and templates are found by name under root, unlike in the text tests,
        // which must load a template before using it.
        installDataLoaders(engine, root);
    }
    void TearDown() override {
        std::error_code ec;
        // With the error_code overload a failed cleanup is reported in ec instead of thrown, so it
        // does not turn into a test failure.
        fs::remove_all(root, ec);
    }
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // Goes by scene name through the scene manager, so the message has to carry the path that the
    // loader built from root.
    std::string errorLoading(const std::string& scene) {
        try {
            engine.scenes().load(scene);
        } catch (const DataError& e) {
            return e.what();
        }
        return "(no error)";
    }

    fs::path root;
};

TEST_F(DataFilesTest, SceneManagerLoadsScenesAndTemplatesFromFiles) {
    write("templates/Missile.json", R"({ "components": [ { "type": "DataTarget", "Hits": 9 } ] })");
    write("templates/Jet.json",
          R"({ "name": "Jet", "components": [ { "type": "DataProbe", "Aim": "Missile" } ],
                                     "children": [ { "name": "Gun" } ] })");
    // Lead refers to Wingman and to Gun, which exists only after the Jet entry has been copied
    // from its template, so instances have to be in place before references resolve.
    write("scenes/Sandbox.json", R"({ "objects": [
        { "name": "Lead", "components": [ { "type": "DataProbe", "Aim": "/Wingman", "Other": "/Jet/Gun" } ] },
        { "template": "Jet" },
        { "name": "Wingman", "components": [ { "type": "DataTarget" } ] } ] })");
    // The file exists already, yet findLoaded gives null: it reports what is loaded and reads
    // nothing. That makes the later non-null results proof of loading on demand.
    EXPECT_EQ(engine.templates().findLoaded("Jet"), nullptr);

    engine.scenes().load("Sandbox");
    Scene& scene = engine.activeScene();
    EXPECT_EQ(scene.name(), "Sandbox");
    // Unlike loadSceneText, the scene manager leaves the scene active and live, so awake has run
    // without a goLive call here.
    EXPECT_TRUE(scene.live());
    // Both templates were read on demand, Missile through Jet's reference.
    SceneObject* missile = engine.templates().findLoaded("Missile");
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(engine.templates().findLoaded("Jet"), nullptr);

    const DataProbe* lead = scene.find("/Lead")->getComponent<DataProbe>();
    EXPECT_EQ(lead->awakeCalls, 1);
    EXPECT_TRUE(lead->awakeSawAim);
    EXPECT_EQ(lead->Other.get(), scene.find("/Jet/Gun"));
    EXPECT_EQ(scene.find("/Jet")->getComponent<DataProbe>()->Aim.get(), missile->getComponent<DataTarget>());
}

TEST_F(DataFilesTest, FileProblemsNameTheFileAsGiven) {
    // A and B need each other, so the Cycle scene reads A, then B, and meets A again while it is
    // still loading. The error is reported from B, where the chain A -> B -> A closes.
    write("templates/A.json", R"({ "template": "B" })");
    write("templates/B.json", R"({ "template": "A" })");
    write("templates/Broken.json", R"({ "components": [ { "type": "DataTarget", "Hits": true } ] })");
    write("scenes/Cycle.json", R"({ "objects": [ { "template": "A" } ] })");
    write("scenes/UsesBroken.json", R"({ "objects": [ { "template": "Broken" } ] })");
    write("scenes/Missing.json", R"({ "objects": [ { "template": "Nowhere" } ] })");
    write("scenes/Syntax.json", "{ \"objects\": [\n  { \"name\": \"A\" ]\n}");
    // A directory with the name of a scene file: the path exists, so "no such file" would mislead
    // and the case has its own message.
    fs::create_directories(root / "scenes" / "Folder.json");
    const std::string dir = root.string();

    EXPECT_EQ(errorLoading("Nope"), dir + "/scenes/Nope.json: no such file");
    EXPECT_EQ(errorLoading("Folder"), dir + "/scenes/Folder.json: is a directory, not a file");
    EXPECT_EQ(errorLoading("Cycle"),
              dir + "/templates/B.json: /B: template \"A\" refers to itself (A -> B -> A)");
    EXPECT_EQ(errorLoading("UsesBroken"),
              dir + "/templates/Broken.json: /Broken DataTarget.Hits: expected an integer, got true");
    // An unknown template is blamed on the scene that names it, a template with a bad value on the
    // template's own file.
    EXPECT_EQ(errorLoading("Missing"), dir + "/scenes/Missing.json: /Nowhere: unknown template \"Nowhere\"");
    EXPECT_THAT(errorLoading("Syntax"), StartsWith(dir + "/scenes/Syntax.json:2:17: "));

    // A relative path stays relative in the message.
    EXPECT_EQ(
        [&] {
            try {
                // Called directly, because the scene manager would put root in front of the path.
                loadSceneFile(engine, "no-such-dir/scenes/Sandbox.json", "Sandbox");
            } catch (const DataError& e) {
                return std::string(e.what());
            }
            return std::string("(no error)");
        }(),
        "no-such-dir/scenes/Sandbox.json: no such file");
}

} // namespace
