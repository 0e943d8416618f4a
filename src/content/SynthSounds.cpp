/*
 * Makes the game's sounds as float samples from seeded noise, sine waves and one-pole filters. A
 * table of recipes ties a name to a maker function, a peak level and a sample rate;
 * synthesizeSound tries the music names first, then that table, and scales the result to its peak.
 * Short effects hand a per-sample function to render, while the engine hum and the wind fill their
 * own buffers so that they can loop. Noise and filters carry state from one sample to the next, so
 * samples must be made in time order, and the fixed seeds make a repeated request give the same
 * clip.
 */
#include "content/SynthSounds.h"

#include "content/Synth.h"
#include "content/SynthMusic.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace content {
namespace {

constexpr int Rate = 44100;

using synth::envelope;
using synth::Noise;
using synth::TwoPi;
using LowPass = synth::LowPass<Rate>;

// Fades the last `fade` seconds of a clip of `length` to silence, so no clip ends on a click.
float tail(float t, float length, float fade) { return engine::mathf::clamp01((length - t) / fade); }

using Voice = std::function<float(float t)>;

// Calls voice once per sample with time rising from zero, which the stateful filters and noise in
// the makers depend on. It returns after the last sample, so a voice may capture its maker's
// locals by reference. A length of 0.12 s gives 5292 samples.
std::vector<float> render(float seconds, const Voice& voice) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * Rate)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / Rate);
    return out;
}

// Scales the clip so its largest absolute sample equals peak: with a top of 2 and a peak of 0.9,
// samples are multiplied by 0.45. Silent or empty clips return early, as the division would
// otherwise be by zero. Makers can therefore mix at whatever level suits them, because just the
// balance between their parts survives.
void normalise(std::vector<float>& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0.0f) return;
    for (float& v : s) v *= peak / top;
}

std::vector<float> gun() {
    Noise noise(11);
    LowPass lp;
    const float len = 0.12f;
    return render(len, [&](float t) {
        // The cutoff starts at 4700 Hz and sinks towards 700 Hz, so the crack opens bright and
        // dulls within a few hundredths of a second.
        const float crack = lp(noise.next(), 4000.0f * std::exp(-t / 0.03f) + 700.0f);
        // The phase 110 * t * (1 - 2t) has the frequency 110 * (1 - 4t): 110 Hz at the start and
        // about 57 Hz at the end of the 0.12 s clip.
        const float thump = std::sin(TwoPi * 110.0f * t * (1.0f - 2.0f * t)) * std::exp(-t / 0.03f);
        return (0.8f * crack + 0.6f * thump) * envelope(t, 0.001f, 0.035f) * tail(t, len, 0.01f);
    });
}

// A larger decay stretches the whole blast, since the cutoff sweep and the rumble take their time
// constants from it: 0.45 gives 0.18 s and 0.315 s. The crackle has its own noise stream, so
// drawing from it leaves the body's noise unchanged.
std::vector<float> explosion(float len, float startCutoff, float endCutoff, float decay, std::uint32_t seed) {
    Noise noise(seed);
    Noise sparks(seed * 7u + 3u);
    LowPass lp1, lp2;
    return render(len, [&](float t) {
        const float cutoff = endCutoff + (startCutoff - endCutoff) * std::exp(-t / (0.4f * decay));
        // Two low-passes in series at one cutoff fall off twice as steeply as a single one.
        const float body = lp2(lp1(noise.next(), cutoff), cutoff);
        const float rumble = std::sin(TwoPi * 48.0f * t) * std::exp(-t / (0.7f * decay));
        // Sparse crackle in the first part of the blast.
        const float s = sparks.next();
        // About one noise value in 200 passes the 0.995 threshold, which leaves single-sample
        // pops, some 220 a second, during the first 40% of the clip.
        const float crackle =
            std::fabs(s) > 0.995f && t < 0.4f * len ? s * std::exp(-t / (0.3f * len)) : 0.0f;
        return (2.5f * body + 0.5f * rumble + 0.3f * crackle) * envelope(t, 0.005f, decay) *
               tail(t, len, 0.05f);
    });
}

// Sweeps a noise band and a tone together across the clip. A tone of 0 mutes the chirp, as the
// rocket does, and leaves plain rushing air.
std::vector<float> whoosh(float len, float fromHz, float toHz, float toneFrom, float toneTo, float tone,
                          std::uint32_t seed) {
    Noise noise(seed);
    LowPass low, high;
    float phase = 0.0f;
    return render(len, [&](float t) {
        const float k = t / len;
        const float cutoff = fromHz + (toHz - fromHz) * k;
        // Both filters must get this same value: their difference cancels the lowest frequencies,
        // which two separate draws would not do.
        const float n = noise.next();
        // A band of noise: a low-pass minus a lower low-pass.
        const float band = low(n, cutoff) - high(n, 0.3f * cutoff);
        // The phase is summed step by step because the frequency moves. Multiplying the current
        // frequency by t instead would overshoot: a glide from 320 to 900 Hz would end at 1480 Hz.
        phase += TwoPi * (toneFrom + (toneTo - toneFrom) * k) / Rate;
        const float chirp = std::sin(phase) + 0.3f * std::sin(2.0f * phase);
        return (1.5f * band + tone * chirp) * envelope(t, 0.03f, 0.6f * len) * tail(t, len, 0.08f);
    });
}

