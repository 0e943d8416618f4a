/*
 * Tests that a message sent to an object calls the handlers its components registered in
 * reflect(), matched by the message's name and its argument type together. The fixture builds a
 * parent, a target and a child with receivers on each, and every receiver notes what it hears for
 * the tests to compare. Handlers run inside the send call, so the notes can be read straight after
 * it. The returned bool tells whether a handler was found.
 */
#include "CoreTestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/Messages.h"

namespace {

using coretest::CoreFixture;
using namespace engine;

struct HitPack {
    float damage = 0.0f;
    std::string from;
};

// One name on the wire, told apart by the argument's type.
constexpr Message<int> Hit{"Hit"};
constexpr Message<HitPack> HitWithPack{"Hit"};
// This declaration and the next reuse a name that has handlers, but with a float or no argument,
// which none of those handlers takes.
constexpr Message<float> HitWithFloat{"Hit"};
constexpr Message<void> HitBare{"Hit"};
constexpr Message<void> OnDead{"OnDead"};
constexpr Message<int> OnDeadWithInt{"OnDead"};
constexpr Message<void> Grow{"Grow"};
constexpr Message<void> NoSuchMessage{"NoSuchMessage"};

// Two handlers of one name, told apart by argument type, plus a message without argument.
class DualReceiver : public Component {
    VOLANTIS_COMPONENT(DualReceiver)
public:
    std::vector<std::string> got;

    void hit(int amount) { got.push_back("int " + std::to_string(amount)); }
    // The damage is cut to a whole number, so a pack of 25.0f from "flak" is noted as "pack flak
    // 25".
    void hit(HitPack pack) { got.push_back("pack " + pack.from + " " + std::to_string(int(pack.damage))); }
    void dead() { got.push_back("dead"); }

    void reflect(Reflector& r) override {
        Component::reflect(r);
        // The message's argument type picks the overload: Hit carries an int, HitWithPack a
        // HitPack. The class is spelled out because it can't be deduced from the address of an
        // overloaded method; dead() has one form and needs no such help.
        r.method<DualReceiver>(Hit, &DualReceiver::hit);
        r.method<DualReceiver>(HitWithPack, &DualReceiver::hit);
        r.method(OnDead, &DualReceiver::dead);
    }
};

// Handles only the int form, by const reference.
class IntReceiver : public Component {
    VOLANTIS_COMPONENT(IntReceiver)
public:
    std::vector<int> got;
    void hit(const int& amount) { got.push_back(amount); }
    void reflect(Reflector& r) override { r.method(Hit, &IntReceiver::hit); }
};

// Adds a receiver to its own object while handling; the newcomer must not be called for this message.
class GrowingReceiver : public Component {
    VOLANTIS_COMPONENT(GrowingReceiver)
public:
    int calls = 0;
    void grow() {
        ++calls;
        // The newcomer handles Grow too, so a send that walked on to the growing end of the
        // component list would call it, and it would add yet another.
        object().addComponent<GrowingReceiver>();
    }
    void reflect(Reflector& r) override { r.method(Grow, &GrowingReceiver::grow); }
};

class SendMessageTest : public CoreFixture {
protected:
    // The target's receivers are added in the order dual, int, dual, so a send has to get past a
    // component without a matching handler to reach dualB. The receivers on the parent and the
    // child are there to show a message that strays from its target.
    void SetUp() override {
        parent = &scene().createObject("Parent");
        target = &scene().createObject("Target", parent);
        child = &scene().createObject("Child", target);
        dualA = &target->addComponent<DualReceiver>();
        ints = &target->addComponent<IntReceiver>();
        dualB = &target->addComponent<DualReceiver>();
        parentReceiver = &parent->addComponent<DualReceiver>();
        childReceiver = &child->addComponent<DualReceiver>();
    }

