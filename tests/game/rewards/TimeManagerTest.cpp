/*
 * Feeds TimeManager recorded HTTP answers and checks what it makes of them: the stored local time,
 * its state, the log and the panels it shows. The request is carried forward by engine frames, so
 * a test sets the answer, runs settle() and then looks. A good answer sets the static
 * theCurrentTime, which later frames move on, and also starts the network time of RewardClock. A
 * refused one ends in State::Failed with the panel still hidden. Because theCurrentTime is static
 * it outlives a test, so it is reset wherever a fresh start matters.
 */
#include "rewards/TimeManager.h"
#include "RewardsSceneSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RewardClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Quillory::TimeMan::TimeManager;

class NetworkTime : public ::testing::Test {
protected:
    // Berlin is used because its local time is never UTC: a mix-up of the two shows as an hour in
    // winter. The rewards panel starts inactive, so finding it active means TimeManager showed it.
    // No answer is set here; each test has to do so before its first frame.
    NetworkTime() : zone_("Europe/Berlin") {
        TimeManager::theCurrentTime = engine::DateTime();
        engine.scenes().setActive(std::make_unique<engine::Scene>(engine, "Menu"));
        http = &engine::Services::of(engine).setHttp(std::make_unique<engine::RecordingHttpClient>());
        engine::Scene& scene = engine.activeScene();
        panel = &scene.createObject("RewardsPanel");
        panel->setActive(false);
        tm = &scene.createObject("TimeManager").addComponent<TimeManager>();
        tm->ServerAddress = "http://time.test/api";
        tm->rewardsPanel = panel;
    }
    // Runs frames until the fetch has ended (or a few more than it can take).
    void settle() {
        for (int i = 0; i < 4; ++i) engine.frame(0.02f);
    }
    // Counts the lines that begin with the prefix: rfind with position 0 can match only at the
    // start, so a line that merely mentions the text further in is left out.
    int networkLines() const {
        return static_cast<int>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.rfind("Network time: ", 0) == 0; }));
    }

    // Members are destroyed in reverse order, so the zone and the log capture are in place before
    // the engine is built and stay until it is gone.
    ZoneGuard zone_;
    engine::LogCapture log;
    engine::Engine engine;
    engine::RecordingHttpClient* http = nullptr;
    engine::SceneObject* panel = nullptr;
    TimeManager* tm = nullptr;
};

TEST_F(NetworkTime, AJsonAnswerWithAnOffsetIsStoredInLocalTimeAndShowsThePanel) {
    http->answer(
        "http://time.test/api", 200,
        R"({"abbreviation":"GMT","datetime":"2020-03-01T12:00:00.123456+00:00","unixtime":1583064000})");
    engine.frame(0.02f);
    EXPECT_FALSE(panel->activeSelf()) << "the answer comes in a later frame";
    settle();
    EXPECT_EQ(tm->state(), TimeManager::State::Known);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(TimeManager::timeMan.get(), tm);
    EXPECT_TRUE(log.contains("connection Successfull"));
    EXPECT_TRUE(log.contains("this is the json parsed: 2020-03-01T12:00:00.123456+00:00"));
    // 12:00 at +00:00 is 13:00 in Berlin in March before summer time starts. The six decimals
    // .123456 become seven because a tick is 100 ns: 1234560 ticks.
    EXPECT_TRUE(log.contains("This is from the server: 2020-03-01 13:00:00.1234560"));
    // The frames after the answer moved it on by whole milliseconds only.
    EXPECT_EQ((TimeManager::theCurrentTime.ticks() - 1234560) % engine::TimeSpan::TicksPerMillisecond, 0);
    EXPECT_EQ(TimeManager::theCurrentTime.hour(), 13);
    // The timed rewards wait on it from now on, in UTC, and the profile remembers a network time was known.
    const auto now = RewardClock::of(engine).trueNow();
    // The optional must hold a value before the next line dereferences it.
    ASSERT_TRUE(now);
    // The first 19 characters are date and time to the second; the rest is a fraction that moves
    // with every frame.
    EXPECT_EQ(engine::DateTime(*now, engine::DateTimeKind::Utc).toString().substr(0, 19),
              "2020-03-01 12:00:00");
    EXPECT_EQ(profile::get(profile::store(engine), profile::keys::NetworkTimeSeen), 1);
}

