/*
 * Checks the state that interface, sound and particle components keep, without looking at drawn
 * pixels or listening to sound. Each test adds components to an object in the engine's active
 * scene, works them through their methods, and reads back values and call counts. Much of that
 * state is also reached by name, through reflected fields and messages, to show that both ways
 * meet in one place. Time passes only when a test runs frames, and a component that is to play on
 * waking is built inside a batch, so that its fields are set first.
 */
#include "platform/audio/AudioMessages.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;

class PresentationTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene() { return engine.activeScene(); }
    SceneObject& object(const std::string& name = "O") { return scene().createObject(name); }
    // With the default step, 200 frames make 4 seconds of engine time.
    void run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
};

// Names and kinds of a component's reflected fields, in declaration order.
std::vector<std::string> describeFields(Component& c) {
    // A renamed, retyped, added or moved field changes this list, so the tests that compare it pin
    // the component's reflected layout.
    std::vector<std::string> out;
    for (const FieldRef& f : fieldsOf(c)) out.push_back(std::string(f.name) + ":" + f.type->name);
    return out;
}

// T must be the field's real type, as the cast is not checked. The result points at the field's
// own data and is null if no field has that name.
template <class T>
T* fieldAt(Component& c, const std::string& name) {
    for (const FieldRef& f : fieldsOf(c))
        if (name == f.name) return static_cast<T*>(f.data);
    return nullptr;
}

// Writes a reflected field the way loading does: in place for a member, through the setter of an accessor.
template <class T>
void setField(Component& c, const std::string& name, T value) {
    const FieldInfo* f = c.type().findField(name);
    // A missing field stops only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(f, nullptr) << name;
    editField(*f, &c, [&](void* data) { *static_cast<T*>(data) = value; });
}

// ---- Slider ----

struct SliderCase {
    float min, max, input, expected;
    // Lets a failing case print its range and input.
    friend std::ostream& operator<<(std::ostream& os, const SliderCase& c) {
        return os << "[" << c.min << ", " << c.max << "] <- " << c.input;
    }
};

class SliderClamp : public PresentationTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClamp, SetValueClampsToTheRange) {
    const SliderCase c = GetParam();
    Slider& s = object().addComponent<Slider>();
    // The range goes in first, since setValue() clamps to the range in force when it is called.
    s.minValue = c.min;
    s.maxValue = c.max;
    s.setValue(c.input);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// For the backwards range 1 to 0, a plain max-then-min would turn 0.7 into 1 and then into 0. The
// slider has to treat the ends as 0 to 1 to keep 0.7 and to bring 3 down to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamp,
    ::testing::Values(SliderCase{0.0f, 1.0f, 0.5f, 0.5f}, SliderCase{0.0f, 1.0f, 2.0f, 1.0f},
                      SliderCase{0.0f, 1.0f, -1.0f, 0.0f}, SliderCase{0.0f, 300.0f, 250.0f, 250.0f},
                      SliderCase{10.0f, 20.0f, 5.0f, 10.0f}, SliderCase{-5.0f, -1.0f, 0.0f, -1.0f},
                      SliderCase{1.0f, 0.0f, 0.7f, 0.7f}, // range given backwards
                      SliderCase{1.0f, 0.0f, 3.0f, 1.0f}));

TEST_F(PresentationTest, SliderNotifiesOnlyRealChanges) {
    Slider& s = object().addComponent<Slider>();
    s.maxValue = 100.0f;
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };
    s.setValue(40.0f);
    s.setValue(40.0f);
    // The listener gets the clamped 100, not 500.
    s.setValue(500.0f);
    s.setValue(1000.0f); // clamps to the same 100
    EXPECT_EQ(seen, (std::vector<float>{40.0f, 100.0f}));
}

TEST_F(PresentationTest, SliderRangeChangesKeepTheValueInside) {
    Slider& s = object().addComponent<Slider>();
    // Without the wider range first, 250 would be clamped to the starting top of 1.
    s.setMaxValue(300.0f);
    s.setValue(250.0f);
    s.setMaxValue(200.0f);
    EXPECT_FLOAT_EQ(s.maxValue, 200.0f);
    EXPECT_FLOAT_EQ(s.value(), 200.0f);
    s.setMaxValue(400.0f);
    EXPECT_FLOAT_EQ(s.value(), 200.0f) << "raising the top does not move the value";
    // Raising the bottom past the value pushes it up, from 200 to 250.
    s.setMinValue(250.0f);
    EXPECT_FLOAT_EQ(s.value(), 250.0f);
}