    SceneObject* parent = nullptr;
    SceneObject* target = nullptr;
    SceneObject* child = nullptr;
    DualReceiver* dualA = nullptr;
    IntReceiver* ints = nullptr;
    DualReceiver* dualB = nullptr;
    DualReceiver* parentReceiver = nullptr;
    DualReceiver* childReceiver = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(SendMessageTest, TypedArgumentReachesOnlyHandlersOfThatType) {
    EXPECT_TRUE(sendMessage(*target, Hit, 7));
    EXPECT_EQ(dualA->got, (Strings{"int 7"}));
    EXPECT_EQ(dualB->got, (Strings{"int 7"}));
    EXPECT_EQ(ints->got, (std::vector<int>{7}));

    // The lists still hold the entry of the first send, so the pack comes second in both dual
    // receivers while ints stays at one entry.
    EXPECT_TRUE(sendMessage(*target, HitWithPack, HitPack{25.0f, "flak"}));
    EXPECT_EQ(dualA->got, (Strings{"int 7", "pack flak 25"}));
    EXPECT_EQ(dualB->got, (Strings{"int 7", "pack flak 25"}));
    EXPECT_EQ(ints->got.size(), 1u) << "the int-only receiver has no handler for a pack";
}

TEST_F(SendMessageTest, ReachesOnlyTheTargetObjectNotParentOrChildren) {
    sendMessage(*target, Hit, 3);
    sendMessage(*target, OnDead);
    EXPECT_TRUE(parentReceiver->got.empty());
    EXPECT_TRUE(childReceiver->got.empty());
}

TEST_F(SendMessageTest, WithoutReceiverReturnsFalseAndLogsNothing) {
    LogCapture log;
    EXPECT_FALSE(sendMessage(*target, NoSuchMessage));
    // C++ would convert 2.5f to an int silently, but handlers are matched by exact type, so the
    // int ones are not called.
    EXPECT_FALSE(sendMessage(*target, HitWithFloat, 2.5f)) << "a float is not an int";
    EXPECT_FALSE(sendMessage(*target, HitBare)) << "no handler of Hit takes no argument";
    EXPECT_FALSE(sendMessage(*target, OnDeadWithInt, 1)) << "OnDead takes no argument";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(dualA->got.empty());
    EXPECT_TRUE(ints->got.empty());
}

TEST_F(SendMessageTest, NoArgumentMessageReachesEveryHandler) {
    EXPECT_TRUE(sendMessage(*target, OnDead));
    EXPECT_EQ(dualA->got, (Strings{"dead"}));
    EXPECT_EQ(dualB->got, (Strings{"dead"}));
}

// Scene data names a button's call by the message's name: it reaches the handlers registered through the
// declaration, and only those that take no argument.
TEST_F(SendMessageTest, NameFromDataReachesTheDeclaredHandlers) {
    EXPECT_TRUE(sendNamedMessage(*target, "OnDead"));
    EXPECT_EQ(dualA->got, (Strings{"dead"}));
    // Three components of the target handle Hit, yet a bare name brings no argument to give them,
    // so the call reports false.
    EXPECT_FALSE(sendNamedMessage(*target, "Hit")) << "every handler of Hit takes an argument";
    EXPECT_FALSE(sendNamedMessage(*target, "ondead")) << "names are case-sensitive";
    EXPECT_EQ(dualA->got, (Strings{"dead"}));
}

TEST_F(SendMessageTest, ReachesComponentsOfDeactivatedObjectsAndDisabledComponents) {
    // A pooled object is deactivated, yet still hears "OnDead".
    parent->setActive(false);
    // The inactive parent already makes the target inactive, so dualA covers that case alone and
    // dualB covers it together with being disabled.
    dualB->setEnabled(false);
    EXPECT_TRUE(sendMessage(*target, OnDead));
    EXPECT_EQ(dualA->got, (Strings{"dead"}));
    EXPECT_EQ(dualB->got, (Strings{"dead"}));
}

TEST_F(SendMessageTest, ReceiverAddedWhileHandlingWaitsForTheNextMessage) {
    SceneObject& o = scene().createObject("Grower");
    auto& first = o.addComponent<GrowingReceiver>();
    EXPECT_TRUE(sendMessage(o, Grow));
    EXPECT_EQ(first.calls, 1);
    // Stops the test if the second component is missing, since the next line indexes it. A size
    // above two would mean that the newcomer had handled the message as well.
    ASSERT_EQ(o.components().size(), 2u);
    EXPECT_EQ(static_cast<GrowingReceiver&>(*o.components()[1]).calls, 0);
}

TEST_F(SendMessageTest, ComponentDestroyedEarlierInTheFrameStillHearsUntilTheFrameEnds) {
    // The component stays attached after this call and goes only with the frame run below, so
    // dualA may still be read until then.
    engine.destroy(*dualA);
    EXPECT_TRUE(sendMessage(*target, OnDead));
    EXPECT_EQ(dualA->got, (Strings{"dead"}));
    run(1);
    // dualB heard the first send too; clearing its list leaves only what arrives after the frame.
    dualB->got.clear();
    EXPECT_TRUE(sendMessage(*target, OnDead));
    EXPECT_EQ(dualB->got, (Strings{"dead"}));
    EXPECT_EQ(target->getComponents<DualReceiver>().size(), 1u);
}

} // namespace
