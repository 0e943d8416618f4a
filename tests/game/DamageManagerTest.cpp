/*
 * Drives a DamageManager through engine messages and direct calls, then reads back its hit points,
 * the death announcements and the objects left in the scene. The fixture owns the engine and
 * builds the targets, while a listener placed beside the manager records when death is announced.
 * Destruction only shows after engine.frame(), so hit points and deaths are checked before the
 * frame, and a Ref or find() after it. The effect tests reseed the engine's random generator right
 * before Dead(), since one draw picks which of six slots is spawned.
 */
#include "weapons/DamageManager.h"
#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/core/Random.h"
#include "platform/reflect/Reflector.h"
#include "weapons/DamagePack.h"
#include "weapons/WeaponMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using OrdnexWeaponSystem::DamageManager;
using OrdnexWeaponSystem::DamagePack;

// The hit message's name with a payload no handler takes.
constexpr engine::Message<float> ApplyDamageAsFloat{"ApplyDamage"};

// Counts the "OnDead" messages its object receives.
class DeathListener : public engine::Component {
    VOLANTIS_COMPONENT(DeathListener)
public:
    int deaths = 0;
    int hpSeen = 0; // the sibling's hit points when the message arrived
    // Not owned, and null unless listener() sets it; a listener without it still counts deaths but
    // leaves hpSeen at 0.
    DamageManager* sibling = nullptr;
    void OnDead() {
        ++deaths;
        if (sibling) hpSeen = sibling->HP;
    }
    // Binds the handler to the message; without this entry deaths would stay 0.
    void reflect(engine::Reflector& r) override { r.method(msgs::OnDead, &DeathListener::OnDead); }
};

class DamageManagerTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no scene objects carry over from one test to
    // the next.
    engine::Engine engine;

    engine::Scene& scene() { return engine.activeScene(); }

    // Every target gets this same pose, which the death effect test expects its effects to copy.
    // Calling it repeatedly leaves several objects of one name in the scene.
    DamageManager& target(int hp, const char* name = "Target") {
        engine::SceneObject& o = scene().createObject(name);
        o.transform().setPositionAndRotation({10.0f, 20.0f, 30.0f},
                                             engine::Quaternion::euler(0.0f, 45.0f, 0.0f));
        DamageManager& d = o.addComponent<DamageManager>();
        d.HP = hp;
        return d;
    }
    // The listener has to sit on the manager's own object, because the death message does not
    // reach children or other objects.
    DeathListener& listener(DamageManager& d) {
        DeathListener& l = d.object().addComponent<DeathListener>();
        l.sibling = &d;
        return l;
    }
    // With all six slots filled an effect must appear whichever slot is drawn.
    void setAllEffects(DamageManager& d, engine::SceneObject* effect) {
        for (auto* slot : {&d.Effect, &d.Effect1, &d.Effect2, &d.Effect3, &d.Effect4, &d.Effect5})
            *slot = effect;
    }
    // Skips objects already marked for destruction, which can still be listed until a frame has
    // run.
    std::size_t countNamed(const std::string& name) {
        std::size_t n = 0;
        for (const auto& o : scene().objects())
            if (o->name() == name && !o->pendingDestroy()) ++n;
        return n;
    }
};

struct HitCase {
    const char* label;
    int startHP;
    int damage;
    bool asPack;
    // Read after the message returns and before the next frame. With 5 points and a hit of 10, a
    // pack leaves 5 - 10 = -5, while the int form ends at 0.
    int endHP;
    bool dies;
};

TEST_F(DamageManagerTest, HitsThroughEitherMessageForm) {
    const HitCase cases[] = {
        {"int kill reads 0 afterwards", 10, 10, false, 0, true},
        {"int overkill reads 0 afterwards", 5, 10, false, 0, true},
        {"pack overkill goes negative", 5, 10, true, -5, true},
        {"pack exact kill", 10, 10, true, 0, true},
        {"int graze", 100, 30, false, 70, false},
        {"pack graze", 100, 30, true, 70, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.label);
        DamageManager& d = target(c.startHP);
        DeathListener& l = listener(d);
        // Taken while the object is alive: after the frame a killed target's `d` dangles, whereas
        // the Ref reads null.
        engine::Ref<engine::SceneObject> ref(d.object());
        const bool handled =
            c.asPack ? engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{c.damage, nullptr})
                     : engine::sendMessage(d.object(), msgs::ApplyDamageAmount, c.damage);
        EXPECT_TRUE(handled);
        EXPECT_EQ(d.HP, c.endHP);
        EXPECT_EQ(l.deaths, c.dies ? 1 : 0);
        engine.frame(0.02f);
        EXPECT_EQ(ref.get() == nullptr, c.dies);
    }
}

