#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Text.h"

#include <string>

namespace Quillory::TimeMan {

// Fetches the date and time once from a world-time web service when it starts, keeps it in a static value
// and advances that by the real frame time every frame. Only once the time has arrived does it show the
// rewards panel, so the daily rewards always start with network time in hand. A request that fails (no
// connection, an HTTP error, a time-out, an answer that is not a date-time) logs one line and leaves the
// panel hidden.
class TimeManager : public engine::Component {
    VOLANTIS_COMPONENT_NAMED(TimeManager, "Quillory.TimeMan.TimeManager")
public:
    enum class State { Waiting, Known, Failed };

    // false: the answer is JSON and the time is its member "datetime"; true: the whole body is the time.
    bool useOwnServer = false;
    std::string ServerAddress = "https://worldtimeapi.org/api/ip";
    int rewardHour = 8;
    int rewardMinute = 0;
    int rewardSecond = 0;
    engine::Ref<engine::SceneObject> rewardsPanel;
    // The request gives up after this many seconds.
    float timeoutSeconds = 5.0f;
    // Shown by OpenRewardsPanel while the time is not known: `offlineText` says why, and its buttons call
    // Retry() and CloseOffline(). Once the time arrives it gives way to the rewards panel.
    engine::Ref<engine::SceneObject> offlinePanel;
    engine::Ref<engine::Text> offlineText;

    static constexpr const char* OfflineMessage = "Daily rewards need the time from the network";
    static constexpr const char* WaitingMessage = "Asking the network for the time...";

    // The network time in device local time; before an answer, 0001-01-01 plus the frames since.
    static inline engine::DateTime theCurrentTime;
    // The last one created.
    static inline engine::Ref<TimeManager> timeMan;

    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;

    engine::Routine GetCurrentTime();
    // Shows the rewards panel again (a menu button) once the network time is known; before that, or after a
    // failed fetch, the offline panel saying why.
    void OpenRewardsPanel();
    // The offline panel's TRY AGAIN: asks the network again after a failed fetch.
    void Retry();
    void CloseOffline();
    // The last TimeManager created has the network time.
    static bool networkTimeKnown();
    // The "datetime" member of a world-time answer (logged), or the empty text when there is none.
    std::string ReturnStringFromWorldTimeApi(const std::string& jsonText);

    State state() const { return state_; }

private:
    void fail(const std::string& why);
    void showOffline();

    State state_ = State::Waiting;
};

} // namespace Quillory::TimeMan
