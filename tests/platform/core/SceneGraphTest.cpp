/*
 * Tests the scene's object tree: how activity passes from parents to children, how objects and
 * components are found, and what moving, creating or destroying them changes. Most tests start
 * from the same six objects, part of them inactive, and compare the pointers or paths a look-up
 * returns. Two tests apply a list of changes one after another and check the look-up against a
 * plain scan or search after each, so that an answer left over from before a change would show.
 */
#include "CoreTestSupport.h"

#include "platform/core/MarkedHolders.h"

#include <functional>
#include <string_view>
#include <vector>

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using coretest::Events;
using namespace engine;

// Has no behaviour of its own; a search by this type finds just the instances that a test has
// added.
class SceneLookupProbe : public Component {
    VOLANTIS_COMPONENT(SceneLookupProbe)
public:
    int id = 0;
};

// A kind whose holders are listed by tree shape.
class MarkedProbe : public Component {
    VOLANTIS_COMPONENT(MarkedProbe)
public:
    bool marksTree() const override { return true; }
};

// The tree used by the look-up tests:
//   /Plane            (active)
//     /Plane/Wing     (active)
//       /Plane/Wing/Gun
//   /Hangar           (inactive)
//     /Hangar/Wing
//   /Wing             (active root with the same name as the children above)
class SceneGraphTest : public CoreFixture {
protected:
    // The order of creation matters, because a look-up by name returns the earliest match. Of the
    // three objects called "Wing", the plane's comes first, the hangar's is an inactive one in
    // between, and the root comes last.
    void SetUp() override {
        plane = &scene().createObject("Plane");
        planeWing = &scene().createObject("Wing", plane);
        gun = &scene().createObject("Gun", planeWing);
        hangar = &scene().createObject("Hangar");
        hangarWing = &scene().createObject("Wing", hangar);
        rootWing = &scene().createObject("Wing");
        hangar->setActive(false);
    }

    // These point into the scene and own nothing. Once a test has destroyed the hangar and run a
    // frame, the hangar pointer must not be followed any more.
    SceneObject* plane = nullptr;
    SceneObject* planeWing = nullptr;
    SceneObject* gun = nullptr;
    SceneObject* hangar = nullptr;
    SceneObject* hangarWing = nullptr;
    SceneObject* rootWing = nullptr;
};

// An object's own flag is kept apart from its state in the hierarchy. Switching off the plane
// leaves the wing's flag true, so switching the plane on again brings back the whole branch
// without touching the children.
TEST_F(SceneGraphTest, DeactivatingAParentMakesTheSubtreeInactiveInHierarchy) {
    plane->setActive(false);
    EXPECT_FALSE(plane->activeSelf());
    EXPECT_TRUE(planeWing->activeSelf());
    EXPECT_FALSE(planeWing->activeInHierarchy());
    EXPECT_FALSE(gun->activeInHierarchy());
    plane->setActive(true);
    EXPECT_TRUE(gun->activeInHierarchy());
}

TEST_F(SceneGraphTest, ReparentingUnderAnInactiveObjectDeactivates) {
    CoreProbe& p = addProbe(*gun, "Gun");
    // The gun was active when the probe was added, so awake and onEnable are already noted; moving
    // it under the inactive hangar adds onDisable.
    gun->transform().setParent(&hangar->transform());
    EXPECT_FALSE(gun->activeInHierarchy());
    EXPECT_EQ(eventsOf("Gun"), (Events{"awake", "onEnable", "onDisable"}));
    // A null parent turns the gun into an active root. That gives the second onEnable, after the
    // one from adding the probe, and shortens the path to "/Gun".
    gun->transform().setParent(nullptr);
    EXPECT_TRUE(gun->activeInHierarchy());
    EXPECT_EQ(p.count("onEnable"), 2);
    EXPECT_EQ(gun->path(), "/Gun");
}

