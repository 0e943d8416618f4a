// The autoplay pilot's steering: the goal it hands the autopilot, and that the turn it gets from it is no
// harder than a player's full stick.

#include "app/AutoplayPilot.h"

#include "enemies/AIFinderPool.h"
#include "game/FlightTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

using app::AutoplayPilot;
using engine::Vector3;

// Unit direction `degrees` away from forward, swung toward `side`: 0 gives forward, 90 gives side.
// `side` has to be a unit vector at right angles to forward for the angle to come out right.
Vector3 at(float degrees, const Vector3& side) {
    const float r = degrees * 3.14159265f / 180.0f;
    return (Vector3::forward() * std::cos(r) + side * std::sin(r)).normalized();
}

// The expected angle is the wanted one times the gain, capped at the limit: 20 degrees with gain 2
// gives 40, while 30 with gain 3 would give 90 and stops at MaxTurnAngle. Straight behind has no
// nearer side, so the table fixes the choice as up.
TEST(AutoplayPilot, TheSteeringGoalLiesTowardTheWantedDirectionAndNeverBeyondTheTurnLimit) {
    struct Case {
        const char* what;
        Vector3 wanted;
        float gain;
        Vector3 expected;
    };
    const float limit = AutoplayPilot::MaxTurnAngle;
    const Case cases[] = {
        {"ahead, no gain", at(30, Vector3::right()), 1.0f, at(30, Vector3::right())},
        {"ahead, gain 2", at(20, Vector3::left()), 2.0f, at(40, Vector3::left())},
        {"gain up to the limit", at(30, Vector3::up()), 3.0f, at(limit, Vector3::up())},
        {"beside", at(100, Vector3::right()), 1.0f, at(limit, Vector3::right())},
        {"behind to the left", at(170, Vector3::left()), 1.0f, at(limit, Vector3::left())},
        {"straight behind: over the top", Vector3::back(), 1.0f, at(limit, Vector3::up())},
        {"dead ahead", Vector3::forward(), 3.0f, Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 goal = AutoplayPilot::limitTurn(Vector3::forward(), c.wanted, c.gain);
        EXPECT_NEAR(goal.length(), 1.0f, 1e-4f);
        // Comparing the angle between directions puts one tolerance on the whole vector; the
        // length is checked apart because an angle does not show it.
        EXPECT_LT(Vector3::angle(goal, c.expected), 0.05f) << goal.x << " " << goal.y << " " << goal.z;
    }
}

// Degrees the nose turned over each second of flight, the most of any second.
class TurnMeter {
public:
    void sample(const Vector3& nose) {
        noses_.push_back(nose);
        if (noses_.size() > Window + 1) noses_.pop_front();
        // Fifty-one samples span fifty frames, 50 x 0.02 = 1 s, so nothing counts until the window
        // is full. The angle is between the first and last nose direction, not along the path, and
        // cannot exceed 180.
        if (noses_.size() == Window + 1)
            best_ = std::max(best_, Vector3::angle(noses_.front(), noses_.back()));
    }
    float mostInASecond() const { return best_; }

private:
    static constexpr std::size_t Window = 50; // frames of 0.02 s
    std::deque<Vector3> noses_;
    float best_ = 0.0f;
};

// Both flights start at the same place with gravity off and last 400 frames, so their best
// one-second turns can be compared directly.
TEST(AutoplayPilot, TurnsNoHarderThanFullStickAndComesRoundToATargetBehind) {
    // The player's aircraft with the stick held fully back for eight seconds.
    flighttest::FlightFixture stick;
    VolantisKit::FlightSystem& held = stick.aircraft({.gravity = false});
    held.object().transform().setPosition({0, 300, 0});
    TurnMeter stickTurn;
    for (int i = 0; i < 400; ++i) {
        held.AxisControl({0.0f, 1.0f});
        stick.run();
        stickTurn.sample(held.object().transform().forward());
    }

    // The same aircraft in the pilot's hands, with its target 400 behind.
    flighttest::FlightFixture flown;
    flown.scene().createObject("AIManager").addComponent<VolantisKit::AIFinderPool>();
    VolantisKit::FlightSystem& plane = flown.aircraft({.gravity = false});
    plane.object().transform().setPosition({0, 300, 0});
    engine::SceneObject& enemy = flown.scene().createObject("Enemy1");
    enemy.setTag("Enemy");
    enemy.transform().setPosition({0, 300, -400});
    AutoplayPilot pilot;
    TurnMeter pilotTurn;
    float offNose = 180.0f;
    for (int i = 0; i < 400; ++i) {
        flown.run();
        // Called after the frame has run, so the first frame is flown before the pilot has had any
        // say.
        pilot.fly(flown.engine, plane.object());
        const Vector3 nose = plane.object().transform().forward();
        pilotTurn.sample(nose);
        // Keeps the smallest angle seen, starting from the largest possible, so the last check
        // asks whether the nose ever came within 5 degrees, not whether it ended there.
        offNose = std::min(offNose, Vector3::angle(nose, enemy.transform().position() -
                                                             plane.object().transform().position()));
    }
    EXPECT_EQ(pilot.target(), &enemy);
    EXPECT_GT(stickTurn.mostInASecond(), 60.0f) << "the stick turns the aircraft round briskly";
    // Together with the next check this sets a band: if the stick manages 80 degrees in a second,
    // the pilot must exceed 48 and stay at or under 80.
    EXPECT_LE(pilotTurn.mostInASecond(), stickTurn.mostInASecond());
    EXPECT_GT(pilotTurn.mostInASecond(), 0.6f * stickTurn.mostInASecond()) << "and the pilot uses most of it";
    EXPECT_LT(offNose, 5.0f) << "it came round onto the target";
}

} // namespace
