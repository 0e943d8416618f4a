/*
 * Builds a small template tree with an Armament on each of its two objects, clones it through the
 * engine and checks what the copies hold. Each test starts from the same wiring made in SetUp:
 * references that point into the tree and others that leave it, so one clone shows both which are
 * redirected and which are kept. Awake and onEnable calls reach the fixture's event list through a
 * static pointer, which has to be set before a clone is made and cleared when the test ends. The
 * last tests clone under a parent, clone an object of the running scene, and clone a component
 * type that was never registered.
 */
#include "CoreTestSupport.h"

#include "platform/core/TemplateLibrary.h"

#include <array>
#include <stdexcept>

namespace {

using coretest::CoreFixture;
using coretest::Events;
using namespace engine;

enum class Stance { Idle, Attack, Flee };
// The names stand in enumerator order, so index 1 is "Attack". A new Stance value needs its name
// at the same position and a larger array size.
constexpr std::array<const char*, 3> enumNames(Stance) { return {"Idle", "Attack", "Flee"}; }

// A plain record, not a component, that carries a reference. It makes the cloner look for
// references inside a record and inside a list of records, not just among a component's direct
// fields.
struct Wave {
    static constexpr const char* RecordName = "Wave";
    int count = 0;
    Ref<SceneObject> spawnPoint;
    void reflect(Reflector& r) {
        r.field("count", count);
        r.field("spawnPoint", spawnPoint);
    }
};

// A component with one field of each kind the cloner has to treat differently.
class Armament : public Component {
    VOLANTIS_COMPONENT(Armament)
public:
    // Static because clones are created by the engine, so a test has no chance to hand each one a
    // list before it wakes. Null switches recording off.
    inline static Events* journal = nullptr;

    int ammo = 0;
    float reload = 0.0f;
    std::string label;
    bool armed = false;
    Vector3 offset;
    Color tint = Color::white();
    Stance stance = Stance::Idle;
    std::vector<int> slots;
    // The references differ by where SetUp points them: muzzle, partner and owner stay inside the
    // fighter tree, while worldTarget and projectile leave it. launchPoints and waves mix both
    // kinds in one list.
    Ref<SceneObject> muzzle;
    Ref<Armament> partner;
    Ref<SceneObject> owner;
    Ref<SceneObject> worldTarget;
    Ref<SceneObject> projectile;
    std::vector<Ref<SceneObject>> launchPoints;
    Wave wave;
    std::vector<Wave> waves;

    // The journal is left out, as it is shared by all instances and is no part of one component's
    // state.
    void reflect(Reflector& r) override {
        Component::reflect(r);
        r.field("ammo", ammo);
        r.field("reload", reload);
        r.field("label", label);
        r.field("armed", armed);
        r.field("offset", offset);
        r.field("tint", tint);
        r.field("stance", stance);
        r.field("slots", slots);
        r.field("muzzle", muzzle);
        r.field("partner", partner);
        r.field("owner", owner);
        r.field("worldTarget", worldTarget);
        r.field("projectile", projectile);
        r.field("launchPoints", launchPoints);
        r.field("wave", wave);
        r.field("waves", waves);
    }

    // The muzzle part is added only when the reference is set. The muzzle's own Armament has none,
    // so its line ends after the y value, as in "Muzzle awake ammo=5 y=100".
    void awake() override {
        // What awake sees: the copied fields and the placement given to instantiate.
        note("awake ammo=" + std::to_string(ammo) + " y=" + std::to_string(int(transform().position().y)) +
             (muzzle ? " muzzle=" + muzzle->path() : ""));
    }
    void onEnable() override { note("onEnable"); }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(object().name() + " " + what);
    }
};

// No test adds this type to the TypeRegistry, and the last test depends on that. Registering it
// anywhere in this program would take away the failure being checked.
class UnregisteredPart : public Component {
    VOLANTIS_COMPONENT(UnregisteredPart)
};

class InstantiateTest : public CoreFixture {
protected:
    void SetUp() override {
        // Registration has to come before the first instantiate, since cloning a component of an
        // unknown type throws.
        TypeRegistry::instance().add<Armament>();
        Armament::journal = &events;

        // The target lives in the running scene, while bullet and fighter are separate templates.
        // That gives the fighter two kinds of outside reference: one to a scene object and one to
        // another template.
        target = &scene().createObject("Target");
        bullet = &engine.templates().create("Bullet");
        fighter = &engine.templates().create("Fighter");
        // Created in the templates' own scene and under the fighter, so it belongs to the template
        // and is cloned along with it.
        muzzle = &engine.templates().scene().createObject("Muzzle", fighter);
        fighter->setTag("Player");
        // Neither value is a default, so a clone that lost the child's local placement would be
        // noticed.
        muzzle->transform().setLocalPosition({0.0f, 0.0f, 2.0f});
        muzzle->transform().setLocalScale({2.0f, 2.0f, 2.0f});

        gun = &fighter->addComponent<Armament>();
        gun->ammo = 30;
        gun->reload = 0.25f;
        gun->label = "cannon";
        gun->armed = true;
        gun->offset = {1.0f, 2.0f, 3.0f};
        gun->tint = Color::red();
        gun->stance = Stance::Attack;
        gun->slots = {4, 5, 6};
        gun->muzzle = muzzle;
        gun->owner = fighter;
        gun->worldTarget = target;
        gun->projectile = bullet;
        // Two entries inside the tree and one outside, in a fixed order. A clone must hold its own
        // muzzle, itself and the unchanged target, in that same order.
        gun->launchPoints = {muzzle, fighter, target};
        gun->wave = Wave{3, muzzle};
        gun->waves = {Wave{1, fighter}, Wave{2, target}};

        muzzleGun = &muzzle->addComponent<Armament>();
        muzzleGun->ammo = 5;
        // The two components refer to each other. Whichever is copied first points at one that
        // comes later, so redirecting cannot rely on the target having been copied already.
        muzzleGun->partner = gun;
        gun->partner = muzzleGun;
    }
    // The event list belongs to the fixture object, which is gone after the test, while the static
    // pointer would live on and dangle.
    void TearDown() override { Armament::journal = nullptr; }