// One query with its two expected answers. They are given as paths because the parameters are
// built before SetUp has created any object.
struct LookupCase {
    const char* query;
    const char* expected;    // path of the object found by find(), or null
    const char* inactiveToo; // path found by findIncludingInactive(), or null
    // Google Test prints a failing parameter through this operator; without it the struct would
    // appear as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const LookupCase& c) {
        return os << '"' << c.query << '"';
    }
};

// Joins the tree with the parameter, so each query runs against a newly built tree.
class SceneLookup : public SceneGraphTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SceneLookup, FindsByPathOrName) {
    const LookupCase c = GetParam();
    SceneObject* found = scene().find(c.query);
    SceneObject* any = scene().findIncludingInactive(c.query);
    // A null result and a null expectation both turn into "(none)", so they compare as text and no
    // null pointer is followed.
    EXPECT_EQ(found ? found->path() : "(none)", c.expected ? c.expected : "(none)");
    EXPECT_EQ(any ? any->path() : "(none)", c.inactiveToo ? c.inactiveToo : "(none)");
}

// A leading slash ties the query to a root; without it the match may start deeper in the tree. So
// "/Wing" gives the root, "Wing" the plane's child, which was created earlier, and "/Gun" nothing.
// An object that is inactive, or lies under an inactive one, is found only by the second look-up,
// as "Hangar/Wing" shows.
INSTANTIATE_TEST_SUITE_P(
    Queries, SceneLookup,
    ::testing::Values(LookupCase{"/Plane/Wing/Gun", "/Plane/Wing/Gun", "/Plane/Wing/Gun"},
                      LookupCase{"/Plane/Wing", "/Plane/Wing", "/Plane/Wing"},
                      LookupCase{"/Wing", "/Wing", "/Wing"}, // a root, not the first object named so
                      LookupCase{"Wing", "/Plane/Wing", "/Plane/Wing"}, // first in creation order
                      LookupCase{"Gun", "/Plane/Wing/Gun", "/Plane/Wing/Gun"},
                      LookupCase{"Wing/Gun", "/Plane/Wing/Gun", "/Plane/Wing/Gun"},
                      LookupCase{"Plane/Wing/Gun", "/Plane/Wing/Gun", "/Plane/Wing/Gun"},
                      LookupCase{"Hangar/Wing", nullptr, "/Hangar/Wing"},
                      LookupCase{"/Hangar/Wing", nullptr, "/Hangar/Wing"},
                      LookupCase{"Hangar", nullptr, "/Hangar"},
                      LookupCase{"/Gun", nullptr, nullptr}, // not a root
                      LookupCase{"/Plane/Gun", nullptr, nullptr}, LookupCase{"Nothing", nullptr, nullptr},
                      LookupCase{"", nullptr, nullptr}));

TEST_F(SceneGraphTest, NameLookupSkipsInactiveMatchesForLaterActiveOnes) {
    // "Wing" under the inactive hangar is skipped; with the plane's wing gone, the root one is next.
    planeWing->setActive(false);
    EXPECT_EQ(scene().find("Wing"), rootWing);
    EXPECT_EQ(scene().findIncludingInactive("Wing"), planeWing);
}

TEST_F(SceneGraphTest, ChildLookupIsRelativeAndIncludesInactive) {
    // The path starts below the object asked, so the plane's own name is not part of it.
    EXPECT_EQ(plane->findChild("Wing/Gun"), gun);
    EXPECT_EQ(plane->findChild("Wing"), planeWing);
    // The hangar is inactive, but neither this look-up nor findRoot() below takes activity into
    // account.
    EXPECT_EQ(hangar->findChild("Wing"), hangarWing);
    EXPECT_EQ(plane->findChild("Gun"), nullptr) << "only direct paths, not a deep search";
    EXPECT_EQ(scene().findRoot("Hangar"), hangar);
    EXPECT_EQ(scene().findRoot("Gun"), nullptr);
}

