/*
 * Asks the network for the time in a routine and, once an answer has passed every check, keeps it
 * in a static value, passes it to RewardClock and opens the rewards panel. The state goes from
 * Waiting to Known or Failed; only a retry leads out of Failed, and Known is not left again. The
 * same state decides whether a request to open the rewards shows the calendar or the offline
 * panel, and which text the latter carries.
 */
#include "rewards/TimeManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/MyCustomDateTimeClass.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardMessages.h"

#include <cctype>

namespace Quillory::TimeMan {

void TimeManager::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("useOwnServer", useOwnServer)
        .help("The answer is the time itself, not JSON with a \"datetime\" member");
    r.field("ServerAddress", ServerAddress)
        .help("Where network time is asked; the profile's TimeServer replaces it");
    r.field("rewardHour", rewardHour).help("Hour of the day a new daily reward comes");
    r.field("rewardMinute", rewardMinute).help("Minute of that hour");
    r.field("rewardSecond", rewardSecond).help("Second of that minute");
    r.field("rewardsPanel", rewardsPanel).help("The calendar, shown once network time is known");
    r.field("timeoutSeconds", timeoutSeconds).help("Seconds before the time request gives up");
    r.field("offlinePanel", offlinePanel)
        .help("Shown instead of the calendar while network time is not known");
    r.field("offlineText", offlineText).help("The offline panel's text, saying why and what to do");
    r.method(msgs::OpenRewardsPanel, &TimeManager::OpenRewardsPanel);
    r.method(msgs::Retry, &TimeManager::Retry);
    r.method(msgs::CloseOffline, &TimeManager::CloseOffline);
}

// False as well when there is no TimeManager to ask.
bool TimeManager::networkTimeKnown() {
    const TimeManager* tm = timeMan.get();
    return tm && tm->state_ == State::Known;
}

void TimeManager::OpenRewardsPanel() {
    if (state_ != State::Known) return showOffline();
    if (engine::SceneObject* panel = rewardsPanel.get()) panel->setActive(true);
}

void TimeManager::showOffline() {
    if (engine::Text* t = offlineText.get())
        t->setText(state_ == State::Failed ? OfflineMessage : WaitingMessage);
    if (engine::SceneObject* p = offlinePanel.get()) p->setActive(true);
}

// Only a failed fetch is asked again, so presses during a running request do not start a second
// one. An offline panel that is open gets its text renewed; a closed one stays closed.
void TimeManager::Retry() {
    if (state_ == State::Failed) {
        state_ = State::Waiting;
        startRoutine(GetCurrentTime());
    }
    if (engine::SceneObject* p = offlinePanel.get(); p && p->activeSelf()) showOffline();
}

void TimeManager::CloseOffline() {
    if (engine::SceneObject* p = offlinePanel.get()) p->setActive(false);
}

void TimeManager::awake() { timeMan = this; }

void TimeManager::start() {
    // The profile's address must be in place before the routine starts, because the request reads
    // ServerAddress. It overwrites the field, so a later retry asks the same address.
    const std::string address = profile::get(profile::store(engine()), profile::keys::TimeServer);
    if (!address.empty()) ServerAddress = address;
    startRoutine(GetCurrentTime());
}

void TimeManager::update() {
    // Real time: the network clock runs on through pauses and slow motion.
    theCurrentTime = theCurrentTime.addSeconds(time().unscaledDeltaTime());
}

namespace {

constexpr int MinYear = 2020;
constexpr int MaxYear = 2100;

// The media type of a Content-Type value, lower case, without its parameters.
std::string mediaType(const std::string& contentType) {
    // Without a ";" find gives npos and the whole value is kept; "Application/JSON; charset=utf-8"
    // ends up as "application/json".
    std::string t = contentType.substr(0, contentType.find(';'));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
    // tolower is undefined for negative values, so a char goes through unsigned char first.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

bool contentTypeFits(const std::string& contentType, bool bareText) {
    const std::string t = mediaType(contentType);
    if (t.empty()) return true; // not named: judged by what it holds
    if (bareText) return t == "text/plain";
    // The suffix lets in types such as "application/problem+json"; "text/html" fits neither kind
    // of answer.
    return t == "application/json" || t == "text/json" || t.ends_with("+json");
}

} // namespace

// The state is set first because showOffline picks its message by it. A failure only renews an
// offline panel that is already open; it does not open one.
void TimeManager::fail(const std::string& why) {
    state_ = State::Failed;
    engine::Log::line(why);
    if (engine::SceneObject* p = offlinePanel.get(); p && p->activeSelf()) showOffline();
}

// An empty result means failure, and GetCurrentTime treats an empty "datetime" member the same
// way.
std::string TimeManager::ReturnStringFromWorldTimeApi(const std::string& jsonText) {
    const auto answer = MyCustomDateTimeClass::fromJson(jsonText);
    if (!answer) return {};
    engine::Log::line("this is the json parsed: " + answer->datetime);
    return answer->datetime;
}

// Each check that does not pass ends the routine through fail(), so the stored time, the state
// Known and RewardClock are touched only by an answer that passed them all. The wait looks at the
// request once a frame, so the game goes on meanwhile.
engine::Routine TimeManager::GetCurrentTime() {
    auto request = engine::Services::of(engine()).http().get(ServerAddress, timeoutSeconds);
    while (!request->isDone()) co_await engine::NextFrame{};
    const engine::HttpResult& result = request->result();
    if (!result.ok) {
        fail("Network time: " + result.error);
        co_return;
    }
    engine::Log::line("connection Successfull");
    // Where the service names what it sent, it must be what is read: JSON from a world-time service, text
    // from an own server (an error page sent with status 200 is no time).
    if (!contentTypeFits(result.contentType, useOwnServer)) {
        fail("Network time: the answer from " + ServerAddress + " is " + engine::oneLine(result.contentType) +
             (useOwnServer ? ", not text" : ", not JSON"));
        co_return;
    }
    std::string text = result.body;
    if (!useOwnServer) {
        text = ReturnStringFromWorldTimeApi(text);
        if (text.empty()) {
            fail("Network time: the answer from " + ServerAddress + " has no \"datetime\" member");
            co_return;
        }
        engine::Log::line(text);
    }
    const auto parsed = engine::DateTime::parse(text);
    if (!parsed) {
        // The answer can be a whole page, so the log gets at most 60 bytes of it and "...".
        std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
        // The cast keeps bytes from 0x80 up, which are negative where char is signed, from
        // counting as control characters and turning into spaces.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' '; // one plain line in the log
        fail("Network time: the answer from " + ServerAddress + " is not a date-time: \"" + shown + "\"");
        co_return;
    }
    // A clock far from the device's is still believed (that is what the network time is for), but not one
    // outside the years the game can be played in: such an answer would pay out every timed reward at once.
    if (parsed->year() < MinYear || parsed->year() > MaxYear) {
        fail("Network time: the answer from " + ServerAddress + " (" + parsed->toString() + ") is outside " +
             std::to_string(MinYear) + " to " + std::to_string(MaxYear));
        co_return;
    }
    theCurrentTime = *parsed;
    state_ = State::Known;
    // theCurrentTime is local while RewardClock counts in UTC; without the conversion, waits would
    // be due wrong by the zone's offset, two hours at UTC+2.
    RewardClock::of(engine()).networkTime(theCurrentTime.toUniversalTime());
    engine::Log::line("This is from the server: " + theCurrentTime.toString());
    CloseOffline();
    if (engine::SceneObject* panel = rewardsPanel.get()) panel->setActive(true);
}

} // namespace Quillory::TimeMan
