/*
 * Checks the enemy pilot and the turret gunner in a small scene, by running frames of 0.02 s and
 * reading back their public fields. Many tests start from startedPilot(), whose aircraft stands
 * still at the origin, so a target's coordinates give its distance and bearing. They then set a
 * state, target or battle area by hand, run frames, and compare the state reached and the steering
 * point given to the flight system. What the pilot looks up at its start must exist before that
 * call. Recycling shows as a Ref turning false.
 */
#include "EnemyTestSupport.h"
#include "enemies/AILook.h"
#include "enemies/BattleCenter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace {

using enemytest::EnemyTest;
using engine::Vector3;
using VolantisKit::AIController;
using VolantisKit::AIState;
using VolantisKit::TargetBehavior;

class AIControllerTest : public EnemyTest {
protected:
    // A pilot at the origin facing +z, hunting "Player", started.
    AIController& startedPilot(bool withFinder = true) {
        if (withFinder) aiFinder();
        VolantisKit::FlightSystem& f = aircraft("Enemy1", "Enemy", {0, 0, 0});
        f.Speed = 0.0f; // stays put unless a test lets it fly
        AIController& ai = pilot(f);
        ai.TargetTag = {"Player"};
        // Avoidance would replace the steering point when a probe is blocked, and a short
        // FlyDistance would send the pilot home or recycle it. Both are put out of the way here,
        // and tests of those rules set them again.
        ai.Avoidance = false;
        ai.FlyDistance = 1.0e6f;
        run();
        return ai;
    }
    int ammo(AIController& ai) { return gunOf(*ai.flight).Ammo; }
};

TEST_F(AIControllerTest, StartSwitchesTheAircraftToAutopilotAndFindsTheBattleCentre) {
    auto& centre = scene().createObject("BattleCenter").addComponent<VolantisKit::BattleCenter>();
    centre.transform().setPosition({10, 300, 20});
    AIController& ai = startedPilot();
    ASSERT_TRUE(ai.flight);
    EXPECT_TRUE(ai.flight->AutoPilot);
    EXPECT_EQ(ai.CenterOfBattle.get(), &centre);
    EXPECT_TRUE(Vector3::approximatelyEqual(ai.BattlePosition, {10, 300, 20}));
    EXPECT_EQ(ai.AIstate, AIState::Patrol);
}

// shootTarget() returns true beyond range as well as inside the cone, so its result alone does not
// mean a shot; the ammunition count tells that. The cone test compares a cosine with 0.5: (140, 0,
// 141) gives 141 / 198.7 = 0.71 and passes, (200, 0, 50) gives 50 / 206 = 0.24 and fails.
TEST_F(AIControllerTest, FiringCheckByRangeConeAndRate) {
    struct Case {
        const char* what;
        Vector3 point;
        int attackRate;
        bool returns;
        bool fires;
        AIState after;
    };
    // DistanceAttack 300 (breaks away under 100), AttackDirection 0.5 (60 degrees).
    const Case cases[] = {
        {"beyond range: asks for speed", {0, 0, 400}, 99, true, false, AIState::Patrol},
        {"in range and cone", {0, 0, 200}, 99, true, true, AIState::Patrol},
        {"in the cone at 45 degrees", {140, 0, 141}, 99, true, true, AIState::Patrol},
        {"in range, outside the cone", {200, 0, 50}, 99, false, false, AIState::Patrol},
        {"behind", {0, 0, -200}, 99, false, false, AIState::Patrol},
        {"in the cone, rate below every draw", {0, 0, 200}, -1, true, false, AIState::Patrol},
        {"too close in the cone: breaks away", {0, 0, 90}, 99, true, true, AIState::TurnPosition},
    };
    AIController& ai = startedPilot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.AIstate = AIState::Patrol;
        ai.attacking = false;
        ai.AttackRate = c.attackRate;
        ai.flight->speedDelta = 0.0f;
        run(); // the gun is ready again
        // Read after the frame, so that nothing fired during run() counts as a shot of this call.
        const int before = ammo(ai);
        EXPECT_EQ(ai.shootTarget(c.point), c.returns);
        EXPECT_EQ(before - ammo(ai), c.fires ? 1 : 0);
        EXPECT_EQ(ai.AIstate, c.after);
        const bool far = Vector3::distance(c.point, {}) > ai.DistanceAttack;
        EXPECT_EQ(ai.flight->speedDelta, far ? 1.0f : 0.0f);
        // An engaged pilot has attacking set even when the rate draw holds its fire, as with rate
        // -1; breaking away leaves it false.
        if (c.returns && !far) {
            EXPECT_TRUE(c.after == AIState::TurnPosition ? !ai.attacking : ai.attacking);
        }
    }
}

