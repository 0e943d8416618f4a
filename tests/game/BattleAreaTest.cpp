// The battle area: a warning past its warning radius, and past its radius the autopilot flies the player's
// aircraft back in and hands the controls back.

#include "CockpitTestSupport.h"

#include "world/BattleArea.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cockpittest::CockpitFixture;
using engine::Vector3;

struct Area : CockpitFixture {
    BattleArea* area = nullptr;
    VolantisKit::FlightSystem* plane = nullptr;

    Area() {
        area = &scene().createObject("World").addComponent<BattleArea>();
        area->transform().setPosition({100.0f, 0.0f, -50.0f});
        area->Radius = 1000.0f;
        area->WarningRadius = 800.0f;
        plane = &aircraft();
        // Straight out along +z from just inside the warning radius, no stick input.
        plane->transform().setPosition({100.0f, 350.0f, 650.0f});
    }
    float distance() const { return area->distanceFromCentre(plane->transform().position()); }
    bool warningDrawn() {
        const auto& drawn = engine::Overlay::of(engine).commands();
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const engine::OverlayCommand& c) { return c.text == area->Warning; });
    }
};

TEST(BattleArea, WarnsThenTurnsThePlayerBackAndHandsTheControlsBack) {
    Area t;
    t.run();
    EXPECT_FALSE(t.area->warning());
    EXPECT_FALSE(t.warningDrawn());
    EXPECT_FALSE(t.plane->AutoPilot);

    // Out past the warning radius: a warning, the player still flies.
    int frames = 0;
    while (t.distance() < 850.0f && frames++ < 2000) t.run();
    EXPECT_TRUE(t.area->warning());
    EXPECT_TRUE(t.warningDrawn());
    EXPECT_FALSE(t.area->turningBack());
    EXPECT_FALSE(t.plane->AutoPilot);

    // Past the radius the autopilot takes over, aiming at the middle at the return height.
    while (t.distance() < 1001.0f && frames++ < 4000) t.run();
    t.run();
    ASSERT_TRUE(t.area->turningBack()) << "at " << t.distance();
    EXPECT_TRUE(t.plane->AutoPilot);
    EXPECT_TRUE(t.plane->FollowTarget);
    EXPECT_TRUE(
        Vector3::approximatelyEqual(t.plane->PositionTarget, Vector3(100.0f, t.area->ReturnHeight, -50.0f)));

    // It comes about without going far past the radius, and once heading in the player has it again.
    float farthest = 0.0f;
    int turning = 0;
    while (t.area->turningBack() && turning++ < 3000) {
        t.run();
        farthest = std::max(farthest, t.distance());
    }
    EXPECT_FALSE(t.area->turningBack()) << "still turning after " << turning << " frames";
    EXPECT_LT(farthest, 1000.0f + 500.0f);
    EXPECT_LT(t.distance(), 1000.0f);
    EXPECT_FALSE(t.plane->AutoPilot);
    EXPECT_FALSE(t.plane->FollowTarget);
    Vector3 heading = t.plane->transform().forward();
    heading.y = 0.0f;
    const Vector3 inward = (Vector3(100.0f, 0.0f, -50.0f) - t.plane->transform().position());
    EXPECT_GT(Vector3::dot(heading.normalized(), Vector3(inward.x, 0.0f, inward.z).normalized()), 0.7f);
}

TEST(BattleArea, AnAutopilotAircraftKeepsItsOwnAutopilotAfterTheTurnBack) {
    Area t;
    t.plane->AutoPilot = true;
    t.plane->FollowTarget = false; // flies straight on
    t.plane->transform().setPosition({100.0f, 350.0f, 990.0f});
    for (int i = 0; i < 200 && !t.area->turningBack(); ++i) t.run();
    ASSERT_TRUE(t.area->turningBack());
    EXPECT_TRUE(t.plane->FollowTarget);
    for (int i = 0; i < 3000 && t.area->turningBack(); ++i) t.run();
    EXPECT_FALSE(t.area->turningBack());
    EXPECT_TRUE(t.plane->AutoPilot);
    EXPECT_FALSE(t.plane->FollowTarget);
}

TEST(BattleArea, NothingHappensWithoutAPlayer) {
    Area t;
    t.plane->object().setTag("Enemy");
    t.plane->transform().setPosition({100.0f, 350.0f, 5000.0f});
    t.run(5);
    EXPECT_FALSE(t.area->warning());
    EXPECT_FALSE(t.area->turningBack());
    EXPECT_FALSE(t.plane->AutoPilot);
}

} // namespace