// Notes of `step` seconds each, every one ringing out under the next.
std::vector<float> notes(const std::vector<float>& hz, float step, float ring, float len, float bright) {
    return render(len, [&](float t) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < hz.size(); ++i) {
            const float start = step * static_cast<float>(i);
            // Start times rise with i, so the first note still to come ends the search.
            if (t < start) break;
            // Time is counted from the note's own start, so its sines and envelope both begin at
            // zero and it enters without a click.
            const float u = t - start;
            const float p = TwoPi * hz[i] * u;
            sum += (std::sin(p) + bright * std::sin(3.0f * p) / 3.0f + 0.25f * std::sin(2.0f * p)) *
                   envelope(u, 0.004f, ring);
        }
        return sum * tail(t, len, 0.03f);
    });
}

// Strikes a few sine partials at once and adds low-passed noise for grit. The sines are averaged,
// so noiseShare keeps its meaning however many partials there are; the list must not be empty, as
// its size is a divisor.
std::vector<float> click(float len, const std::vector<float>& partials, float decay, float noiseShare,
                         std::uint32_t seed) {
    Noise noise(seed);
    LowPass lp;
    return render(len, [&](float t) {
        float sum = 0.0f;
        for (float hz : partials) sum += std::sin(TwoPi * hz * t);
        const float grit = lp(noise.next(), 6000.0f);
        return (sum / static_cast<float>(partials.size()) + noiseShare * grit) * envelope(t, 0.0005f, decay) *
               tail(t, len, 0.005f);
    });
}

// One second of a turbine hum. Every partial and the throb have a whole number of cycles per second, so the
// end joins the start exactly.
std::vector<float> engineHum() {
    // One seeded stream supplies the random phases and the hiss frequencies, so the hum is the
    // same on each call. Its values in [-1, 1] are mapped to 0..1 before use. Reordering the draws
    // changes the sound.
    Noise phases(41);
    std::vector<float> harmonicPhase(12), hissHz(48), hissPhase(48);
    for (float& p : harmonicPhase) p = TwoPi * (0.5f + 0.5f * phases.next());
    for (std::size_t i = 0; i < hissHz.size(); ++i) {
        // Rounding to whole hertz, between 300 and 3000, makes each hiss partial finish complete
        // cycles in the one-second loop.
        hissHz[i] = std::round(300.0f + 2700.0f * (0.5f + 0.5f * phases.next()));
        hissPhase[i] = TwoPi * (0.5f + 0.5f * phases.next());
    }
    // Phases are worked out in double from whole cycles, so the join is exact to float precision.
    std::vector<float> out(Rate);
    // Keeps just the fraction of a cycle before going to float, where a large angle would lose
    // precision. At 55 Hz, sample 22050 is 27.5 cycles, so the sine gets half a turn plus the
    // phase.
    auto wave = [](double hz, std::size_t i, float phase) {
        const double cycles = hz * static_cast<double>(i) / Rate;
        return std::sin(static_cast<float>(2.0 * 3.14159265358979323846 * (cycles - std::floor(cycles))) +
                        phase);
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        float hum = 0.0f;
        for (std::size_t h = 1; h <= harmonicPhase.size(); ++h)
            hum += wave(55.0 * static_cast<double>(h), i, harmonicPhase[h - 1]) / static_cast<float>(h);
        float hiss = 0.0f;
        for (std::size_t k = 0; k < hissHz.size(); ++k) hiss += wave(hissHz[k], i, hissPhase[k]);
        // The loudness swings between 0.85 and 1.15 six times a second.
        const float throb = 1.0f + 0.15f * wave(6.0, i, 0.0f);
        out[i] = (hum + 0.05f * hiss) * throb;
    }
    return out;
}

// Air rushing past: two seconds of low-passed noise whose end is blended into its start, so it loops.
std::vector<float> wind() {
    Noise noise(59);
    LowPass lp1, lp2;
    const std::size_t n = 2 * Rate, blend = Rate / 4;
    // The extra quarter second continues the same filtered noise past the loop's end, and is the
    // material for the blend below.
    std::vector<float> raw(n + blend);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The gusts run at 0.5 and 1.5 Hz, one and three whole cycles in two seconds, so their
        // swell also meets itself at the join.
        const float gust =
            1.0f + 0.25f * std::sin(TwoPi * 0.5f * t) + 0.15f * std::sin(TwoPi * 1.5f * t + 1.0f);
        raw[i] = lp2(lp1(noise.next(), 900.0f), 1400.0f) * gust;
    }
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    // At i = 0 the output is raw[n], the sample that directly follows the loop's last one, raw[n -
    // 1]. The weight then moves over to the original start, so neither end of the blend has a
    // jump.
    for (std::size_t i = 0; i < blend; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(blend);
        out[i] = out[i] * k + raw[n + i] * (1.0f - k);
    }
    return out;
}

