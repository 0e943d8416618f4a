// Where a sound is heard from and how loud: stereo panning against the listener, the player's volume
// settings, and layers of one piece kept in step.
#include "AudioTestSupport.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// Puts one listener at the origin and reads panning and gain from the recording backend. Because
// that backend mixes nothing, mixedLevels() feeds its pan value through a real AudioMixer to
// obtain audible levels.
class AudioMixTest : public ::testing::Test {
protected:
    // Registers the clip once for the whole suite, before the first test asks for it by name.
    static void SetUpTestSuite() { audiotest::addClip("test_mix_tone", 1.0f); }
    void SetUp() override {
        SceneObject& ears = engine.activeScene().createObject("Ears");
        ears.addComponent<AudioListener>();
        listener = &ears.transform();
    }
    Engine engine;
    // Members are initialised in declaration order, so this has to stay below engine.
    AudioSystem& audio = AudioSystem::of(engine);
    Transform* listener = nullptr;
    // Casting to a reference throws if the engine uses another backend, so a wrong setup fails
    // loudly.
    NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(audio.backend()); }

    SoundSource& source(Vector3 at, bool spatial = true, AudioBus bus = AudioBus::Effects) {
        SceneObject& o = engine.activeScene().createObject("Sound");
        o.transform().setPosition(at);
        SoundSource& s = o.addComponent<SoundSource>();
        s.clip = "test_mix_tone";
        s.loop = true;
        s.spatial = spatial;
        s.bus = bus;
        // A long range, so that sources placed tens of units away stay well inside it.
        s.maxDistance = 1000.0f;
        return s;
    }

    // The left and right level of one voice at the pan the audio system gave it, mixed as the device would.
    static std::pair<float, float> mixedLevels(float pan) {
        // Every sample is 0.5, so the first output frame directly shows the level of each side.
        // The buffer of four floats holds two frames of two channels.
        AudioMixer mixer;
        const VoiceId v = mixer.play(audiotest::makeClip("c", std::vector<float>(4, 0.5f)), 1.0f, true);
        mixer.setPan(v, pan);
        std::vector<float> out(4);
        mixer.mix(out.data(), 2, 2);
        return {out[0], out[1]};
    }
};

TEST_F(AudioMixTest, ASourceOnTheListenersLeftIsLouderOnTheLeft) {
    struct Case {
        Vector3 source;
        float listenerYaw; // degrees about y
        int side;          // -1 louder left, 1 louder right, 0 even
    };
    // At yaw 90 the listener faces +x, so a source straight along +z ends up on the left. At yaw
    // 180 the source at x = -50 moves to the right.
    const Case cases[] = {
        {{-50, 0, 10}, 0, -1}, {{50, 0, 10}, 0, 1},  {{0, 0, 80}, 0, 0},
        // Turned round, what was on the left is on the right.
        {{-50, 0, 10}, 180, 1}, {{0, 0, 80}, 90, -1},
    };
    for (const Case& c : cases) {
        listener->setEulerAngles({0, c.listenerYaw, 0});
        SoundSource& s = source(c.source);
        s.play();
        engine.frame(0.02f);
        const auto [left, right] = mixedLevels(backend().pan(s.voice()));
        SCOPED_TRACE(testing::Message() << "source " << c.source.x << "," << c.source.z << " yaw " << c.listenerYaw);
        if (c.side < 0) EXPECT_GT(left, 2.0f * right);
        if (c.side > 0) EXPECT_GT(right, 2.0f * left);
        if (c.side == 0) EXPECT_NEAR(left, right, 1e-4f);
        // Panning lowers only the far side. The near one keeps the clip's sample value of 0.5.
        EXPECT_NEAR(std::max(left, right), 0.5f, 1e-4f) << "the near side keeps the full level";
        s.stop();
    }
}

TEST_F(AudioMixTest, AFlatSourceStaysCentredWhereverItIs) {
    // At 300 units to the left a spatial source would be panned clearly, so a pan of 0 can only
    // come from the flat setting.
    SoundSource& s = source({-300, 0, 0}, false);
    s.play();
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(backend().pan(s.voice()), 0.0f);
}

TEST_F(AudioMixTest, MusicAndEffectsFollowTheirOwnVolumeUnderTheMaster) {
    SoundSource& music = source({}, false, AudioBus::Music);
    SoundSource& effect = source({}, false, AudioBus::Effects);
    music.volume = effect.volume = 0.8f;
    music.play();
    effect.play();
    // The values are master, music and effects. Music gets 0.8 * 0.5 * 0.25 = 0.1, and the effect
    // gets 0.8 * 0.5 * 1.0 = 0.4.
    audio.setVolumes({0.5f, 0.25f, 1.0f});
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(backend().gain(music.voice()), 0.8f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(backend().gain(effect.voice()), 0.8f * 0.5f);
    // The sound toggle mutes everything over the three volumes.
    audio.setListenerVolume(0.0f);
    // The toggle acts on the backend's master volume and takes effect without a frame, separately
    // from the gain of each voice.
    EXPECT_FLOAT_EQ(backend().masterVolume(), 0.0f);
}

TEST_F(AudioMixTest, TheVolumesAreReadFromTheProfileWhenASceneStarts) {
    PrefStore& store = profileStore(engine);
    AudioSystem::writeVolumes(store, {0.6f, 0.3f, 2.0f});
    // Volumes are picked up when a scene starts, so a new scene and one frame are needed before
    // the stored values show.
    engine.scenes().setActive(std::make_unique<Scene>(engine, "Next"));
    engine.frame(0.02f);
    EXPECT_EQ(audio.volumes(), (AudioVolumes{0.6f, 0.3f, 1.0f})) << "2 is stored as 1";
    // Only the music key goes, so the fallback is seen for one missing value while the others
    // remain stored.
    store.deleteKey(AudioSystem::MusicVolumeKey);
    engine.scenes().setActive(std::make_unique<Scene>(engine, "Again"));
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(audio.volumes().music, 1.0f) << "a missing key is full volume";
}

TEST(AudioMixerLayers, ALayerStartedLaterJoinsThePlayingLayerOfItsPiece) {
    AudioMixer mixer;
    // Sample i has the value i / 1000, so a mixed value tells which position was played. The clip
    // is copied because its group must be set before it is shared as const.
    auto layer = [](const char* name, int group) {
        std::vector<float> ramp(100);
        for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
        auto clip = std::make_shared<AudioClip>(*audiotest::makeClip(name, ramp));
        clip->syncGroup = group;
        return std::shared_ptr<const AudioClip>(clip);
    };
    // Layer a has played 30 samples when b (same piece) and then c (no piece) start.
    AudioMixer& probe = mixer;
    probe.play(layer("a", 1), 1.0f, true);
    // Mixing 30 mono samples moves layer a on to sample 30.
    std::vector<float> skip(30);
    probe.mix(skip.data(), 30, 1);
    const VoiceId b = probe.play(layer("b", 1), 1.0f, true);
    std::vector<float> both(1);
    probe.mix(both.data(), 1, 1);
    // A layer b starting at its own beginning would add 0 and give 0.030 instead of 0.060.
    EXPECT_NEAR(both[0], 2.0f * 0.030f, 1e-6f) << "both layers at sample 30";
    probe.stop(b);
    const VoiceId c = probe.play(layer("c", 0), 1.0f, true);
    probe.mix(both.data(), 1, 1);
    // Layer a has moved on to sample 31 (0.031), while c contributes its first sample, which is 0.
    EXPECT_NEAR(both[0], 0.031f + 0.0f, 1e-6f) << "an ungrouped clip starts at its beginning";
    probe.stop(c);
}

} // namespace