TEST_F(PresentationTest, SliderReflectsItsStateAndBindsSetValueByName) {
    Slider& s = object().addComponent<Slider>();
    EXPECT_EQ(describeFields(s), (std::vector<std::string>{"minValue:float", "maxValue:float", "value:float",
                                                           "interactable:bool", "fillColor:Color"}));
    *fieldAt<float>(s, "value") = 0.25f;
    EXPECT_FLOAT_EQ(s.value(), 0.25f) << "the reflected value is the slider's own";

    // Looked up by name and parameter type, then called with a pointer to the argument, so the
    // argument must be a float. 7 ends as 1, the default top, which shows that this call clamps
    // like a direct one.
    const MethodInfo* set = s.type().findMethod("SetValue", typeid(float));
    ASSERT_NE(set, nullptr);
    const float input = 7.0f;
    set->invoke(s, &input);
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

// ---- Image and Text ----

TEST_F(PresentationTest, ImageFillIsClampedToUnitRange) {
    Image& image = object().addComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "an image starts full";
    EXPECT_EQ(image.color, Color::white());
    // Used twice, through the setter and through the reflected field, so both must clamp alike.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto [input, expected] : cases) {
        image.setFillAmount(input);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << input;
    }
    EXPECT_EQ(describeFields(image),
              (std::vector<std::string>{"sprite:string", "color:Color", "fillAmount:float", "fillMethod:enum",
                                        "rounding:float", "outlineColor:Color", "outlineWidth:float"}));
    setField(image, "fillAmount", 0.6f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);
    // The field is an accessor: data cannot set it past the clamp either.
    for (auto [input, expected] : cases) {
        setField(image, "fillAmount", input);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << "through the field: " << input;
    }
}

TEST_F(PresentationTest, TextHoldsItsStringAndReflectsIt) {
    Text& text = object().addComponent<Text>();
    EXPECT_EQ(text.fontSize, 14);
    text.setText("SCORE 120");
    EXPECT_EQ(text.text(), "SCORE 120");
    // A plain member, unlike the image's fill: writing through the pointer is enough to change
    // what text() returns.
    std::string* field = fieldAt<std::string>(text, "text");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, "SCORE 120");
    *field = "GAME OVER";
    EXPECT_EQ(text.text(), "GAME OVER");
}

// ---- SoundSource ----

TEST_F(PresentationTest, SoundPlaysAndStopsWithCountsRecorded) {
    SoundSource& s = object().addComponent<SoundSource>();
    s.clip = "engine_loop";
    EXPECT_FALSE(s.isPlaying());
    // Each call counts, even when the source is already playing.
    s.play();
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 2);
    run(200); // without an audio backend nothing ends the clip
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.stopCount(), 1);
}

TEST_F(PresentationTest, InactiveOrDisabledSoundPlaysNothing) {
    SceneObject& hidden = object("Hidden");
    hidden.setActive(false);
    SoundSource& onHidden = hidden.addComponent<SoundSource>();
    SoundSource& disabled = object("Disabled").addComponent<SoundSource>();
    disabled.setEnabled(false);
    // One is off through its object, the other through its own switch; either way a refused call
    // leaves the counts alone.
    for (SoundSource* s : {&onHidden, &disabled}) {
        s->play();
        s->playOneShot("boom");
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->playCount(), 0);
        EXPECT_EQ(s->oneShotCount(), 0);
    }
}

