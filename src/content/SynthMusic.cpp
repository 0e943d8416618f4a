#include "content/SynthMusic.h"

#include "content/Synth.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace content {
namespace {

using synth::TwoPi;
constexpr float Rate = static_cast<float>(MusicRate);

float hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

struct Chord {
    int root;               // bass note
    std::vector<int> tones; // pad and arpeggio notes
};

// A piece: its tempo, and one chord per bar.
struct Piece {
    float bpm;
    std::vector<Chord> bars;
    float beat() const { return 60.0f / bpm; }
    float bar() const { return 4.0f * beat(); }
    float length() const { return bar() * static_cast<float>(bars.size()); }
    std::size_t samples() const { return static_cast<std::size_t>(std::lround(length() * Rate)); }
};

// A minor, driving: the flight piece (8 bars of 1.875 s, 15 s a loop).
const Piece& flight() {
    static const Piece p{128.0f,
                         {{45, {57, 60, 64}},
                          {41, {53, 57, 60}},
                          {48, {55, 60, 64}},
                          {43, {55, 59, 62}},
                          {45, {57, 60, 64}},
                          {41, {53, 57, 60}},
                          {43, {55, 59, 62}},
                          {40, {56, 59, 64}}}};
    return p;
}

// C major, unhurried: the hangar.
const Piece& hangar() {
    static const Piece p{92.0f,
                         {{48, {60, 64, 67, 71}},
                          {45, {57, 60, 64, 67}},
                          {41, {57, 60, 64, 65}},
                          {43, {59, 62, 67, 69}},
                          {48, {60, 64, 67, 71}},
                          {45, {57, 60, 64, 67}},
                          {50, {62, 65, 69, 72}},
                          {43, {59, 62, 65, 67}}}};
    return p;
}

using synth::envelope;
using synth::Noise;
using LowPass = synth::LowPass<MusicRate>;

// A band-limited-enough sawtooth from a phase in cycles: the naive ramp, softened by the filters after it.
float saw(double cycles) { return static_cast<float>(2.0 * (cycles - std::floor(cycles)) - 1.0); }
float pulse(double cycles, double duty) { return cycles - std::floor(cycles) < duty ? 1.0f : -1.0f; }

// Adds one note `seconds` long starting at `start` (seconds), made sample by sample by `voice(t)`. A note
// running past the end of a loop wraps to its start, so the loop joins without a gap or a click.
void addNote(std::vector<float>& out, float start, float seconds, const std::function<float(float)>& voice,
             bool wrap = true) {
    const auto first = static_cast<std::size_t>(std::lround(start * Rate));
    const auto count = static_cast<std::size_t>(std::lround(seconds * Rate));
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += voice(static_cast<float>(i) / Rate);
    }
}

// Held chords: two slightly detuned saws a note, through two gentle low-passes, fading in and out at the bar
// lines so one chord hands over to the next.
std::vector<float> pad(const Piece& piece, float cutoff, float fade) {
    std::vector<float> out(piece.samples(), 0.0f);
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        const float start = piece.bar() * static_cast<float>(b);
        for (int tone : piece.bars[b].tones) {
            const double f = hz(tone);
            auto lp1 = std::make_shared<LowPass>(cutoff);
            auto lp2 = std::make_shared<LowPass>(cutoff);
            const float len = piece.bar() + fade;
            addNote(out, start, len, [=](float t) {
                const double c = f * t;
                const float raw = 0.5f * (saw(c * 1.003) + saw(c * 0.997 + 0.37));
                const float env = std::min(1.0f, t / fade) * engine::mathf::clamp01((len - t) / fade);
                return (*lp2)((*lp1)(raw)) * env;
            });
        }
    }
    return out;
}

std::vector<float> drums(const Piece& piece) {
    std::vector<float> out(piece.samples(), 0.0f);
    const float step = piece.beat() / 4.0f;
    Noise noise(71);
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        for (int s = 0; s < 16; ++s) {
            const float at = piece.bar() * static_cast<float>(b) + step * static_cast<float>(s);
            const bool kick =
                s == 0 || s == 8 || (b % 2 == 1 && s == 10) || (b == piece.bars.size() - 1 && s == 14);
            if (kick)
                addNote(out, at, 0.35f, [](float t) {
                    // A sine falling from 135 to 45 Hz: the thump of the kick.
                    return 1.1f *
                           std::sin(TwoPi * (45.0f * t + 90.0f * 0.03f * (1.0f - std::exp(-t / 0.03f)))) *
                           envelope(t, 0.002f, 0.12f);
                });
            if (s == 4 || s == 12) {
                auto lp = std::make_shared<LowPass>(5000.0f);
                addNote(out, at, 0.25f, [lp, &noise](float t) {
                    const float body = std::sin(TwoPi * 185.0f * t) * envelope(t, 0.001f, 0.05f);
                    return 0.55f * body + 0.6f * (*lp)(noise.next()) * envelope(t, 0.001f, 0.07f);
                });
            }
            if (s % 2 == 0 || (b % 4 == 3 && s > 12)) {
                auto lp = std::make_shared<LowPass>(3000.0f);
                const float len = s == 14 ? 0.22f : 0.06f;
                addNote(out, at, len, [lp, &noise, len](float t) {
                    const float n = noise.next();
                    return 0.22f * (n - (*lp)(n)) * envelope(t, 0.0005f, len * 0.3f);
                });
            }
        }
    }
    return out;
}