TEST_F(NetworkTime, EachFrameAddsItsRealDurationRoundedToTheMillisecond) {
    // 12:00 at +01:00 is 12:00 in Berlin as well, though this test looks only at differences from
    // the time stored.
    http->answer("http://time.test/api", 200, R"({"datetime":"2020-03-01T12:00:00+01:00"})");
    settle();
    ASSERT_EQ(tm->state(), TimeManager::State::Known);
    const engine::DateTime before = TimeManager::theCurrentTime;
    for (int i = 0; i < 10; ++i) engine.frame(0.0166f);
    // Each 16.6 ms frame is rounded to 17 ms before it is added, so ten make 170 ms and not 166.
    EXPECT_EQ((TimeManager::theCurrentTime - before).ticks(), 170 * engine::TimeSpan::TicksPerMillisecond);
    // With the time scale at 0 the scaled frame time is zero, yet ten frames of 100 ms still add
    // 1000 ms: 170 + 1000 = 1170.
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    EXPECT_EQ((TimeManager::theCurrentTime - before).ticks(), 1170 * engine::TimeSpan::TicksPerMillisecond)
        << "paused, the network time keeps running";
}

TEST_F(NetworkTime, AnswersNamedAsWhatTheyHoldAndWithinTheYearsArePlayed) {
    struct Case {
        const char* body;
        const char* contentType;
        bool ownServer;
        const char* expected; // the stored local time's first 19 characters, or null: refused
    };
    // A JSON service must be labelled as JSON, in either letter case and with parameters allowed,
    // or carry no type at all; an own server's plain text is refused when labelled as JSON. The
    // first row sits at the upper end of the years: 22:00 UTC is 23:00 in Berlin, still 2100 in
    // both.
    const Case cases[] = {
        {R"({"datetime":"2100-12-31T22:00:00Z"})", "application/json; charset=utf-8", false,
         "2100-12-31 23:00:00"},
        {R"({"datetime":"2020-01-01T12:00:00Z"})", "Application/JSON", false, "2020-01-01 13:00:00"},
        {R"({"datetime":"2020-01-01T12:00:00Z"})", "", false, "2020-01-01 13:00:00"},
        {R"({"datetime":"2020-01-01T12:00:00Z"})", "text/plain", false, nullptr},
        {"2031-06-01T08:30:00", "text/plain; charset=us-ascii", true, "2031-06-01 08:30:00"},
        {"2031-06-01T08:30:00", "application/json", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " as " + c.contentType);
        TimeManager::theCurrentTime = engine::DateTime();
        http->answer("http://time.test/api", 200, c.body, c.contentType);
        engine::SceneObject& o = engine.activeScene().createObject("TM");
        auto& other = o.addComponent<TimeManager>();
        other.ServerAddress = "http://time.test/api";
        other.useOwnServer = c.ownServer;
        // The fixture's own manager is switched off before a frame runs, so only the new one
        // fetches and writes the shared theCurrentTime.
        tm->setEnabled(false);
        settle();
        if (c.expected) {
            EXPECT_EQ(other.state(), TimeManager::State::Known);
            EXPECT_EQ(TimeManager::theCurrentTime.toString().substr(0, 19), c.expected);
        } else {
            EXPECT_EQ(other.state(), TimeManager::State::Failed);
        }
        // The case's manager goes, and a frame passes, before the next case adds its own; two at
        // once would both act on theCurrentTime.
        engine.destroy(o);
        engine.frame(0.02f);
    }
}

TEST_F(NetworkTime, AnOwnServerAnswersWithTheBareText) {
    tm->useOwnServer = true;
    // The text has no offset and is taken as local time already, so 08:30 stays 08:30 in Berlin.
    http->answer("http://time.test/api", 200, "2021-06-01T08:30:00");
    settle();
    EXPECT_EQ(tm->state(), TimeManager::State::Known);
    EXPECT_EQ(TimeManager::theCurrentTime.toString().substr(0, 19), "2021-06-01 08:30:00");
}

