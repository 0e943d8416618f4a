// The radar: screen anchors, map projection, blips in range and inside the scope, scale and rotation.

#include "CockpitTestSupport.h"

#include "aircraft/RadarSystem.h"

#include <gtest/gtest.h>

namespace {

using cockpittest::CockpitFixture;
using cockpittest::expectRect;
using cockpittest::ScreenSize;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Ordnexcomponent::Alignment;
using Ordnexcomponent::RadarSystem;

// The radar is a 400 pixel square placed by its top-left corner, so on a 1920 by 1080 screen the
// right edge gives 1920 - 400 = 1520 and the bottom 1080 - 400 = 680. For the odd width, 1921 / 2
// is 960, less 200 is 760.
TEST(RadarSystem, AnchorsToTheScreen) {
    struct Case {
        Alignment alignment;
        int w;
        Vector2 at; // before the offset
    };
    const Case cases[] = {
        {Alignment::None, 1920, {0, 0}},
        {Alignment::LeftTop, 1920, {0, 0}},
        {Alignment::RightTop, 1920, {1520, 0}},
        {Alignment::LeftBot, 1920, {0, 680}},
        {Alignment::RightBot, 1920, {1520, 680}},
        {Alignment::MiddleTop, 1920, {760, 400}},
        {Alignment::MiddleBot, 1920, {760, 680}},
        // Half an odd width rounds down before the half size is taken off.
        {Alignment::MiddleTop, 1921, {760, 400}},
        {Alignment::RightTop, 1921, {1521, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.alignment) << " at width " << c.w);
        ScreenSize screen(c.w, 1080);
        flighttest::FlightFixture f;
        RadarSystem& radar = f.scene().createObject("Radar").addComponent<RadarSystem>();
        radar.PositionAlignment = c.alignment;
        f.run();
        EXPECT_EQ(radar.inposition, c.at);
        radar.PositionOffset = {7, -9};
        // The second run shows that a changed offset takes effect on a radar that is already
        // running: RightBot moves from (1520, 680) to (1527, 671).
        f.run();
        EXPECT_EQ(radar.inposition, c.at + Vector2(7, -9));
    }
}

// A radar in the top-left corner on the player, who sits away from the origin.
struct Scope : CockpitFixture {
    // Both pointers refer to objects held by the fixture's scene; the constructor sets them and
    // nothing here deletes them.
    RadarSystem* radar;
    SceneObject* player;
    // Being far from zero matters: a map that plotted world positions instead of differences from
    // the player would fail.
    const Vector3 home{1000, 50, -300};