TEST_F(AIControllerTest, NoTargetBeforeTimeToLockButFiresAtWhatItSees) {
    AIController& ai = startedPilot();
    ai.TimeToLock = 3.0f;
    ai.AttackRate = 99;
    target("Player", {0, 0, 200});
    run(140); // 2.8 s
    EXPECT_FALSE(ai.Target);
    EXPECT_EQ(ai.AIstate, AIState::Patrol);
    EXPECT_LT(ammo(ai), 100000) << "a patrolling pilot fires at targets in its cone";
    run(300);
    EXPECT_TRUE(ai.Target);
    EXPECT_EQ(ai.AIstate, AIState::Attacking);
    EXPECT_TRUE(ai.flight->FollowTarget);
}

TEST_F(AIControllerTest, TargetsBeyondDistanceLockAreNeverTaken) {
    AIController& ai = startedPilot();
    ai.DistanceLock = 500.0f;
    target("Far", {0, 0, 600});
    run(300);
    EXPECT_FALSE(ai.Target);
    // The far target stays in the scene during the second half, so a pilot that merely took the
    // first tagged object would fail when the one at 450 is expected.
    engine::SceneObject& near = target("Near", {0, 0, 450});
    run(300);
    EXPECT_EQ(ai.Target.get(), &near);
}

TEST_F(AIControllerTest, WithoutAnAIFinderItLogsAndTakesNoTarget) {
    AIController& ai = startedPilot(false);
    target("Player", {0, 0, 100});
    run(50);
    EXPECT_FALSE(ai.Target);
    EXPECT_TRUE(log.contains("no AI manager object"));
}

TEST_F(AIControllerTest, LostTargetSendsThePilotBackToPatrol) {
    AIController& ai = startedPilot();
    engine::SceneObject& t = target("Player", {0, 0, 250});
    ai.Target = &t;
    ai.AIstate = AIState::Attacking;
    run();
    EXPECT_TRUE(Vector3::approximatelyEqual(ai.flight->PositionTarget, {0, 0, 250}));
    engine.destroy(t);
    run(2);
    EXPECT_EQ(ai.AIstate, AIState::Patrol);
}

TEST_F(AIControllerTest, FarFromTheBattleCentreItDropsTheTargetAndReturns) {
    AIController& ai = startedPilot();
    ai.FlyDistance = 1000.0f;
    // With the centre 1200 away and FlyDistance 1000 the pilot is outside its area, which
    // overrides even an attack in progress.
    ai.BattlePosition = {0, 0, 1200};
    engine::SceneObject& t = target("Player", {0, 0, 2000});
    ai.Target = &t;
    ai.AIstate = AIState::Attacking;
    run();
    EXPECT_EQ(ai.AIstate, AIState::Idle);
    EXPECT_FALSE(ai.Target);
    EXPECT_TRUE(Vector3::approximatelyEqual(ai.flight->PositionTarget, {0, 0, 1200}));
    run(5);
    EXPECT_EQ(ai.AIstate, AIState::Idle) << "the steering point is still 1200 away";
    EXPECT_TRUE(ai.flight->FollowTarget) << "and it steers there";
    // Body and transform are moved together so that both hold the same place. At z = 300 the
    // centre is 1200 - 300 = 900 away, within the 1000 allowed, and the pilot patrols again.
    ai.object().getComponent<engine::RigidBody>()->setPosition({0, 0, 300});
    ai.object().transform().setPosition({0, 0, 300});
    run();
    EXPECT_EQ(ai.AIstate, AIState::Patrol);
}

