// The day-night cycle: the clock, the phase changes and the light ramps, and the two labels.

#include "CockpitTestSupport.h"

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "world/DayNightController.h"

#include <gtest/gtest.h>

namespace {

using cockpittest::CockpitFixture;

struct Sky : CockpitFixture {
    DayNightController* dn;
    Sky() { dn = &scene().createObject("Sun").addComponent<DayNightController>(); }
    // A frame that completes a minute loses its excess, so the clock can advance by less than dt x
    // frames.
    void seconds(float dt, int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    float sun() const { return dn->lighting().sunIntensity(); }
    float ambient() const { return dn->lighting().ambientIntensity(); }
};

TEST(DayNight, StartsAtNightOneSecondBeforeDawn) {
    Sky t;
    EXPECT_EQ(t.dn->_dayPhases, DayPhases::Night);
    EXPECT_FLOAT_EQ(t.sun(), 0.1f);
    EXPECT_FLOAT_EQ(t.ambient(), 0.1f);
    // The counter starts at 59, so three quarter-second frames bring it to 59.75, which the label
    // cuts to 59; the fourth reaches 60 and turns the hour.
    t.seconds(0.25f, 3);
    EXPECT_EQ(t.dn->clockText(), "5:59:59");
    EXPECT_EQ(t.dn->_dayPhases, DayPhases::Night);
    t.seconds(0.25f, 1);
    EXPECT_EQ(t.dn->_hours, 6);
    EXPECT_EQ(t.dn->_minutes, 0);
    EXPECT_EQ(t.dn->_dayPhases, DayPhases::Dawn); // on the frame the hour turns
    EXPECT_FLOAT_EQ(t.sun(), 0.1f);               // rising from the next frame on
}

TEST(DayNight, DawnSunRisesToItsTargetIn40Seconds) {
    Sky t;
    // Four frames use up the last second of night. From there the sun gains 0.01 a second, so the
    // next 80 frames, 20 seconds, take it from 0.1 to 0.3.
    t.seconds(0.25f, 4);
    t.seconds(0.25f, 80);
    EXPECT_NEAR(t.sun(), 0.3f, 1e-4f);
    t.seconds(0.25f, 80);
    EXPECT_NEAR(t.sun(), 0.5f, 1e-4f);
    t.seconds(0.25f, 8);
    EXPECT_FLOAT_EQ(t.sun(), 0.5f); // and stays there
}

TEST(DayNight, DawnAmbientNeeds4000Seconds) {
    Sky t;
    // The phase routine takes its first step when the cycle starts, before the clock is set, and the next
    // one a frame later: with one-second frames dawn begins on the second.
    t.seconds(1.0f, 2);
    ASSERT_EQ(t.dn->_dayPhases, DayPhases::Dawn);
    // Ambient light gains 0.0001 a second, so 2000 seconds add 0.2. The tolerance is wider than
    // for the sun because thousands of tiny float additions pile up rounding.
    t.seconds(1.0f, 2000);
    EXPECT_NEAR(t.ambient(), 0.3f, 1e-3f);
    t.seconds(1.0f, 2000);
    EXPECT_NEAR(t.ambient(), 0.5f, 1e-3f);
    // By now some 68 clock minutes have passed, so the hour is 7 and dawn still runs; at 8 the day
    // phase would raise the light further.
    t.seconds(1.0f, 100);
    EXPECT_FLOAT_EQ(t.ambient(), 0.5f);
}

TEST(DayNight, MinuteChangeDropsTheExcess) {
    Sky t;
    t.seconds(0.25f, 10);
    // 59.8 + 0.5 is 60.3: the minute turns and the counter is held at exactly 60 for that frame.
    // The next frame starts again from 0 and ends at 0.5, so the 0.3 is lost.
    t.dn->_counter = 59.8f;
    const int minute = t.dn->_minutes;
    t.seconds(0.5f, 1);
    EXPECT_EQ(t.dn->_minutes, minute + 1);
    EXPECT_EQ(t.dn->_seconds, 60);
    EXPECT_FLOAT_EQ(t.dn->_counter, 60.0f);
    t.seconds(0.5f, 1);
    EXPECT_EQ(t.dn->_seconds, 0);
    EXPECT_FLOAT_EQ(t.dn->_counter, 0.5f);
}

TEST(DayNight, ClockRollsOverHoursAndDays) {
    struct Case {
        int h, m;
        int days, hours, minutes;
    };
    for (const Case& c : {Case{12, 30, 1, 12, 31}, Case{12, 59, 1, 13, 0}, Case{23, 59, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
        Sky t;
        t.seconds(0.25f, 1);
        t.dn->_hours = c.h;
        t.dn->_minutes = c.m;
        // With half a second to go, the single frame below completes the minute and carries as far
        // as needed: 23:59 becomes 0:00 of day 2.
        t.dn->_counter = 59.5f;
        t.seconds(0.5f, 1);
        EXPECT_EQ(t.dn->_days, c.days);
        EXPECT_EQ(t.dn->_hours, c.hours);
        EXPECT_EQ(t.dn->_minutes, c.minutes);
    }
}

TEST(DayNight, PhasesFollowTheStartHours) {
    Sky t;
    // A minute per frame (the excess over each minute is dropped).
    struct Step {
        int hour;
        DayPhases phase;
    };
    // Hours 6, 8, 18 and 20 start a phase; the others show that it holds. The order matters
    // because the clock only runs forward: after 20 it passes midnight to reach 5.
    const Step steps[] = {{6, DayPhases::Dawn},   {7, DayPhases::Dawn},  {8, DayPhases::Day},
                          {17, DayPhases::Day},   {18, DayPhases::Dusk}, {19, DayPhases::Dusk},
                          {20, DayPhases::Night}, {5, DayPhases::Night}, {6, DayPhases::Dawn}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hour);
        while (t.dn->_hours != s.hour || t.dn->_minutes != 1) t.seconds(60.0f, 1);
        EXPECT_EQ(t.dn->_dayPhases, s.phase);
    }
}

TEST(DayNight, AMissedStartHourIsNotCaughtUp) {
    Sky t;
    t.seconds(0.25f, 4);
    ASSERT_EQ(t.dn->_dayPhases, DayPhases::Dawn);
    // A phase starts while the hour equals its start hour, not once it is past it. The 120
    // one-minute frames run from 9 to about 11 o'clock and never meet hour 8.
    t.dn->_hours = 9; // the day's start hour went by unseen
    t.seconds(60.0f, 120);
    EXPECT_EQ(t.dn->_dayPhases, DayPhases::Dawn);
}

TEST(DayNight, EachPhaseMovesTheLightsOneWayOnly) {
    struct Case {
        const char* label;
        DayPhases phase;
        float start;
        float sun, ambient; // after one second
    };
    // The sun moves by 0.01 a second and ambient light by 0.0001, then the phase's target caps the
    // result. The cap also catches a light already beyond it: dawn from 0.8 lands on 0.5 at once,
    // dusk from 0.1 on 0.25.
    const Case cases[] = {
        {"dawn raises", DayPhases::Dawn, 0.2f, 0.21f, 0.2001f},
        {"dawn sets a value above its target", DayPhases::Dawn, 0.8f, 0.5f, 0.5f},
        {"day raises", DayPhases::Day, 0.6f, 0.61f, 0.6001f},
        {"dusk lowers", DayPhases::Dusk, 0.6f, 0.59f, 0.5999f},
        {"dusk sets a value below its target", DayPhases::Dusk, 0.1f, 0.25f, 0.25f},
        {"night lowers", DayPhases::Night, 0.6f, 0.59f, 0.5999f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sky t;
        t.seconds(0.25f, 1);
        // At a start hour such as 18 the controller would switch the phase and undo the one forced
        // below.
        t.dn->_hours = 12; // no start hour
        t.dn->_dayPhases = c.phase;
        t.dn->lighting().setSunIntensity(c.start);
        t.dn->lighting().setAmbientIntensity(c.start);
        t.seconds(1.0f, 1);
        EXPECT_NEAR(t.sun(), c.sun, 1e-5f);
        EXPECT_NEAR(t.ambient(), c.ambient, 1e-5f);
        EXPECT_EQ(t.dn->_dayPhases, c.phase);
    }
}

TEST(DayNight, SkyBlendMovesTowardThePhaseTargetWithoutPassingIt) {
    struct Case {
        const char* label;
        DayPhases phase;
        float start, seconds, blend;
    };
    // The blend moves 0.01 a second, so ten seconds are worth 0.1: dawn from 0.45 would reach 0.55
    // and is held at 0.5.
    const Case cases[] = {
        {"dawn raises", DayPhases::Dawn, 0.0f, 10, 0.1f},
        {"dawn stops at its target", DayPhases::Dawn, 0.45f, 10, 0.5f},
        {"day raises", DayPhases::Day, 0.5f, 10, 0.6f},
        {"dusk lowers", DayPhases::Dusk, 1.0f, 10, 0.9f},
        {"night stops at its target", DayPhases::Night, 0.05f, 10, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sky t;
        t.seconds(0.25f, 1);
        t.dn->_hours = 12;
        t.dn->_dayPhases = c.phase;
        t.dn->_skyboxBlendFactor = c.start;
        t.seconds(0.5f, static_cast<int>(c.seconds * 2));
        EXPECT_NEAR(t.dn->_skyboxBlendFactor, c.blend, 1e-4f);
        EXPECT_FLOAT_EQ(t.dn->lighting().skyBlend(), t.dn->_skyboxBlendFactor);
    }
}

TEST(DayNight, PausedGameStopsTheClock) {
    Sky t;
    t.seconds(0.25f, 2);
    // With a time scale of 0 the frames last no game time, so the counter stays at 59 + 2 x 0.25.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(1.0f, 5);
    EXPECT_FLOAT_EQ(t.dn->_counter, 59.5f);
}

TEST(DayNight, Labels) {
    struct Case {
        int days, hours, minutes, seconds;
        const char* day;
        const char* clock;
    };
    const Case cases[] = {{1, 6, 5, 7, "Day1", "6:05:07"},
                          {12, 23, 9, 59, "Day12", "23:09:59"},
                          {3, 0, 10, 0, "Day3", "0:10:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Sky t;
        t.dn->_guiWidth = 120;
        t.seconds(0.25f, 1);
        t.dn->_days = c.days;
        t.dn->_hours = c.hours;
        t.dn->_minutes = c.minutes;
        // Set a quarter of a second short, so that the frame below, which also draws the labels,
        // lands on the wanted second.
        t.dn->_counter = static_cast<float>(c.seconds) - 0.25f;
        t.seconds(0.25f, 1);
        const auto& drawn = t.drawn();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].text, c.day);
        // Both labels end 8 pixels from the right edge of a 1920 wide screen. The clock sits one
        // label height, 20, below the day.
        cockpittest::expectRect(drawn[0].rect, {1920 - 128, 5, 120, 20});
        EXPECT_EQ(drawn[1].text, c.clock);
        cockpittest::expectRect(drawn[1].rect, {1920 - 128, 25, 120, 20});
    }
}

} // namespace

namespace {

// With a Light on its object, the cycle drives that light and the scene's render settings, which is what the
// renderer reads every frame.
TEST(DayNightLighting, DrivesTheSunLightAndTheScenesAmbientAndSky) {
    cockpittest::CockpitFixture t;
    engine::SceneObject& sunObject = t.scene().createObject("Sun");
    auto& light = sunObject.addComponent<engine::Light>();
    // A value other than night's 0.1, so the 0.1 read below must have been written by the
    // controller as it was added.
    light.intensity = 0.8f;
    auto& dn = sunObject.addComponent<DayNightController>();
    EXPECT_FLOAT_EQ(light.intensity, 0.1f); // night lighting at once
    EXPECT_FLOAT_EQ(engine::renderSettings(t.scene()).ambientIntensity, 0.1f);
    for (int i = 0; i < 4 + 80; ++i) t.engine.frame(0.25f); // dawn, then 20 s of sunrise
    EXPECT_NEAR(light.intensity, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(dn.lighting().sunIntensity(), light.intensity);
    EXPECT_FLOAT_EQ(engine::renderSettings(t.scene()).skyBlend, dn._skyboxBlendFactor);
    // Rules out that the equality above merely compared two blends still at zero.
    EXPECT_GT(dn._skyboxBlendFactor, 0.0f);
}

} // namespace