TEST_F(PresentationTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    SceneObject& o = object();
    SoundSource* s = nullptr;
    {
        // As a scene loader does it: fields are set before the component wakes.
        Scene::Batch batch(scene());
        s = &o.addComponent<SoundSource>();
        s->playOnAwake = true;
    }
    // The batch has ended, so the component has woken and played once without a call from the
    // test.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 1);
    o.setActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivation silences it";
    EXPECT_EQ(s->stopCount(), 0) << "without a stop() call";
    o.setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Coming back counts as a new play, on top of the one from waking.
    EXPECT_EQ(s->playCount(), 2);

    // playOnAwake is left at its default, which is off.
    SoundSource& quiet = object("Quiet").addComponent<SoundSource>();
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(PresentationTest, OneShotsAreCountedWithTheirClip) {
    SoundSource& s = object().addComponent<SoundSource>();
    s.clip = "gun";
    // Without an argument the source's own clip is used.
    s.playOneShot();
    EXPECT_EQ(s.lastOneShot(), "gun");
    s.playOneShot("explosion");
    EXPECT_EQ(s.lastOneShot(), "explosion");
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_FALSE(s.isPlaying()) << "a one-shot does not start the source itself";
}

TEST_F(PresentationTest, SoundOperationsAreBoundByName) {
    SceneObject& o = object();
    SoundSource& s = o.addComponent<SoundSource>();
    // Each message must both report success and leave the state a direct call would.
    EXPECT_TRUE(sendMessage(o, msgs::Play));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(sendMessage(o, msgs::PlayOneShot, std::string("coin")));
    EXPECT_EQ(s.lastOneShot(), "coin");
    EXPECT_TRUE(sendMessage(o, msgs::Stop));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(
        describeFields(s),
        (std::vector<std::string>{"clip:string", "volume:float", "loop:bool", "playOnAwake:bool",
                                  "spatial:bool", "minDistance:float", "maxDistance:float", "rolloff:enum"}));
}

// ---- ParticleEffect ----

struct EffectCase {
    float duration;
    float frameTime;
    float timeScale;
    bool loop;
    int framesUntilEnd; // frames after play() until it is no longer playing; 0: never within 100 frames
    friend std::ostream& operator<<(std::ostream& os, const EffectCase& c) {
        return os << c.duration << " s effect, " << c.frameTime << " s frames at scale " << c.timeScale
                  << (c.loop ? ", looping" : "");
    }
};

class EffectRun : public PresentationTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectRun, NonLoopingEffectEndsAfterItsDurationOfGameTime) {
    const EffectCase c = GetParam();
    ParticleEffect& fx = object().addComponent<ParticleEffect>();
    fx.duration = c.duration;
    fx.loop = c.loop;
    engine.time().setTimeScale(c.timeScale);
    fx.play();
    // Frames 1 to limit - 1 must leave the effect playing, and the last one decides. A 10-frame
    // case checks nine frames and then expects the end; a case with 0 runs 100 frames and expects
    // it still to play.
    const int limit = c.framesUntilEnd > 0 ? c.framesUntilEnd : 100;
    for (int i = 1; i < limit; ++i) {
        engine.frame(c.frameTime);
        ASSERT_TRUE(fx.isPlaying()) << "ended early, after frame " << i;
    }
    engine.frame(c.frameTime);
    EXPECT_EQ(fx.isPlaying(), c.framesUntilEnd == 0);
    EXPECT_EQ(fx.stopCount(), 0) << "ending by itself is not a stop";
}

// Game time is frame time times scale: 1 second in frames of 0.1 at scale 0.5 takes 1 / 0.05 = 20
// frames, and at scale 0 it never ends. Sums of 0.1 or 0.02 are not exact in binary, yet the
// effect must end on the very frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectRun,
    ::testing::Values(EffectCase{1.0f, 0.1f, 1.0f, false, 10}, EffectCase{1.0f, 0.25f, 1.0f, false, 4},
                      EffectCase{0.5f, 0.02f, 1.0f, false, 25}, EffectCase{1.0f, 0.1f, 0.5f, false, 20},
                      EffectCase{1.0f, 0.1f, 0.0f, false, 0}, EffectCase{1.0f, 0.1f, 1.0f, true, 0}));

TEST_F(PresentationTest, PlayingAgainRestartsTheEffect) {
    ParticleEffect& fx = object().addComponent<ParticleEffect>();
    fx.duration = 1.0f;
    fx.play();
    // Half a second, then a restart and 0.9 more: without the restart the effect would have ended
    // four frames before the check.
    run(5, 0.1f);
    fx.play();
    run(9, 0.1f);
    EXPECT_TRUE(fx.isPlaying());
    run(1, 0.1f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.playCount(), 2);
}

TEST_F(PresentationTest, EffectStopAndDeactivation) {
    SceneObject& o = object();
    ParticleEffect* fx = nullptr;
    {
        Scene::Batch batch(scene());
        fx = &o.addComponent<ParticleEffect>();
        fx->playOnAwake = true;
        fx->loop = true;
    }
    EXPECT_TRUE(fx->isPlaying());
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->stopCount(), 1);
    o.setActive(false);
    // Ignored and not counted: the one play so far is from waking.
    fx->play();
    EXPECT_FALSE(fx->isPlaying()) << "an inactive effect does not play";
    EXPECT_EQ(fx->playCount(), 1);
    o.setActive(true);
    EXPECT_TRUE(fx->isPlaying()) << "playOnAwake plays again on enable";
    // Deactivation ends even a looping effect.
    o.setActive(false);
    EXPECT_FALSE(fx->isPlaying());
}

} // namespace