TEST_F(AIControllerTest, WithoutATargetOutsideTheAreaItHeadsBackAndFarGoneItIsRecycled) {
    AIController& ai = startedPilot();
    ai.FlyDistance = 1000.0f;
    ai.BattlePosition = {0, 0, 1500};
    ai.AIstate = AIState::Patrol;
    ai.flight->FollowTarget = false; // flying straight on, as a pilot whose target went
    run();
    EXPECT_EQ(ai.AIstate, AIState::Idle);
    EXPECT_TRUE(ai.flight->FollowTarget);
    EXPECT_TRUE(Vector3::approximatelyEqual(ai.flight->PositionTarget, {0, 0, 1500}));
    // Inside the area a patrolling pilot is left to patrol.
    ai.BattlePosition = {0, 0, 500};
    ai.AIstate = AIState::Patrol;
    ai.flight->FollowTarget = false;
    run();
    EXPECT_EQ(ai.AIstate, AIState::Patrol);
    EXPECT_FALSE(ai.flight->FollowTarget);
    // Four times the area's reach away it is recycled, and so frees its place under the enemy cap.
    const engine::Ref<engine::SceneObject> plane(&ai.object());
    // 4100 exceeds 4 * 1000, the limit for recycling; the 1500 above only turned the pilot back.
    ai.BattlePosition = {0, 0, 4100};
    engine::LogCapture log;
    run();
    EXPECT_FALSE(plane) << "recycled";
    EXPECT_TRUE(log.contains("far out of the battle area; recycled"));
    EXPECT_TRUE(scene().findAllWithTag("Enemy").empty());
}

TEST_F(AIControllerTest, UnderTheGroundItIsRecycled) {
    AIController& ai = startedPilot();
    engine::SceneObject& ground = scene().createObject("Ground");
    ground.setTag("Scene");
    // The slab is 10 thick around y = 200, so its underside at 195 hangs over the pilot at the
    // origin.
    ground.transform().setPosition({0, 200, 0});
    {
        engine::Scene::Batch batch(scene());
        ground.addComponent<engine::BoxCollider>().size = {4000, 10, 4000};
    }
    const engine::Ref<engine::SceneObject> plane(&ai.object());
    engine::LogCapture log;
    run(40); // the ground overhead is looked for about twice a second
    EXPECT_FALSE(plane);
    EXPECT_TRUE(log.contains("under the ground; recycled"));
}

// An aircraft held against a slope by its own thrust would keep its wave from ever ending; one beside it that
// flies on in the open is left alone.
TEST_F(AIControllerTest, WedgedInTheSceneryItIsRecycled) {
    aiFinder();
    std::vector<engine::Ref<engine::SceneObject>> planes;
    for (float x : {0.0f, 1000.0f}) {
        engine::Scene::Batch batch(scene());
        VolantisKit::FlightSystem& f = aircraft(x == 0.0f ? "Wedged" : "Free", "Enemy", {x, 0, 0});
        f.Speed = 25.0f;
        f.object().addComponent<engine::SphereCollider>().radius = 2.0f;
        AIController& ai = pilot(f);
        // With avoidance on, the pilot could steer away from the slope, and with a short
        // FlyDistance it could be recycled for leaving the area. Both are ruled out, so that being
        // stuck is what gets tested.
        ai.Avoidance = false;
        ai.FlyDistance = 1.0e6f;
        planes.emplace_back(&f.object());
    }
    {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& slope = scene().createObject("Slope");
        slope.setTag("Scene");
        // The near face is at z = 12 - 5 = 7, so the sphere of radius 2 is stopped with its centre
        // near z = 5. The slope reaches x = 200 at most and misses the second aircraft at x =
        // 1000.
        slope.transform().setPosition({0, 0, 12});
        slope.addComponent<engine::BoxCollider>().size = {400, 400, 10};
    }
    engine::LogCapture log;
    run(600); // 12 s: two looks at how far each came
    EXPECT_FALSE(planes[0]) << "the wedged one is recycled";
    EXPECT_TRUE(log.contains("/Wedged: stuck in the scenery; recycled"));
    ASSERT_TRUE(planes[1]) << "the free one flies on";
    EXPECT_GT(planes[1]->transform().position().z, 500.0f);
}