// A warning tone that loops: `beeps` square-ish beeps of `on` seconds in a loop of `period` seconds.
std::vector<float> beeper(float period, int beeps, float on, float hzA, float hzB) {
    return render(period, [=](float t) {
        // The period is split into equal slots with a beep at the head of each. For two beeps in
        // 0.3 s, a slot is 0.15 s: 0.07 s of tone, then silence up to the next.
        const float slot = period / static_cast<float>(beeps);
        const int k = static_cast<int>(t / slot);
        const float u = t - slot * static_cast<float>(k);
        if (u >= on) return 0.0f;
        const float f = k % 2 == 0 ? hzA : hzB;
        const float p = TwoPi * f * u;
        // Ramps of 4 ms at both ends of a beep keep it from clicking.
        const float edge = engine::mathf::clamp01(u / 0.004f) * engine::mathf::clamp01((on - u) / 0.004f);
        return (std::sin(p) + 0.3f * std::sin(3.0f * p)) * edge;
    });
}

// One row of the sound table. The rate is copied to the clip without resampling, so it must be the
// rate that make renders at; peak is the level handed to normalise.
struct Recipe {
    std::string_view name;
    std::function<std::vector<float>()> make;
    float peak = 0.9f;
    int rate = Rate;
};

// Built on first use and then kept. The names view string literals, so views of them stay valid
// for the whole run.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        {"gun", gun},
        {"rocket", [] { return whoosh(0.9f, 700.0f, 2600.0f, 0.0f, 0.0f, 0.0f, 23); }},
        {"missile", [] { return whoosh(1.3f, 1500.0f, 5000.0f, 320.0f, 900.0f, 0.25f, 29); }},
        {"explosion", [] { return explosion(1.5f, 2500.0f, 150.0f, 0.45f, 31); }},
        {"explosion_small", [] { return explosion(0.6f, 4000.0f, 400.0f, 0.15f, 37); }},
        {"pickup",
         [] {
             return notes({660.0f, 990.0f}, 0.08f, 0.08f, 0.25f, 0.2f);
         }},
        {"coin",
         [] {
             return notes({988.0f, 1319.0f}, 0.07f, 0.1f, 0.35f, 0.6f);
         }},
        {"boost", [] { return whoosh(1.0f, 400.0f, 3000.0f, 200.0f, 600.0f, 0.35f, 43); }},
        {"click",
         [] {
             return click(0.03f, {2000.0f, 3100.0f}, 0.004f, 0.3f, 47);
         },
         0.7f},
        {"level_up",
         [] {
             return notes({523.25f, 659.25f, 783.99f, 1046.5f}, 0.15f, 0.25f, 0.9f, 0.4f);
         }},
        {"empty",
         [] {
             return click(0.08f, {300.0f, 1800.0f, 2750.0f, 4100.0f}, 0.008f, 0.15f, 53);
         },
         0.7f},
        {"engine", engineHum, 0.6f},
        {"wind", wind, 0.6f},
        {"warn_pullup", [] { return beeper(0.5f, 2, 0.12f, 880.0f, 880.0f); }, 0.6f},
        {"warn_missile", [] { return beeper(0.3f, 2, 0.07f, 1320.0f, 1760.0f); }, 0.55f},
        {"warn_low", [] { return beeper(1.0f, 1, 0.15f, 600.0f, 600.0f); }, 0.5f},
        {"hit_marker",
         [] {
             return click(0.05f, {1800.0f, 2700.0f}, 0.012f, 0.1f, 61);
         },
         0.6f},
    };
    return list;
}

} // namespace

// Lists the recipes in table order, then the music, which makes a new recipe appear here without
// further work.
const std::vector<std::string_view>& synthSoundNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : recipes()) out.push_back(r.name);
        for (std::string_view m : musicNames()) out.push_back(m);
        return out;
    }();
    return names;
}

// Synthesizes afresh on each call and keeps no cache, so the caller owns a new clip. Music names
// are tried first and would win over a recipe of the same name.
std::shared_ptr<engine::AudioClip> synthesizeSound(std::string_view name) {
    if (std::find(musicNames().begin(), musicNames().end(), name) != musicNames().end()) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = MusicRate;
        clip->samples = synthesizeMusic(name);
        if (isFlightLayer(name)) clip->syncGroup = FlightMusicGroup;
        // The layers are levelled against each other by their players; each peaks a little lower alone.
        normalise(clip->samples, 0.7f);
        return clip;
    }
    for (const Recipe& r : recipes()) {
        if (r.name != name) continue;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = r.rate;
        clip->samples = r.make();
        normalise(clip->samples, r.peak);
        return clip;
    }
    return nullptr;
}

} // namespace content