TEST_F(DamageManagerTest, DeadObjectIgnoresFurtherPackHits) {
    DamageManager& d = target(5);
    DeathListener& l = listener(d);
    engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{10, nullptr});
    // Were this hit still counted, HP would fall from -5 to -15 and a second death could be
    // announced.
    engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{10, nullptr});
    engine::sendMessage(d.object(), msgs::ApplyDamageAmount, 3);
    EXPECT_EQ(d.HP, -5);
    EXPECT_EQ(l.deaths, 1);
}

TEST_F(DamageManagerTest, RemembersTheOwnerOfTheLastPack) {
    engine::SceneObject& first = scene().createObject("Shooter1");
    engine::SceneObject& second = scene().createObject("Shooter2");
    // Enough points to survive all the hits below; a dead target ignores hits, so its owner could
    // no longer be followed.
    DamageManager& d = target(100);
    engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{1, &first});
    EXPECT_EQ(d.LatestHit.get(), &first);
    engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{1, &second});
    EXPECT_EQ(d.LatestHit.get(), &second);
    engine::sendMessage(d.object(), msgs::ApplyDamageAmount,
                        1); // a plain hit names nobody and changes nothing
    EXPECT_EQ(d.LatestHit.get(), &second);
    // A pack without an owner clears the remembered one, unlike the plain hit above.
    engine::sendMessage(d.object(), msgs::ApplyDamage, DamagePack{1, nullptr});
    EXPECT_EQ(d.LatestHit.get(), nullptr);
}

TEST_F(DamageManagerTest, DeathIsAnnouncedToTheObjectOnlyWhileItStillExists) {
    DamageManager& d = target(10);
    DeathListener& sibling = listener(d);
    // The child and the bystander would catch a message that travelled down the hierarchy or
    // across the scene.
    engine::SceneObject& child = scene().createObject("Wing", &d.object());
    DeathListener& onChild = child.addComponent<DeathListener>();
    engine::SceneObject& bystander = scene().createObject("Bystander");
    DeathListener& elsewhere = bystander.addComponent<DeathListener>();
    engine::Ref<engine::SceneObject> ref(d.object());

    d.ApplyDamage(10);
    EXPECT_EQ(sibling.deaths, 1);
    EXPECT_EQ(sibling.hpSeen, 0); // the handler runs during the hit, before the int form settles HP at 0
    EXPECT_EQ(onChild.deaths, 0);
    EXPECT_EQ(elsewhere.deaths, 0);
    EXPECT_NE(ref.get(), nullptr); // still there for the rest of the frame

    engine.frame(0.02f);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(scene().find("Bystander"), nullptr);
}

TEST_F(DamageManagerTest, DeathEffectAppearsWhereTheObjectDied) {
    engine::SceneObject& boom = engine.templates().create("Explosion");
    const std::uint64_t seeds[] = {1, 2, 3, 42, 1234};
    for (std::uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        DamageManager& d = target(1);
        setAllEffects(d, &boom);
        // Effects from earlier seeds stay in the scene, so the check is for one more than before,
        // not for exactly one.
        const std::size_t before = countNamed("Explosion");
        engine.random().seed(seed);
        // Called directly, so the target dies with its one hit point unspent.
        d.Dead();
        ASSERT_EQ(countNamed("Explosion"), before + 1);
        engine::SceneObject* effect = nullptr;
        // Keeps the last match; earlier effects share the name, but also the pose, as every target
        // stands in the same place.
        for (const auto& o : scene().objects())
            if (o->name() == "Explosion") effect = o.get();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(
            engine::Vector3::approximatelyEqual(effect->transform().position(), {10.0f, 20.0f, 30.0f}));
        EXPECT_TRUE(engine::Quaternion::approximatelyEqual(effect->transform().rotation(),
                                                           engine::Quaternion::euler(0.0f, 45.0f, 0.0f)));
    }
    // The effects have no timer of their own here: they outlive their objects.
    for (int i = 0; i < 10; ++i) engine.frame(0.02f);
    // One effect per seed, five in all: the template itself is not among the scene's objects.
    EXPECT_EQ(countNamed("Explosion"), std::size(seeds));
}