TEST_F(SceneGraphTest, TagSearchesSkipInactiveObjects) {
    gun->setTag("Enemy");
    // This object's own flag is still on; it is left out of the searches because its parent is
    // inactive.
    hangarWing->setTag("Enemy");
    rootWing->setTag("Enemy");
    EXPECT_EQ(scene().findWithTag("Enemy"), gun);
    EXPECT_EQ(scene().findAllWithTag("Enemy"), (std::vector<SceneObject*>{gun, rootWing}));
    EXPECT_EQ(scene().findWithTag("Untagged"), plane) << "objects start untagged";
    // Takes the gun out together with the plane, which leaves rootWing as the only active "Enemy".
    plane->setActive(false);
    EXPECT_EQ(scene().findWithTag("Enemy"), rootWing);
    EXPECT_EQ(scene().findWithTag("Nobody"), nullptr);
    EXPECT_TRUE(gun->compareTag("Enemy"));
}

TEST_F(SceneGraphTest, TagLookupsFollowRetaggingDestructionAndScenesChanged) {
    // The scan every tag look-up once was: active objects carrying the tag, in creation order.
    auto scanned = [](const Scene& s, std::string_view tag) {
        // The list is built anew from the objects on each call, so it can't go stale and serves as
        // the reference for the look-ups.
        std::vector<SceneObject*> out;
        for (const auto& o : s.objects())
            if (o->compareTag(tag) && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    };
    Scene other(engine, "Other");
    SceneObject& visitor = other.createObject("Visitor");
    // The move below names only the visitor. The escort, tagged as its child, brings the branch
    // under a moved root into the comparison.
    SceneObject& escort = other.createObject("Escort", &visitor);
    // Each step works on the tree left by the ones before it, so their order counts. For example,
    // hangarWing is tagged in the first step but joins the active "Enemy" objects only when the
    // hangar is shown.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"tagged late, out of creation order",
         [&] {
             // Tagged last-created first: the result must still be gun, then rootWing, with
             // hangarWing left out as inactive.
             rootWing->setTag("Enemy");
             gun->setTag("Enemy");
             hangarWing->setTag("Enemy");
         }},
        {"tagged again with the same tag", [&] { gun->setTag("Enemy"); }},
        {"moved to another tag", [&] { rootWing->setTag("Ally"); }},
        {"back to the default", [&] { gun->setTag("Untagged"); }},
        {"the inactive one shown", [&] { hangar->setActive(true); }},
        {"new objects",
         [&] {
             scene().createObject("Late").setTag("Enemy");
             scene().createObject("Later", plane).setTag("Ally");
         }},
        {"a tagged root brought in from another scene",
         [&] {
             visitor.setTag("Enemy");
             escort.setTag("Ally");
             other.moveRootTo(visitor, scene());
         }},
        {"one destroyed",
         [&] {
             engine.destroy(*hangar);
             // Destruction takes effect with the frame, so one has to run before the lists are
             // compared.
             run(1);
         }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // "Untagged" covers objects that never had a tag or lost it, while "Nobody" is carried by
        // none and so checks the empty list and the null result.
        for (const char* tag : {"Enemy", "Ally", "Untagged", "Nobody"}) {
            EXPECT_EQ(scene().findAllWithTag(tag), scanned(scene(), tag)) << tag;
            const std::vector<SceneObject*> all = scanned(scene(), tag);
            EXPECT_EQ(scene().findWithTag(tag), all.empty() ? nullptr : all.front()) << tag;
            // The other scene is checked too, since the moved objects must also vanish from its
            // answers.
            EXPECT_EQ(other.findAllWithTag(tag), scanned(other, tag)) << tag;
        }
    }
}