// Eighth notes on the chord's root, jumping an octave on the off-beats of the second half of the bar.
std::vector<float> bass(const Piece& piece) {
    std::vector<float> out(piece.samples(), 0.0f);
    const float eighth = piece.beat() / 2.0f;
    for (std::size_t b = 0; b < piece.bars.size(); ++b)
        for (int e = 0; e < 8; ++e) {
            const int note = piece.bars[b].root + (e >= 4 && e % 2 == 1 ? 12 : 0);
            const double f = hz(note);
            auto lp = std::make_shared<LowPass>(700.0f);
            addNote(out, piece.bar() * static_cast<float>(b) + eighth * static_cast<float>(e), eighth * 0.95f,
                    [f, lp, eighth](float t) {
                        const float raw =
                            0.6f * saw(f * t) + 0.4f * std::sin(TwoPi * static_cast<float>(f) * t);
                        return (*lp)(raw)*envelope(t, 0.004f, 0.18f) *
                               engine::mathf::clamp01((eighth * 0.95f - t) / 0.01f);
                    });
        }
    return out;
}

// Sixteenth-note arpeggio over the chord an octave up: the urgent top line.
std::vector<float> lead(const Piece& piece) {
    std::vector<float> out(piece.samples(), 0.0f);
    const float step = piece.beat() / 4.0f;
    static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        const std::vector<int>& tones = piece.bars[b].tones;
        for (int s = 0; s < 16; ++s) {
            const int k = order[s % 8];
            const int note = 12 + (k < static_cast<int>(tones.size()) ? tones[k] : tones[0] + 12);
            const double f = hz(note);
            auto lp = std::make_shared<LowPass>(3500.0f);
            addNote(out, piece.bar() * static_cast<float>(b) + step * static_cast<float>(s), step,
                    [f, lp, step](float t) {
                        return (*lp)(pulse(f * t, 0.3)) * envelope(t, 0.002f, 0.07f) *
                               engine::mathf::clamp01((step - t) / 0.005f);
                    });
        }
    }
    return out;
}

// The hangar: a soft pad, a slow bell arpeggio and a round bass note a bar.
std::vector<float> hangarTheme() {
    const Piece& piece = hangar();
    std::vector<float> out = pad(piece, 600.0f, 0.5f);
    for (float& v : out) v *= 0.45f;
    const float eighth = piece.beat() / 2.0f;
    static const int order[8] = {0, 2, 1, 3, 2, 1, 3, 0};
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        const float barStart = piece.bar() * static_cast<float>(b);
        const double root = hz(piece.bars[b].root);
        addNote(out, barStart, piece.bar(), [root, &piece](float t) {
            const float env = std::min(1.0f, t / 0.05f) * std::exp(-t / 1.5f) *
                              engine::mathf::clamp01((piece.bar() - t) / 0.05f);
            return 0.5f *
                   (std::sin(TwoPi * static_cast<float>(root) * t) +
                    0.25f * std::sin(2.0f * TwoPi * static_cast<float>(root) * t)) *
                   env;
        });
        const std::vector<int>& tones = piece.bars[b].tones;
        for (int e = 0; e < 8; ++e) {
            if (b % 2 == 1 && e == 7) continue; // a breath at the end of every other bar
            const double f = hz(tones[order[e] % tones.size()] + 12);
            addNote(out, barStart + eighth * static_cast<float>(e), 1.2f, [f](float t) {
                const float p = TwoPi * static_cast<float>(f) * t;
                return 0.22f * (std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.08f * std::sin(3.01f * p)) *
                       envelope(t, 0.003f, 0.45f);
            });
        }
    }
    return out;
}

// A short phrase of brassy notes (filtered saws), each held to the end, over a low drum.
std::vector<float> sting(const std::vector<int>& notes, float step, float length, float cutoff, float tau) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(length * Rate)), 0.0f);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float start = step * static_cast<float>(i);
        const double f = hz(notes[i]);
        auto lp = std::make_shared<LowPass>(cutoff);
        const float len = length - start;
        addNote(
            out, start, len,
            [f, lp, len, tau](float t) {
                const double c = f * t;
                const float raw = 0.5f * (saw(c * 1.002) + saw(c * 0.998 + 0.5));
                return (*lp)(raw)*envelope(t, 0.01f, tau) * engine::mathf::clamp01((len - t) / 0.3f);
            },
            false);
    }
    addNote(
        out, 0.0f, 0.8f,
        [](float t) {
            return 0.9f * std::sin(TwoPi * (50.0f * t + 2.4f * (1.0f - std::exp(-t / 0.04f)))) *
                   envelope(t, 0.002f, 0.3f);
        },
        false);
    return out;
}

} // namespace

const std::vector<std::string_view>& musicNames() {
    static const std::vector<std::string_view> names = {
        "music_hangar", "music_pad", "music_drums", "music_bass", "music_lead", "sting_clear", "sting_death"};
    return names;
}

bool isFlightLayer(std::string_view name) {
    return name == "music_pad" || name == "music_drums" || name == "music_bass" || name == "music_lead";
}

std::vector<float> synthesizeMusic(std::string_view name) {
    if (name == "music_hangar") return hangarTheme();
    if (name == "music_pad") return pad(flight(), 900.0f, 0.2f);
    if (name == "music_drums") return drums(flight());
    if (name == "music_bass") return bass(flight());
    if (name == "music_lead") return lead(flight());
    // A major chord climbing to its top: cleared.
    if (name == "sting_clear") return sting({57, 61, 64, 69, 73}, 0.13f, 3.0f, 2500.0f, 1.6f);
    // Falling to a dark low minor chord: shot down.
    if (name == "sting_death") return sting({64, 62, 60, 57, 45, 48}, 0.28f, 3.2f, 900.0f, 1.2f);
    return {};
}

} // namespace content