    Scope() {
        player = &scene().createObject("Plane1");
        player->transform().setPosition(home);
        radar = &scene().createObject("Radar").addComponent<RadarSystem>();
        radar->PositionAlignment = Alignment::LeftTop;
        radar->Player = player;
        // The two lists are matched by index: "Enemy" is drawn with test_blip and "Ally" with
        // test_blip_ally. Keep them the same length and in the same order.
        radar->EnemyTag = {"Enemy", "Ally"};
        radar->Navtexture = {"test_blip", "test_blip_ally"};
    }
    // The offset is measured from the player, with x east and z north, so cases can be read
    // straight as map distances. The tag also serves as the object's name.
    SceneObject& contact(const char* tag, Vector3 offset) {
        SceneObject& o = scene().createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(home + offset);
        return o;
    }
};

// A blip's centre is 200 + x / scale across and 200 - z / scale down, so 60 west and 30 south
// lands at (140, 230). Range is Distance times scale, limit included: at scale 2.2 a contact 200
// away passes because the reach is 220. The whole 16 pixel blip must also fit in the scope's 200
// pixel half width: 193 + 8 = 201 is dropped, 191 + 8 = 199 is kept.
TEST(RadarSystem, BlipsInRangeAroundThePlayer) {
    struct Case {
        const char* label;
        float scale, distance;
        Vector3 offset;
        bool drawn;
        Rect rect;
    };
    // Centre of the square: (200, 200). East is right, north (world z) is up.
    const Case cases[] = {
        {"100 east", 1, 100, {100, 0, 0}, true, {300 - 8, 200 - 8, 16, 16}},
        {"50 north, height ignored on the map", 1, 100, {0, 40, 50}, true, {200 - 8, 150 - 8, 16, 16}},
        {"60 west, 30 south", 1, 100, {-60, 0, -30}, true, {140 - 8, 230 - 8, 16, 16}},
        {"150 away: out of range", 1, 100, {150, 0, 0}, false, {}},
        {"in range but the blip would cross the scope's edge", 1, 300, {193, 0, 0}, false, {}},
        {"in range and just inside the scope", 1, 300, {191, 0, 0}, true, {391 - 8, 200 - 8, 16, 16}},
        // Scale 2.2: 100 east is 100 / 2.2 pixels right, the blip is drawn at half size (k = 2).
        {"zoomed out", 2.2f, 100, {100, 0, 0}, true, {200 + 100 / 2.2f - 4, 200 - 4, 8, 8}},
        {"zoomed out, range grows with the scale",
         2.2f,
         100,
         {200, 0, 0},
         true,
         {200 + 200 / 2.2f - 4, 200 - 4, 8, 8}},
        {"scale 0 counts as 1", 0, 100, {100, 0, 0}, true, {300 - 8, 200 - 8, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scope t;
        t.radar->Scale = c.scale;
        t.radar->Distance = c.distance;
        t.contact("Enemy", c.offset);
        t.run();
        const auto blips = t.drawnWith("test_blip");
        // A wrong count ends the test here, before the first element of an empty list could be
        // read.
        ASSERT_EQ(blips.size(), c.drawn ? 1u : 0u);
        if (c.drawn) expectRect(blips[0].rect, c.rect);
    }
}

// The ally is created first yet drawn second, so blips follow the order of the tag list, not of
// creation. Frame and compass come after them and lie on top.
TEST(RadarSystem, DrawsBlipsThenFrameThenCompassInItsTint) {
    Scope t;
    t.radar->NavBG = "test_frame";
    t.radar->NavCompass = "test_compass";
    t.radar->ColorMult = {0.2f, 0.4f, 0.6f, 1.0f};
    t.contact("Ally", {0, 0, 20});
    t.contact("Enemy", {20, 0, 0});
    t.run();
    const auto& drawn = t.drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].texture, "test_blip");
    EXPECT_EQ(drawn[1].texture, "test_blip_ally");
    expectRect(drawn[1].rect, {200 - 5, 180 - 5, 10, 10});
    EXPECT_EQ(drawn[2].texture, "test_frame");
    expectRect(drawn[2].rect, {0, 0, 400, 400});
    EXPECT_EQ(drawn[3].texture, "test_compass");
    // The compass is 41 pixels wide and half of that rounds down to 20, which puts its corner at
    // 180 instead of 179.5.
    expectRect(drawn[3].rect, {200 - 20, 200 - 20, 41, 41});
    // The colour comes from ColorMult, but the drawn alpha is 0.5 although ColorMult's own alpha
    // is 1.
    for (const auto& cmd : drawn) EXPECT_EQ(cmd.tint, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

// Only one of the two turns. With map rotation on, a heading of 90 turns the blips by -90 and the
// compass stays still; with it off, the blips stay and the compass turns by +90.
TEST(RadarSystem, HeadingTurnsTheMapOrTheCompass) {
    struct Case {
        bool mapRotation;
        float blipTurn, compassTurn;
    };
    for (const Case& c : {Case{true, -90, 0}, Case{false, 0, 90}}) {
        SCOPED_TRACE(c.mapRotation);
        Scope t;
        t.radar->NavCompass = "test_compass";
        t.radar->MapRotation = c.mapRotation;
        // The heading is set on the radar's own object while the player stays unturned, so the
        // radar's rotation is what counts.
        t.radar->transform().setRotation(engine::Quaternion::euler(0, 90, 0));
        t.contact("Enemy", {20, 0, 0});
        t.run();
        const auto blip = t.drawnWith("test_blip");
        const auto compass = t.drawnWith("test_compass");
        ASSERT_EQ(blip.size(), 1u);
        ASSERT_EQ(compass.size(), 1u);
        const auto blipTurn = engine::GuiTransform::rotation(c.blipTurn, {200, 200});
        const auto compassTurn = engine::GuiTransform::rotation(c.compassTurn, {200, 200});
        // Whole matrices are compared, so turning by the right angle about a point other than the
        // scope's centre fails too. The tolerance absorbs float rounding.
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(blip[0].m[i], blipTurn.m[i], 1e-2f);
            EXPECT_NEAR(compass[0].m[i], compassTurn.m[i], 1e-2f);
        }
    }
}

// The player's interface size grows the radar from the screen corner or edge it sits against, and its
// compass and blips with it: the compass stays in the frame's middle, turned about it.
TEST(RadarSystem, InterfaceSizeGrowsItFromItsCorner) {
    struct Case {
        Alignment alignment;
        Rect frame;    // at the designed size
        Vector2 pivot; // what stays put
    };
    const Case cases[] = {
        {Alignment::LeftTop, {0, 0, 400, 400}, {0, 0}},
        {Alignment::RightBot, {1520, 680, 400, 400}, {1920, 1080}},
        {Alignment::MiddleBot, {760, 680, 400, 400}, {960, 1080}},
    };
    cockpittest::UiScale scale(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Scope t;
        t.radar->PositionAlignment = c.alignment;
        t.radar->NavBG = "test_frame";
        t.radar->NavCompass = "test_compass";
        t.radar->MapRotation = true;
        t.radar->transform().setRotation(engine::Quaternion::euler(0, 90, 0));
        t.contact("Enemy", {20, 0, 0});
        t.run();
        const auto frame = t.drawnWith("test_frame");
        const auto compass = t.drawnWith("test_compass");
        const auto blip = t.drawnWith("test_blip");
        ASSERT_EQ(frame.size(), 1u);
        ASSERT_EQ(compass.size(), 1u);
        ASSERT_EQ(blip.size(), 1u);
        // The map turns with the heading, so the frame is turned by -90 about its middle: a square, its
        // corners land on the scaled square's corners in another order.
        const Vector2 middle = c.pivot + (c.frame.center() - c.pivot) * 1.5f;
        for (const Vector2& p : frame[0].corners()) {
            EXPECT_NEAR(std::abs(p.x - middle.x), 300.0f, 0.05f);
            EXPECT_NEAR(std::abs(p.y - middle.y), 300.0f, 0.05f);
        }
        // The compass is upright (the second turn undoes the first) and centred on the frame.
        cockpittest::expectScaled(compass[0], {c.frame.x + 200 - 20, c.frame.y + 200 - 20, 41, 41}, c.pivot,
                                  1.5f, 0.05f);
        // The blip 20 to the east, with the aircraft heading east, is straight ahead: above the middle.
        Vector2 blipMiddle;
        for (const Vector2& p : blip[0].corners()) blipMiddle = blipMiddle + p * 0.25f;
        EXPECT_NEAR(blipMiddle.x, middle.x, 0.05f);
        EXPECT_LT(blipMiddle.y, middle.y);
    }
}

TEST(RadarSystem, CentresOnItsOwnObjectWithoutAPlayer) {
    Scope t;
    // The radar sits 100 north of the plane, so a map still centred on the plane would put this
    // blip at y 100 instead of 200.
    t.radar->transform().setPosition(t.home + Vector3(0, 0, 100));
    t.radar->Player = nullptr;
    t.contact("Enemy", {0, 0, 100}); // on the radar's own position: the centre
    t.run();
    // The fallback is written back into the field, so after a run Player holds the radar's own
    // object instead of null.
    EXPECT_EQ(t.radar->Player.get(), &t.radar->object());
    const auto blips = t.drawnWith("test_blip");
    ASSERT_EQ(blips.size(), 1u);
    expectRect(blips[0].rect, {200 - 8, 200 - 8, 16, 16});
}

// A frame texture and a close contact are both supplied, so the empty result comes from Show alone
// and covers blips as well as the frame.
TEST(RadarSystem, HiddenDrawsNothing) {
    Scope t;
    t.radar->Show = false;
    t.radar->NavBG = "test_frame";
    t.contact("Enemy", {20, 0, 0});
    t.run();
    EXPECT_TRUE(t.drawn().empty());
}

} // namespace
