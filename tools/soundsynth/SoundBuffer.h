// A mono block of float samples with the mixing, shaping and filtering steps the sounds are built from.
#pragma once

#include <cstddef>
#include <vector>

class SoundBuffer {
  public:
    SoundBuffer() = default;
    SoundBuffer(int sampleRate, double seconds);

    int SampleRate() const { return rate_; }
    size_t Size() const { return samples_.size(); }
    double Duration() const { return rate_ > 0 ? static_cast<double>(samples_.size()) / rate_ : 0.0; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }

    // Adds `other` from `atSeconds` on, scaled by `gain`. Past the end the rest is dropped, or, with `wrap`,
    // continues from the start: a loop rendered this way joins its end to its start without a seam.
    void Mix(const SoundBuffer& other, double atSeconds, float gain = 1.0f, bool wrap = false);
    // Adds delayed, fading copies of itself (its length stays the same; leave room for the tail).
    void Echo(double delaySeconds, float feedback, int repeats);

    float Peak() const;
    void Scale(float gain);
    // Scales so that the loudest sample reaches `peak`; silence stays silence.
    void Normalize(float peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Cuts the tail once it stays below `threshold` and fades the last few milliseconds so it ends at zero.
    void TrimTail(float threshold);

    // One-pole filters; two passes give a gentler 12 dB per octave slope.
    void LowPass(double cutoffHz, int passes = 1);
    void HighPass(double cutoffHz, int passes = 1);
    // Resonant band-pass whose centre glides exponentially from `fromHz` to `toHz` over the whole buffer.
    void BandSweep(double fromHz, double toHz, double q);

  private:
    int rate_ = 0;
    std::vector<float> samples_;
};
