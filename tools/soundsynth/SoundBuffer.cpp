/*
 * Treats sound as plain runs of float samples: a buffer starts silent at a fixed length, other
 * buffers are added into it, and it is then shaped in place. Times in seconds become sample
 * positions through the buffer's own rate. Nothing here clamps, so levels may pass 1 while layers
 * pile up, until Normalize brings the result to a chosen peak. Of these methods only TrimTail
 * changes the length, so room for echoes and tails must exist before they are added.
 */
#include "tools/soundsynth/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SoundBuffer::SoundBuffer(int sampleRate, double seconds)
    : rate_(sampleRate),
      samples_(static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate))), 0.0f) {}

void SoundBuffer::Mix(const SoundBuffer& other, double atSeconds, float gain, bool wrap) {
    if (samples_.empty()) return;
    // Samples are added one for one, without resampling, so both buffers must have the same rate.
    const long start = std::lround(atSeconds * rate_);
    const long size = static_cast<long>(samples_.size());
    for (size_t i = 0; i < other.Size(); ++i) {
        long idx = start + static_cast<long>(i);
        if (wrap) {
            // In a loop of 100 samples, position 102 lands on 2. A negative remainder stays
            // negative in C++, so -3 needs the size added to become 97.
            idx %= size;
            if (idx < 0) idx += size;
        } else if (idx < 0) {
            continue;
        } else if (idx >= size) {
            break;
        }
        samples_[static_cast<size_t>(idx)] += other[i] * gain;
    }
}

void SoundBuffer::Echo(double delaySeconds, float feedback, int repeats) {
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * rate_));
    if (delay == 0) return;
    // Repeats read this untouched copy; reading samples_ instead would echo the echoes already
    // added. With feedback 0.35 three repeats sound at about 0.35, 0.12 and 0.04.
    const std::vector<float> dry = samples_;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        const size_t offset = delay * static_cast<size_t>(r);
        for (size_t i = offset; i < samples_.size(); ++i) samples_[i] += dry[i - offset] * gain;
    }
}

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SoundBuffer::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void SoundBuffer::Normalize(float peak) {
    const float current = Peak();
    if (current > 1e-9f) Scale(peak / current);
}

void SoundBuffer::FadeIn(double seconds) {
    const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * rate_));
    for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::FadeOut(double seconds) {
    const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * rate_));
    const size_t size = samples_.size();
    // Counts back from the end, so i = 0 puts the last sample at exactly zero. When n is 0 the
    // loop does not run and nothing is divided.
    for (size_t i = 0; i < n; ++i) samples_[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::TrimTail(float threshold) {
    size_t end = samples_.size();
    while (end > 0 && std::fabs(samples_[end - 1]) < threshold) --end;
    // A little silence after the last audible sample keeps the fade below inaudible.
    end = std::min(samples_.size(), end + static_cast<size_t>(0.01 * rate_));
    samples_.resize(end);
    FadeOut(0.005);
}

void SoundBuffer::LowPass(double cutoffHz, int passes) {
    // The share of the gap to the input that the output closes per sample: 1200 Hz at a rate of
    // 22050 gives about 0.29.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate_);
    for (int p = 0; p < passes; ++p) {
        double y = 0.0;
        for (float& s : samples_) {
            y += a * (s - y);
            s = static_cast<float>(y);
        }
    }
}

void SoundBuffer::HighPass(double cutoffHz, int passes) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate_);
    for (int p = 0; p < passes; ++p) {
        double low = 0.0;
        for (float& s : samples_) {
            // The running low-pass follows the slow part of the signal; subtracting it leaves the
            // fast part.
            low += a * (s - low);
            s = static_cast<float>(s - low);
        }
    }
}

void SoundBuffer::BandSweep(double fromHz, double toHz, double q) {
    // Chamberlin state-variable filter; stable while the centre stays well below a sixth of the rate.
    const double damping = 1.0 / std::max(0.5, q);
    const double n = static_cast<double>(std::max<size_t>(1, samples_.size() - 1));
    double low = 0.0, band = 0.0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Equal times cover equal pitch ratios: from 500 to 3500 Hz the midpoint is about 1323 Hz,
        // not 2000. Both ends must be above zero.
        const double hz = fromHz * std::pow(toHz / fromHz, static_cast<double>(i) / n);
        // At the cap of a sixth of the rate, f is 2 sin(pi/6) = 1, so it never goes higher.
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(hz, rate_ / 6.0) / rate_);
        const double high = samples_[i] - low - damping * band;
        band += f * high;
        low += f * band;
        samples_[i] = static_cast<float>(band);
    }
}
