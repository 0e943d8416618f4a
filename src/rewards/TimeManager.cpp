#include "rewards/TimeManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/services/Services.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/MyCustomDateTimeClass.h"
#include "rewards/RewardMessages.h"

namespace Quillory::TimeMan {

void TimeManager::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("useOwnServer", useOwnServer);
    r.field("ServerAddress", ServerAddress);
    r.field("rewardHour", rewardHour);
    r.field("rewardMinute", rewardMinute);
    r.field("rewardSecond", rewardSecond);
    r.field("rewardsPanel", rewardsPanel);
    r.field("timeoutSeconds", timeoutSeconds);
    r.method(msgs::OpenRewardsPanel, &TimeManager::OpenRewardsPanel);
}

bool TimeManager::networkTimeKnown() {
    const TimeManager* tm = timeMan.get();
    return tm && tm->state_ == State::Known;
}

void TimeManager::OpenRewardsPanel() {
    if (state_ != State::Known) return;
    if (engine::SceneObject* panel = rewardsPanel.get()) panel->setActive(true);
}

void TimeManager::awake() { timeMan = this; }

void TimeManager::start() {
    const std::string address = profile::get(profile::store(engine()), profile::keys::TimeServer);
    if (!address.empty()) ServerAddress = address;
    startRoutine(GetCurrentTime());
}

void TimeManager::update() {
    // Real time: the network clock runs on through pauses and slow motion.
    theCurrentTime = theCurrentTime.addSeconds(time().unscaledDeltaTime());
}

void TimeManager::fail(const std::string& why) {
    state_ = State::Failed;
    engine::Log::line(why);
}

std::string TimeManager::ReturnStringFromWorldTimeApi(const std::string& jsonText) {
    const auto answer = MyCustomDateTimeClass::fromJson(jsonText);
    if (!answer) return {};
    engine::Log::line("this is the json parsed: " + answer->datetime);
    return answer->datetime;
}

engine::Routine TimeManager::GetCurrentTime() {
    auto request = engine::Services::of(engine()).http().get(ServerAddress, timeoutSeconds);
    while (!request->isDone()) co_await engine::NextFrame{};
    const engine::HttpResult& result = request->result();
    if (!result.ok) {
        fail("Network time: " + result.error);
        co_return;
    }
    engine::Log::line("connection Successfull");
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
        std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' '; // one plain line in the log
        fail("Network time: the answer from " + ServerAddress + " is not a date-time: \"" + shown + "\"");
        co_return;
    }
    theCurrentTime = *parsed;
    state_ = State::Known;
    engine::Log::line("This is from the server: " + theCurrentTime.toString());
    if (engine::SceneObject* panel = rewardsPanel.get()) panel->setActive(true);
}

} // namespace Quillory::TimeMan