TEST_F(AIControllerTest, TooCloseItBreaksAwayClimbingAndAttacksAgainSevenSecondsLater) {
    AIController& ai = startedPilot();
    ai.flight->Speed = 10.0f;
    engine::SceneObject& t = target("Player", {0, 0, 80});
    ai.Target = &t;
    ai.AIstate = AIState::Attacking;
    // AIstate was assigned directly, which leaves the state's time stamp behind; it is brought up
    // to the present.
    ai.timestatetemp = static_cast<float>(engine.time().time());
    run();
    ASSERT_EQ(ai.AIstate, AIState::TurnPosition);
    const float y0 = ai.flight->PositionTarget.y;
    run();
    EXPECT_NEAR(ai.flight->PositionTarget.y, y0 + 0.5f * ai.flight->Speed, 1e-3f);
    EXPECT_EQ(ai.targetHavior, TargetBehavior::Static);
    EXPECT_EQ(ai.directionTurn.y, 0.0f) << "a target that stands still gives no vertical break";
    // 331 frames in the state come to 6.62 s, short of seven; 40 more make 7.42 s.
    run(330); // 6.6 s in the state
    EXPECT_EQ(ai.AIstate, AIState::TurnPosition);
    run(40);
    EXPECT_EQ(ai.AIstate, AIState::Attacking);
}

TEST_F(AIControllerTest, TargetMotionIsClassifiedAndTheFloorHolds) {
    auto& centre = scene().createObject("BattleCenter").addComponent<VolantisKit::BattleCenter>();
    centre.transform().setPosition({0, 300, 0});
    AIController& ai = startedPilot();
    engine::SceneObject& t = target("Player", {0, 500, 900});
    ai.Target = &t;
    // This first call records where the target is; each later call compares the new position with
    // the one before.
    ai.TargetBehaviorCal();
    struct Step {
        Vector3 to;
        TargetBehavior expected;
    };
    // A rise of 0.3 still counts as Moving although the target went 50 sideways, while a rise of
    // 9.7 counts as Flying: the vertical change separates the two.
    for (const Step& s :
         {Step{{0, 500, 900}, TargetBehavior::Static}, Step{{50, 500.3f, 900}, TargetBehavior::Moving},
          Step{{60, 510, 900}, TargetBehavior::Flying}}) {
        t.transform().setPosition(s.to);
        ai.TargetBehaviorCal();
        EXPECT_EQ(ai.targetHavior, s.expected);
    }
    // The centre's height is the floor: a steering point at y = 100 is lifted to 300 while
    // FixedFloor is set, and left alone once it is cleared.
    ai.flight->PositionTarget = {0, 100, 0};
    ai.TargetBehaviorCal();
    EXPECT_FLOAT_EQ(ai.flight->PositionTarget.y, 300.0f);
    centre.FixedFloor = false;
    ai.flight->PositionTarget = {0, 100, 0};
    ai.TargetBehaviorCal();
    EXPECT_FLOAT_EQ(ai.flight->PositionTarget.y, 100.0f);
}