TEST_F(DamageManagerTest, TheDrawnSlotDecidesTheEffect) {
    engine::SceneObject& boom = engine.templates().create("Explosion");
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A second generator with the same seed foretells the slot. This holds only while Dead()
        // makes the same inclusive 0 to 5 draw first after seeding.
        engine::Random reference(seed);
        const int drawn = reference.rangeInclusive(0, 5);
        // Fills one slot per target, so of the six targets for a seed exactly one leaves an
        // effect. If 2 is drawn, only the target with Effect2 set does.
        for (int slot = 0; slot < 6; ++slot) {
            DamageManager& d = target(1);
            // The order matters: the index here must equal the drawn number, from Effect at 0 to
            // Effect5 at 5.
            std::array<engine::Ref<engine::SceneObject>*, 6> slots = {&d.Effect,  &d.Effect1, &d.Effect2,
                                                                      &d.Effect3, &d.Effect4, &d.Effect5};
            *slots[slot] = &boom;
            const std::size_t before = countNamed("Explosion");
            // Reseeded for every slot, since the previous Dead() has already moved the generator
            // on.
            engine.random().seed(seed);
            d.Dead();
            EXPECT_EQ(countNamed("Explosion") - before, slot == drawn ? 1u : 0u) << "slot " << slot;
        }
    }
}

TEST_F(DamageManagerTest, EmptySlotsGiveNoEffect) {
    DamageManager& d = target(10);
    DeathListener& l = listener(d);
    const std::size_t before = scene().objects().size();
    d.ApplyDamage(10);
    // No frame has run, so the dead target is still listed and an equal count means nothing was
    // spawned.
    EXPECT_EQ(scene().objects().size(), before);
    EXPECT_EQ(l.deaths, 1);
}

TEST_F(DamageManagerTest, MessagesWithoutReceiverAreHarmless) {
    engine::SceneObject& rock = scene().createObject("Rock");
    EXPECT_FALSE(engine::sendMessage(rock, msgs::ApplyDamage, DamagePack{10, nullptr}));
    EXPECT_FALSE(engine::sendMessage(rock, msgs::OnDead));

    DamageManager& d = target(10);
    // The name matches a handled message, but the payload type has to match as well.
    EXPECT_FALSE(engine::sendMessage(d.object(), ApplyDamageAsFloat, 10.0f)); // no handler takes a float
    EXPECT_FALSE(engine::sendMessage(d.object(), msgs::OnDead));              // announced, not handled, here
    EXPECT_EQ(d.HP, 10);
    // A destruction wrongly asked for above would take effect in this frame.
    engine.frame(0.02f);
    EXPECT_NE(scene().find("Target"), nullptr);
    EXPECT_NE(scene().find("Rock"), nullptr);
}

TEST_F(DamageManagerTest, AircraftTakeHitsThroughTheSameMessages) {
    engine::SceneObject& plane = scene().createObject("Enemy1");
    auto& flight = plane.addComponent<VolantisKit::FlightSystem>();
    // There is no DamageManager here, so `sibling` stays null and only the count is used.
    DeathListener& l = plane.addComponent<DeathListener>();
    engine::sendMessage(plane, msgs::ApplyDamage, DamagePack{30, nullptr});
    // The aircraft starts with its default 100 points: 100 - 30 = 70, and the plain hit of 70 then
    // kills it exactly.
    EXPECT_EQ(flight.HP, 70);
    engine::sendMessage(plane, msgs::ApplyDamageAmount, 70);
    EXPECT_EQ(flight.HP, 0);
    EXPECT_EQ(l.deaths, 1);
}

} // namespace