TEST_F(SceneGraphTest, MarkedHoldersAnswerAsFindFirstThroughChangesToTheScene) {
    // One instance lives through all the steps, so anything it keeps from an earlier call has to
    // hold up after the tree has changed.
    MarkedHolders<MarkedProbe> holders;
    // Set by the step that gives the gun its component and used by the later one that destroys it,
    // so those two can't be swapped.
    MarkedProbe* onGun = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"none held", [] {}},
        {"one in the inactive hangar", [&] { hangarWing->addComponent<MarkedProbe>(); }},
        {"the hangar shown", [&] { hangar->setActive(true); }},
        {"an earlier object given one", [&] { onGun = &gun->addComponent<MarkedProbe>(); }},
        {"its branch hidden", [&] { planeWing->setActive(false); }},
        {"its branch shown, the component destroyed",
         [&] {
             // The branch is shown again first, so it is the destruction and not the inactivity
             // that takes the gun's component out of the answer.
             planeWing->setActive(true);
             engine.destroy(*onGun);
             run(1);
         }},
        {"the hangar destroyed",
         [&] {
             engine.destroy(*hangar);
             run(1);
         }},
        {"a new object given one", [&] { scene().createObject("Late").addComponent<MarkedProbe>(); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(holders.first(scene()), scene().findFirst<MarkedProbe>());
    }
}

TEST_F(SceneGraphTest, FindFirstAndFindAllOfAComponentType) {
    // The hangar's wing comes first in creation order but is inactive.
    auto& inHangar = hangarWing->addComponent<SceneLookupProbe>();
    auto& onRoot = rootWing->addComponent<SceneLookupProbe>();
    EXPECT_EQ(scene().findFirst<SceneLookupProbe>(), &onRoot);
    // Passing true includes inactive objects, and the hangar's wing then comes ahead of the root.
    EXPECT_EQ(scene().findFirst<SceneLookupProbe>(true), &inHangar);
    EXPECT_EQ(scene().findAll<SceneLookupProbe>(), (std::vector<SceneLookupProbe*>{&onRoot}));
    EXPECT_EQ(scene().findAll<SceneLookupProbe>(true), (std::vector<SceneLookupProbe*>{&inHangar, &onRoot}));
    EXPECT_EQ(scene().findFirst<CoreProbe>(), nullptr);
}

TEST_F(SceneGraphTest, ComponentLookupsOnTheTree) {
    auto& onGun = gun->addComponent<SceneLookupProbe>();
    auto& onPlane = plane->addComponent<SceneLookupProbe>();
    auto& onHangarWing = hangarWing->addComponent<SceneLookupProbe>();
    // The search upwards starts at the object itself, so the gun finds its own component and not
    // the plane's. The wing has none and goes on to the plane.
    EXPECT_EQ(gun->getComponentInParent<SceneLookupProbe>(), &onGun);
    EXPECT_EQ(planeWing->getComponentInParent<SceneLookupProbe>(), &onPlane);
    EXPECT_EQ(planeWing->getComponentInChildren<SceneLookupProbe>(), &onGun);
    std::vector<SceneLookupProbe*> all;
    // Fills the caller's vector, beginning with the plane's own component and then going down the
    // branch.
    plane->getComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<SceneLookupProbe*>{&onPlane, &onGun}));
    EXPECT_EQ(hangar->getComponentInChildren<SceneLookupProbe>(), nullptr);
    EXPECT_EQ(hangar->getComponentInChildren<SceneLookupProbe>(true), &onHangarWing);
}

TEST_F(SceneGraphTest, RootsAreObjectsWithoutParentInCreationOrder) {
    // The hangar is listed although it is inactive: only the lack of a parent counts here.
    EXPECT_EQ(scene().roots(), (std::vector<SceneObject*>{plane, hangar, rootWing}));
}

TEST_F(SceneGraphTest, ObjectsCreatedInAnInactiveSubtreeStayAsleep) {
    // The probe is added while the hangar is inactive, so even awake is held back until the object
    // first becomes active in the hierarchy.
    SceneObject& late = objectWithProbe("Late", hangar);
    EXPECT_FALSE(late.activeInHierarchy());
    EXPECT_TRUE(eventsOf("Late").empty());
    hangar->setActive(true);
    EXPECT_EQ(eventsOf("Late"), (Events{"awake", "onEnable"}));
}

} // namespace
