/*
 * Checks that a Ref follows its target by handle and reads as null once the target is destroyed. A
 * handle pairs a slot index with a generation, so a later object in the same slot is not mistaken
 * for the old one. Destruction lands at the end of a frame, which is why the tests call run after
 * destroy before they expect null. Conversion to base types, comparison and the count of live
 * objects are covered as well.
 */
#include "CoreTestSupport.h"

#include "platform/core/Ref.h"

namespace {

using coretest::CoreFixture;
using coretest::CoreProbe;
using namespace engine;

using RefTest = CoreFixture;

class RefBaseProbe : public Component {
    VOLANTIS_COMPONENT(RefBaseProbe)
public:
    int base = 1;
};

// Adds a level of inheritance, so a reference to it can be converted to its direct base and to
// Component.
class RefDerivedProbe : public RefBaseProbe {
    VOLANTIS_COMPONENT(RefDerivedProbe)
public:
    int derived = 2;
};

TEST_F(RefTest, ObjectRefReadsNullOnceTheDestructionLands) {
    SceneObject& o = objectWithProbe("A");
    Ref<SceneObject> ref(o);
    Ref<CoreProbe> probe(o.getComponent<CoreProbe>());
    ASSERT_TRUE(ref);
    engine.destroy(o);
    EXPECT_EQ(ref.get(), &o) << "destruction waits for the end of the frame";
    run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(probe) << "a component dies with its object";
}

// Destroying one component leaves its object and the other component alone. The remaining label
// "A" shows that the right one of two same-typed probes was removed.
TEST_F(RefTest, ComponentRefReadsNullWhileItsObjectLivesOn) {
    SceneObject& o = objectWithProbe("A");
    CoreProbe& second = addProbe(o, "second");
    Ref<CoreProbe> ref(second);
    Ref<SceneObject> object(o);
    engine.destroy(second);
    run(1);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(object);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.getComponent<CoreProbe>()->label, "A");
}

TEST_F(RefTest, ReusedSlotDoesNotReviveAnOldRef) {
    SceneObject& doomed = scene().createObject("Doomed");
    // The handle is copied because the object itself can no longer be asked once the frame has
    // ended.
    const Handle old = doomed.handle();
    Ref<SceneObject> ref(doomed);
    engine.destroy(doomed);
    run(1);

    // Make objects until one takes the freed slot; the old handle must not resolve to it.
    SceneObject* reuser = nullptr;
    // Which slot a new object takes is up to the allocator, so the loop tries up to 64 times and
    // stops at the first match.
    for (int i = 0; i < 64 && !reuser; ++i) {
        SceneObject& o = scene().createObject("New" + std::to_string(i));
        if (o.handle().index == old.index) reuser = &o;
    }
    ASSERT_NE(reuser, nullptr) << "the freed slot was never reused, so this test shows nothing";
    // The index is equal by the loop's condition, so the generation is all that tells the two
    // objects apart.
    EXPECT_NE(reuser->handle().generation, old.generation);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(Object::resolve(old), nullptr);
    EXPECT_EQ(Object::resolve(reuser->handle()), reuser);
}

TEST_F(RefTest, BaseRefFromDerivedRefPointsAtTheSameComponent) {
    SceneObject& o = scene().createObject("O");
    RefDerivedProbe& d = o.addComponent<RefDerivedProbe>();
    Ref<RefDerivedProbe> derived(d);
    Ref<RefBaseProbe> base = derived;
    Ref<Component> any = derived;
    EXPECT_EQ(base.get(), static_cast<RefBaseProbe*>(&d));
    EXPECT_EQ(any.get(), static_cast<Component*>(&d));
    EXPECT_EQ(base->base, 1);
    // Conversion keeps the handle, so references of all three types go null together when the
    // object is destroyed.
    EXPECT_EQ(base.handle(), derived.handle());
    static_assert(!std::is_convertible_v<Ref<RefBaseProbe>, Ref<RefDerivedProbe>>,
                  "a base ref must not turn into a derived one");
    engine.destroy(o);
    run(1);
    EXPECT_FALSE(base);
    EXPECT_FALSE(any);
}

TEST_F(RefTest, ComparesByTarget) {
    SceneObject& a = scene().createObject("A");
    SceneObject& b = scene().createObject("B");
    Ref<SceneObject> a1(a), a2(&a), bref(b), none;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == bref);
    EXPECT_TRUE(a1 == &a);
    EXPECT_TRUE(none == nullptr);
    // The cast picks the constructor that takes a pointer. A null pointer gives the same state as
    // a default-made reference.
    EXPECT_TRUE(Ref<SceneObject>(static_cast<SceneObject*>(nullptr)) == none);
    // Clears only a2; a1 still refers to the same object, as the last check shows.
    a2.reset();
    EXPECT_TRUE(a2 == nullptr);
    EXPECT_TRUE(a1);
}

TEST_F(RefTest, DestroyedObjectsReleaseTheirSlots) {
    // Taken first because the fixture may already hold live objects; only the difference counts.
    // Destroying the parent has to free its child and both components as well.
    const std::size_t before = Object::liveCount();
    SceneObject& o = objectWithProbe("A");
    addProbe(o, "A2");
    scene().createObject("Child", &o);
    EXPECT_EQ(Object::liveCount(), before + 4); // two objects, two components
    engine.destroy(o);
    run(1);
    EXPECT_EQ(Object::liveCount(), before);
}

} // namespace
