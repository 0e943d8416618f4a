#pragma once

// The pieces the sound effects and the music are both made of: repeatable noise, a one-pole low-pass and
// the attack-and-decay envelope. Each takes its sample rate as a template argument, so a clip's samples stay
// exactly as they are at that rate.

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content::synth {

inline constexpr float TwoPi = 2.0f * engine::mathf::Pi;

// Repeatable white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffffu) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass filter at Rate samples a second: a cutoff fixed when it is made, or given with every
// sample (a sweep).
template <int Rate>
class LowPass {
public:
    LowPass() = default;
    explicit LowPass(float cutoffHz) : a_(coefficient(cutoffHz)) {}
    float operator()(float in) {
        state_ += a_ * (in - state_);
        return state_;
    }
    float operator()(float in, float cutoffHz) {
        a_ = coefficient(cutoffHz);
        return (*this)(in);
    }

private:
    static float coefficient(float cutoffHz) { return 1.0f - std::exp(-TwoPi * cutoffHz / Rate); }
    float a_ = 0.0f;
    float state_ = 0.0f;
};

// Rises over `attack` seconds, then dies away with time constant `decay`.
inline float envelope(float t, float attack, float decay) {
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-std::max(0.0f, t - attack) / decay);
}

} // namespace content::synth