TEST_F(NetworkTime, FailuresLogOneLineAndLeaveThePanelHidden) {
    struct Case {
        const char* name;
        long status; // 0: a connection failure
        const char* body;
        const char* fragment;
        const char* contentType = "";
    };
    // Each row should fail for one reason only. The page labelled text/html holds a perfectly good
    // date, so just its type can refuse it, while the busy page has no type and fails on the
    // missing member. In the last row the JSON escape \n turns into a line break, which the log
    // must show as a space to keep the message on one line.
    const Case cases[] = {
        {"404", 404, "not here", "HTTP 404 Not Found from http://time.test/api"},
        {"far future", 200, R"({"datetime":"9999-12-31T23:59:59.9999999"})", "is outside 2020 to 2100"},
        {"past 2100", 200, R"({"datetime":"2101-01-01T00:00:00Z"})", "is outside 2020 to 2100"},
        {"before 2020", 200, R"({"datetime":"2019-12-31T12:00:00Z"})", "is outside 2020 to 2100"},
        {"a page, not JSON", 200, R"({"datetime":"2020-03-01T12:00:00Z"})",
         "the answer from http://time.test/api is text/html; charset=utf-8, not JSON",
         "text/html; charset=utf-8"},
        {"refused", 0, "", "Couldn't connect"},
        {"not json", 200, "<html>busy</html>", "has no \"datetime\" member"},
        {"no member", 200, R"({"utc_datetime":"2020-03-01T12:00:00Z"})", "has no \"datetime\" member"},
        {"member not text", 200, R"({"datetime":12})", "has no \"datetime\" member"},
        {"not a date", 200, R"({"datetime":"tomorrow\nat noon"})",
         "is not a date-time: \"tomorrow at noon\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager::theCurrentTime = engine::DateTime();
        log.clear();
        http->answer("http://time.test/api", c.status, c.body, c.contentType);
        // Status 0 stands for no connection at all, so the answer set just above is replaced by a
        // failure; the order of the two calls matters.
        if (c.status == 0) http->fail("http://time.test/api", "Couldn't connect to server: refused");
        engine::SceneObject& o = engine.activeScene().createObject(std::string("TM ") + c.name);
        auto& other = o.addComponent<TimeManager>();
        other.ServerAddress = "http://time.test/api";
        other.rewardsPanel = panel;
        tm->setEnabled(false);
        settle();
        EXPECT_EQ(other.state(), TimeManager::State::Failed);
        EXPECT_EQ(networkLines(), 1);
        const bool named = std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
            return l.find(c.fragment) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.fragment;
        EXPECT_FALSE(panel->activeSelf());
        // The time was reset to zero ticks, and a few short frames may add to it. Less than a day
        // proves that no date from the answer was stored.
        EXPECT_LT(TimeManager::theCurrentTime.ticks(), engine::TimeSpan::TicksPerDay)
            << "stays near 0001-01-01";
        engine.destroy(o);
        engine.frame(0.02f);
    }
}

} // namespace

namespace {

// DAILY without the network time says why and offers to try again; the time arriving on a retry puts the
// rewards in its place.
TEST_F(NetworkTime, WithoutTheTimeDailySaysWhyAndARetryFetchesIt) {
    engine::SceneObject& offline = engine.activeScene().createObject("Offline");
    auto& text = engine.activeScene().createObject("Why").addComponent<engine::Text>();
    offline.setActive(false);
    tm->offlinePanel = &offline;
    tm->offlineText = &text;
    http->fail("http://time.test/api", "Couldn't resolve host name");

    // No frame has run yet, so the fetch is neither known nor failed and the panel can only say
    // that it is waiting.
    tm->OpenRewardsPanel(); // pressed before the answer
    EXPECT_TRUE(offline.activeSelf());
    EXPECT_EQ(text.text(), TimeManager::WaitingMessage);
    settle();
    ASSERT_EQ(tm->state(), TimeManager::State::Failed);
    EXPECT_EQ(text.text(), "Daily rewards need the time from the network");
    EXPECT_FALSE(panel->activeSelf());

    // The new answer has to replace the failure before Retry, which puts the waiting text back at
    // once and leaves the fetch to the following frames.
    http->answer("http://time.test/api", 200, R"({"datetime":"2020-03-01T12:00:00+00:00"})");
    tm->Retry();
    EXPECT_EQ(text.text(), TimeManager::WaitingMessage);
    settle();
    EXPECT_EQ(tm->state(), TimeManager::State::Known);
    EXPECT_FALSE(offline.activeSelf()) << "the rewards take its place";
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