// avoidDirection() returns zero when nothing is near, but forward when other probes are blocked
// and the one ahead is free, so (0, 0, 1) still reports an obstacle. With everything blocked it
// returns straight back.
TEST_F(AIControllerTest, ProbesPickTheFirstFreeDirectionPreferringToClimb) {
    struct Box {
        Vector3 at;
        Vector3 size;
    };
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        Vector3 expected;
    };
    const float h = 40.0f; // (0, 40, 50) lies 57 along the up-forward probe
    const Case cases[] = {
        {"nothing near", {}, Vector3::zero()},
        {"only ahead blocked", {{{0, 0, 60}, {6, 6, 6}}}, Vector3(0, 1, 1)},
        {"up and down blocked, ahead free",
         {{{0, h, 50}, {6, 6, 6}}, {{0, -h, 50}, {6, 6, 6}}},
         Vector3(0, 0, 1)},
        {"everything blocked", {{{0, 0, 60}, {400, 400, 2}}}, Vector3(0, 0, -1)},
    };
    AIController& ai = startedPilot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        for (const Box& b : c.boxes) {
            engine::Scene::Batch batch(scene());
            engine::SceneObject& o = scene().createObject("Wall");
            o.transform().setPosition(b.at);
            o.addComponent<engine::BoxCollider>().size = b.size;
            made.push_back(&o);
        }
        // The new walls need a frame before the probes can meet them, and the frame after
        // destroying them keeps them out of the next case.
        run();
        EXPECT_TRUE(Vector3::approximatelyEqual(ai.avoidDirection(), c.expected));
        for (engine::SceneObject* o : made) engine.destroy(*o);
        run();
    }
}

TEST_F(AIControllerTest, AvoidanceOverridesTheSteeringPoint) {
    AIController& ai = startedPilot();
    ai.Avoidance = true;
    {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& wall = scene().createObject("Wall");
        wall.transform().setPosition({0, 0, 60});
        wall.addComponent<engine::BoxCollider>().size = {6, 6, 6};
    }
    run();
    EXPECT_TRUE(ai.flight->FollowTarget);
    // The steering point lies AvoidChackDistance along the unit direction: for a distance d that
    // is (0, 0.71 d, 0.71 d) from the aircraft at the origin.
    const Vector3 expected = Vector3(0, 1, 1).normalized() * ai.AvoidChackDistance;
    EXPECT_TRUE(Vector3::approximatelyEqual(ai.flight->PositionTarget, expected, 0.5f));
}

TEST_F(AIControllerTest, TurretWaitsItsDelayThenAimsFiresAndChangesTarget) {
    aiFinder();
    engine::SceneObject& turret = scene().createObject("Turret");
    // Held by pointer so that it can end in mid-test: the objects made up to reset() wake
    // together, and the turret finds its weapons.
    auto batch = std::make_unique<engine::Scene::Batch>(scene());
    auto& gun = scene().createObject("Gun", &turret).addComponent<OrdnexWeaponSystem::WeaponLauncher>();
    gun.Ammo = 100000;
    gun.FireRate = 0.0f;
    auto& weapons = turret.addComponent<OrdnexWeaponSystem::WeaponController>();
    auto& look = turret.addComponent<VolantisKit::AILook>();
    look.TargetTag = {"Player"};
    look.RandomDelay = 10.0f;
    engine::SceneObject& near = target("Near", {30, 0, 100});
    target("Far", {0, 0, 400});
    batch.reset(); // the controller wakes with its launcher in place
    run();
    ASSERT_TRUE(look.weapon);
    EXPECT_EQ(look.weapon.get(), &weapons);
    EXPECT_GE(look.delay, 0.0f);
    EXPECT_LT(look.delay, 10.0f);
    // The delay is drawn at random, so the wait is worked out from it: 4 s gives 200 - 2 = 198
    // frames, just short of the end. A delay under 0.06 s gives zero or less and no wait.
    const int idleFrames = static_cast<int>(look.delay / enemytest::Frame) - 2;
    if (idleFrames > 0) run(idleFrames);
    EXPECT_FALSE(look.target) << "idle until the delay has passed";
    run(10);
    ASSERT_EQ(look.target.get(), &near);
    const float taken = look.timeAIattack;
    run(100);
    EXPECT_GT(Vector3::dot(turret.transform().forward(), Vector3(30, 0, 100).normalized()), 0.95f);
    EXPECT_LT(gun.Ammo, 100000);
    run(60);
    EXPECT_GT(look.timeAIattack, taken) << "a new target is chosen every 3 s";
}

} // namespace