    SceneObject* target = nullptr;
    SceneObject* bullet = nullptr;
    SceneObject* fighter = nullptr;
    SceneObject* muzzle = nullptr;
    Armament* gun = nullptr;
    Armament* muzzleGun = nullptr;
};

// Even after five frames the template's components have recorded nothing. The child counts as a
// template too, although only its root was created by name.
TEST_F(InstantiateTest, TemplatesAreFoundByNameAndNeverWake) {
    EXPECT_EQ(engine.templates().find("Fighter"), fighter);
    EXPECT_EQ(engine.templates().findLoaded("Bullet"), bullet);
    EXPECT_TRUE(engine.templates().isTemplate(*muzzle));
    EXPECT_FALSE(engine.templates().isTemplate(*target));
    run(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(gun->isActiveAndEnabled());
    EXPECT_EQ(scene().find("Fighter"), nullptr) << "templates are not in the running scene";
}

// Only the root takes the position and rotation given. The child keeps its local position and
// scale, so it moves along with the root.
TEST_F(InstantiateTest, InstantiateCopiesValuesAndPlacesTheClone) {
    const Quaternion turn = Quaternion::euler({0.0f, 90.0f, 0.0f});
    SceneObject& clone = engine.instantiate(*fighter, {10.0f, 100.0f, 0.0f}, turn);
    EXPECT_NE(&clone, fighter);
    EXPECT_EQ(&clone.scene(), &scene());
    EXPECT_EQ(clone.name(), "Fighter");
    EXPECT_EQ(clone.tag(), "Player");
    EXPECT_EQ(clone.transform().position(), Vector3(10.0f, 100.0f, 0.0f));
    EXPECT_TRUE(Quaternion::approximatelyEqual(clone.transform().rotation(), turn));

    SceneObject* cloneMuzzle = clone.findChild("Muzzle");
    ASSERT_NE(cloneMuzzle, nullptr);
    EXPECT_EQ(cloneMuzzle->transform().localPosition(), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(cloneMuzzle->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));

    Armament* c = clone.getComponent<Armament>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, gun);
    EXPECT_EQ(c->ammo, 30);
    // Exact comparison works here because the value is copied, not computed, and 0.25 has an exact
    // binary form.
    EXPECT_EQ(c->reload, 0.25f);
    EXPECT_EQ(c->label, "cannon");
    EXPECT_TRUE(c->armed);
    EXPECT_EQ(c->offset, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(c->tint, Color::red());
    EXPECT_EQ(c->stance, Stance::Attack);
    EXPECT_EQ(c->slots, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(c->wave.count, 3);
    ASSERT_EQ(c->waves.size(), 2u);
    EXPECT_EQ(c->waves[1].count, 2);
    EXPECT_EQ(cloneMuzzle->getComponent<Armament>()->ammo, 5);
}

// A reference is redirected when its target is part of the cloned tree and kept otherwise. The
// same rule is checked for single references, records, lists and lists of records.
TEST_F(InstantiateTest, ReferencesIntoTheTreeFollowTheCloneAndOthersAreKept) {
    SceneObject& clone = engine.instantiate(*fighter, Vector3::zero(), Quaternion::identity());
    SceneObject* cloneMuzzle = clone.findChild("Muzzle");
    ASSERT_NE(cloneMuzzle, nullptr);
    Armament& c = *clone.getComponent<Armament>();
    Armament& cm = *cloneMuzzle->getComponent<Armament>();

    EXPECT_EQ(c.muzzle.get(), cloneMuzzle);
    EXPECT_EQ(c.owner.get(), &clone);
    EXPECT_EQ(c.partner.get(), &cm);
    EXPECT_EQ(cm.partner.get(), &c);
    EXPECT_EQ(c.wave.spawnPoint.get(), cloneMuzzle) << "inside a record";
    EXPECT_EQ(c.waves[0].spawnPoint.get(), &clone) << "inside a list of records";
    EXPECT_EQ(c.launchPoints, (std::vector<Ref<SceneObject>>{cloneMuzzle, &clone, target}));
    // Outside the cloned tree: a scene object and another template stay as they were.
    EXPECT_EQ(c.worldTarget.get(), target);
    EXPECT_EQ(c.projectile.get(), bullet);
    EXPECT_EQ(c.waves[1].spawnPoint.get(), target);
    // The template itself is untouched.
    EXPECT_EQ(gun->muzzle.get(), muzzle);
    EXPECT_EQ(gun->partner.get(), muzzleGun);
}

// All awakes come before the first onEnable, parent before child in both rounds. The muzzle also
// reports y=100 because its local y is 0 below a root placed at 100, which shows that placement is
// done before awake.
TEST_F(InstantiateTest, CloneWakesAsAWholeWithItsFieldsAlreadySet) {
    engine.instantiate(*fighter, {0.0f, 100.0f, 0.0f}, Quaternion::identity());
    EXPECT_EQ(events, (Events{"Fighter awake ammo=30 y=100 muzzle=/Fighter/Muzzle",
                              "Muzzle awake ammo=5 y=100", "Fighter onEnable", "Muzzle onEnable"}));
}

// A clone takes the template's state at the moment of the call. The first was made with ammo 30
// and an active muzzle, so later edits to the template reach only the second.
TEST_F(InstantiateTest, ChangesToATemplateShowInLaterClonesOnly) {
    SceneObject& first = engine.instantiate(*fighter);
    gun->ammo = 99;
    muzzle->setActive(false);
    SceneObject& second = engine.instantiate(*fighter);
    EXPECT_EQ(first.getComponent<Armament>()->ammo, 30);
    EXPECT_EQ(second.getComponent<Armament>()->ammo, 99);
    EXPECT_TRUE(first.findChild("Muzzle")->activeInHierarchy());
    EXPECT_FALSE(second.findChild("Muzzle")->activeInHierarchy());
}

TEST_F(InstantiateTest, InactiveChildAndDisabledComponentStaySoInTheClone) {
    muzzle->setActive(false);
    muzzleGun->setEnabled(false);
    gun->setEnabled(false);
    SceneObject& clone = engine.instantiate(*fighter);
    SceneObject* cloneMuzzle = clone.findChild("Muzzle");
    ASSERT_NE(cloneMuzzle, nullptr);
    // Checks the child's own flag. activeInHierarchy would also be false under an inactive parent
    // and so would prove less.
    EXPECT_FALSE(cloneMuzzle->activeSelf());
    EXPECT_FALSE(cloneMuzzle->getComponent<Armament>()->enabled());
    EXPECT_FALSE(clone.getComponent<Armament>()->enabled());
    // The disabled root component wakes but is not enabled; the inactive child's does not wake at all.
    EXPECT_EQ(events, (Events{"Fighter awake ammo=30 y=0 muzzle=/Fighter/Muzzle"}));
}

TEST_F(InstantiateTest, CloneUnderAParentJoinsItsScene) {
    SceneObject& carrier = scene().createObject("Carrier");
    carrier.transform().setPosition({0.0f, 50.0f, 0.0f});
    SceneObject& clone = engine.instantiate(*fighter, {0.0f, 60.0f, 0.0f}, Quaternion::identity(), &carrier);
    EXPECT_EQ(clone.parent(), &carrier);
    EXPECT_EQ(clone.path(), "/Carrier/Fighter");
    EXPECT_EQ(clone.transform().position(), Vector3(0.0f, 60.0f, 0.0f))
        << "the position given is a world position";
    // The carrier stands at y 50 without rotation or scale, so world 60 becomes local 60 - 50 =
    // 10. Had the position been taken as local, the clone would stand at world 110.
    EXPECT_EQ(clone.transform().localPosition(), Vector3(0.0f, 10.0f, 0.0f));
}

// The source is a running scene object this time, so redirecting must depend on the tree being
// cloned and not on its being a template.
TEST_F(InstantiateTest, CloningALiveObjectRemapsItsOwnReferences) {
    SceneObject& original = scene().createObject("Live");
    SceneObject& part = scene().createObject("Part", &original);
    Armament& a = original.addComponent<Armament>();
    a.muzzle = part;
    a.worldTarget = target;
    SceneObject& copy = engine.instantiate(original);
    Armament& c = *copy.getComponent<Armament>();
    EXPECT_EQ(c.muzzle.get(), copy.findChild("Part"));
    EXPECT_NE(c.muzzle.get(), &part);
    EXPECT_EQ(c.worldTarget.get(), target);
}

TEST_F(InstantiateTest, UnregisteredComponentTypeIsReportedByName) {
    SceneObject& odd = engine.templates().create("Odd");
    odd.addComponent<UnregisteredPart>();
    try {
        engine.instantiate(odd);
        // Reached only when instantiate returns normally; without it a clone that succeeds would
        // let the test pass. The message must name the type so that the missing registration can
        // be found.
        ADD_FAILURE() << "cloning an unregistered type must fail";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("UnregisteredPart"), std::string::npos) << e.what();
    }
}

} // namespace
