/*
 * Tests AudioSystem and SoundSource against a backend that records calls instead of making sound.
 * A source asks the system to play a named clip, the system hands it to the backend as a voice,
 * and each engine frame updates gains and ends finished voices. The tests compare the recorded
 * calls with the source's own state, such as its voice and its play and stop counts. They also
 * cover distance falloff, the choice of listener and replacing the backend. The last test uses the
 * recording backend alone to check that its history stays bounded.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;
using Call = NullAudioBackend::Call;

class AudioSystemTest : public ::testing::Test {
protected:
    // The clip lengths matter, since tests count 0.02 s frames against them: test_blip lasts 5
    // frames and test_hum 2.5.
    static void SetUpTestSuite() {
        audiotest::addClip("test_blip", 0.1f);
        audiotest::addClip("test_hum", 0.05f);
    }
    Engine engine;
    AudioSystem& audio = AudioSystem::of(engine);
    NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(audio.backend()); }

    SoundSource& source(const std::string& clip, Vector3 at = {}) {
        SceneObject& o = engine.activeScene().createObject("Sound");
        o.transform().setPosition(at);
        SoundSource& s = o.addComponent<SoundSource>();
        s.clip = clip;
        return s;
    }
    void run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    int count(Call call) const {
        // backend() is not const, so the cast is needed to count from a const helper. Nothing is
        // modified through it.
        const auto& r = const_cast<AudioSystemTest*>(this)->backend().records();
        return static_cast<int>(
            std::count_if(r.begin(), r.end(), [&](const auto& x) { return x.call == call; }));
    }
};

TEST_F(AudioSystemTest, HeadlessEnginePlaysThroughTheRecordingBackend) {
    EXPECT_STREQ(audio.backend().name(), "null");
    SoundSource& s = source("test_blip");
    s.volume = 0.7f;
    s.play();
    ASSERT_EQ(backend().played(), (std::vector<std::string>{"test_blip"}));
    EXPECT_FLOAT_EQ(backend().records()[0].value, 0.7f);
    // Voice 0 means that the source has no voice.
    EXPECT_NE(s.voice(), 0u);
    EXPECT_EQ(s.playCount(), 1);
}

TEST_F(AudioSystemTest, NonLoopingSourceEndsWhenItsClipEndsInRealTime) {
    SoundSource& s = source("test_blip"); // 0.1 s
    s.play();
    engine.time().setTimeScale(0.0f); // a paused game still hears its sounds out
    // Four frames reach 0.08 s of the 0.1 s clip, and two more pass its end at 0.12 s. With a time
    // scale of 0, only real time can bring that about.
    run(4);
    EXPECT_TRUE(s.isPlaying());
    run(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.stopCount(), 0) << "ending is no stop() call";
    EXPECT_EQ(s.voice(), 0u);
}

TEST_F(AudioSystemTest, LoopingSourcePlaysUntilStopped) {
    SoundSource& s = source("test_hum");
    s.loop = true;
    s.play();
    // 0.4 s is eight times the clip's length, so a source that did not loop would have ended long
    // before.
    run(20);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(backend().records()[0].loop);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(count(Call::Stop), 1);
    EXPECT_EQ(s.stopCount(), 1);
}

TEST_F(AudioSystemTest, PlayingAgainRestartsTheClip) {
    SoundSource& s = source("test_blip");
    s.play();
    // The second play() gives the source a new voice, so the old id has to be kept to check that
    // it was silenced.
    const VoiceId first = s.voice();
    run(3);
    s.play();
    EXPECT_FALSE(backend().playing(first));
    EXPECT_EQ(backend().played().size(), 2u);
    run(3); // 0.06 s into the second play: the first would have ended by now
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSystemTest, OneShotsOverlapAndLeaveTheSourceIdle) {
    SoundSource& s = source("test_blip");
    // Without an argument the source's own clip is played. A named clip leaves that setting alone.
    s.playOneShot();
    s.playOneShot("test_hum");
    EXPECT_EQ(backend().played(), (std::vector<std::string>{"test_blip", "test_hum"}));
    EXPECT_FALSE(s.isPlaying());
    // Deactivating the object stops the source's own voice, but one-shots are not tied to it, so
    // no Stop call may be recorded.
    s.object().setActive(false);
    EXPECT_EQ(count(Call::Stop), 0) << "a one-shot is fire and forget";
}

TEST_F(AudioSystemTest, DeactivatingOrDestroyingASourceSilencesItsVoice) {
    SoundSource& a = source("test_hum");
    a.loop = true;
    a.play();
    a.object().setActive(false);
    // Checked without running a frame: deactivation silences the voice immediately, and it does
    // not count as a stop() call.
    EXPECT_FALSE(backend().playing(backend().records()[0].voice));
    EXPECT_EQ(a.stopCount(), 0);

    SoundSource& b = source("test_hum");
    b.loop = true;
    b.play();
    // The id is saved first because b must not be used once its object has been destroyed.
    const VoiceId voice = b.voice();
    engine.destroy(b.object());
    run(1);
    EXPECT_FALSE(backend().playing(voice));
}

TEST_F(AudioSystemTest, UnknownClipIsReportedOnceAndTheSourceKeepsItsState) {
    LogCapture log;
    SoundSource& s = source("no_such_clip");
    s.play();
    s.play();
    s.playOneShot();
    // Comparing the whole log shows that three failed requests produce a single line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Audio: no clip named \"no_such_clip\""}));
    // The source counts as playing although the backend never received a clip, so game logic that
    // asks isPlaying() behaves as if the sound existed.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(backend().played().empty());
}

struct FalloffCase {
    float distance, minDistance, maxDistance;
    AudioRolloff rolloff;
    float expected;
};

TEST(AudioFalloff, LinearAndInverseBetweenMinAndMaxDistance) {
    // Linear falls from 1 at the minimum to 0 at the maximum: at 6 in [1, 11] it is (11 - 6) / 10
    // = 0.5. Inverse is minimum over distance, 2 / 4 = 0.5, and holds its value beyond the maximum
    // at 2 / 10 = 0.2. With equal limits of 5, linear gives 1 at 5 and 0 at 6 without dividing by
    // zero.
    const FalloffCase cases[] = {
        {0.5f, 1, 11, AudioRolloff::Linear, 1.0f}, {6, 1, 11, AudioRolloff::Linear, 0.5f},
        {11, 1, 11, AudioRolloff::Linear, 0.0f},   {50, 1, 11, AudioRolloff::Linear, 0.0f},
        {1, 2, 10, AudioRolloff::Inverse, 1.0f},   {4, 2, 10, AudioRolloff::Inverse, 0.5f},
        {10, 2, 10, AudioRolloff::Inverse, 0.2f},  {40, 2, 10, AudioRolloff::Inverse, 0.2f},
        {5, 5, 5, AudioRolloff::Linear, 1.0f},     {6, 5, 5, AudioRolloff::Linear, 0.0f},
        {6, 5, 2, AudioRolloff::Inverse, 1.0f}, // a max below the min is the min: held at full volume
                                                // band
    };
    for (const FalloffCase& c : cases)
        EXPECT_NEAR(AudioSystem::falloff(c.distance, c.minDistance, c.maxDistance, c.rolloff), c.expected,
                    1e-6f)
            << c.distance << " in [" << c.minDistance << ", " << c.maxDistance << "]";
}

TEST_F(AudioSystemTest, SpatialSourceFadesWithDistanceFromTheFirstEnabledListener) {
    SceneObject& off = engine.activeScene().createObject("OffEars");
    off.transform().setPosition({0, 0, 100});
    // This listener comes first but is disabled. If it were used, the source would be 90 units
    // away and silent.
    off.addComponent<AudioListener>().setEnabled(false);
    SceneObject& ears = engine.activeScene().createObject("Ears");
    ears.transform().setPosition({0, 0, 5});
    ears.addComponent<AudioListener>();

    SoundSource& s = source("test_hum", {0, 0, 10});
    s.loop = true;
    s.spatial = true;
    s.volume = 0.5f;
    s.rolloff = AudioRolloff::Linear;
    s.minDistance = 1;
    s.maxDistance = 11;
    s.play();
    // The distance is 5, so the falloff is (11 - 5) / 10 = 0.6. No frame has run, so the gain must
    // already be right when play() starts the voice.
    EXPECT_NEAR(backend().gain(s.voice()), 0.5f * 0.6f, 1e-6f);
    ears.transform().setPosition({0, 0, 4});
    run(1);
    EXPECT_NEAR(backend().gain(s.voice()), 0.5f * 0.5f, 1e-6f) << "gains follow the listener every frame";
    // Turning spatial off during playback removes the falloff and leaves only the source's volume
    // of 0.5.
    s.spatial = false;
    run(1);
    EXPECT_NEAR(backend().gain(s.voice()), 0.5f, 1e-6f);
}

TEST_F(AudioSystemTest, ListenerFollowsListenersTurnedOnOffDestroyedAndMoved) {
    // The listener found is kept between look-ups; every change below must still be heard.
    SceneObject& first = engine.activeScene().createObject("FirstEars");
    first.transform().setPosition({0, 0, 1});
    AudioListener& firstEars = first.addComponent<AudioListener>();
    firstEars.setEnabled(false);
    SceneObject& second = engine.activeScene().createObject("SecondEars");
    second.transform().setPosition({0, 0, 2});
    second.addComponent<AudioListener>();
    run(1);
    // The first listener is disabled, so the second is heard from, and it is now the one being
    // kept.
    EXPECT_EQ(audio.listenerPosition(), (Vector3{0, 0, 2}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 heardFrom;
    };
    // Each step builds on the state left by the one before, so their order matters. The first
    // listener wins whenever it is enabled and active, otherwise the second, and with none left
    // the position falls back to the origin.
    const Step steps[] = {
        {"an earlier listener is enabled", [&] { firstEars.setEnabled(true); }, {0, 0, 1}},
        {"the kept listener moves",
         [&] {
             first.transform().setPosition({0, 0, 3});
         },
         {0, 0, 3}},
        {"its object is deactivated", [&] { first.setActive(false); }, {0, 0, 2}},
        {"it comes back", [&] { first.setActive(true); }, {0, 0, 3}},
        {"it is destroyed", [&] { engine.destroy(first); }, {0, 0, 2}},
        {"the last one is disabled", [&] { second.getComponent<AudioListener>()->setEnabled(false); }, {}},
        {"a new one is added",
         [&] {
             SceneObject& late = engine.activeScene().createObject("LateEars");
             late.transform().setPosition({0, 0, 7});
             late.addComponent<AudioListener>();
         },
         {0, 0, 7}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Some changes, such as destruction, are only complete after a frame, so every step gets
        // one before the check.
        run(1);
        EXPECT_EQ(audio.listenerPosition(), step.heardFrom);
    }
}

TEST_F(AudioSystemTest, WithoutListenerSoundsAreHeardFromTheOrigin) {
    SoundSource& s = source("test_hum", {0, 3, 4});
    s.loop = true;
    s.spatial = true;
    s.minDistance = 1;
    s.maxDistance = 100;
    s.play();
    // The distance is 5, from the sides 3 and 4, and the source's default rolloff is inverse: 1 /
    // 5 = 0.2. Linear would give about 0.96.
    EXPECT_NEAR(backend().gain(s.voice()), 0.2f, 1e-6f);
}

TEST_F(AudioSystemTest, ListenerVolumeIsTheClampedMasterVolume) {
    audio.setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(backend().masterVolume(), 0.25f);
    audio.setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    auto next = std::make_unique<NullAudioBackend>();
    // Ownership moves into the audio system below, so a reference is taken while the pointer is
    // still at hand.
    NullAudioBackend& fresh = *next;
    // Set before the swap, so the new backend can only learn the value from the system handing it
    // over.
    audio.setListenerVolume(0.5f);
    audio.setBackend(std::move(next));
    EXPECT_FLOAT_EQ(fresh.masterVolume(), 0.5f) << "a new backend gets the current volume";
}

TEST_F(AudioSystemTest, ANewBackendTakesOverLoopingSources) {
    SoundSource& s = source("test_hum");
    s.loop = true;
    s.play();
    auto next = std::make_unique<NullAudioBackend>();
    NullAudioBackend& fresh = *next;
    audio.setBackend(std::move(next));
    EXPECT_EQ(fresh.played(), (std::vector<std::string>{"test_hum"}));
    // The source's voice has to be one that the new backend knows, since later calls such as
    // stop() go there.
    EXPECT_TRUE(fresh.playing(s.voice()));
    EXPECT_EQ(s.playCount(), 1) << "the move is not a play() call";
}

} // namespace

namespace {

// Hours of a headless deathmatch call the backend millions of times: it keeps only the newest calls.
TEST(NullAudioBackendRecords, KeepOnlyTheNewestCallsHoweverLongTheRun) {
    engine::NullAudioBackend backend;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "shot";
    clip->sampleRate = 100;
    // 100 samples at a rate of 100 last 1 s, so the 2 s update in the loop is sure to end each
    // voice.
    clip->samples.assign(100, 0.0f);
    for (int i = 0; i < 100000; ++i) {
        const engine::VoiceId v = backend.play(clip, 1.0f, false);
        backend.setGain(v, 0.5f);
        backend.update(2.0f); // the one-off ends
    }
    // The bounds leave room for dropping old records in blocks. The count may fall to half the
    // maximum but may never exceed it.
    EXPECT_LE(backend.records().size(), engine::NullAudioBackend::MaxRecords);
    EXPECT_GE(backend.records().size(), engine::NullAudioBackend::MaxRecords / 2);
    const auto& last = backend.records().back();
    // Ending a voice in update() adds no record, so the last entry is the gain change of the final
    // round.
    EXPECT_EQ(last.call, engine::NullAudioBackend::Call::SetGain);
    // Voice ids count up from 1 without reuse, so the 100000th play has the id 100000.
    EXPECT_EQ(last.voice, 100000u) << "the newest call is the last kept";
}

} // namespace
