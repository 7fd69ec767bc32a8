// 16-bit PCM RIFF/WAVE encoding. Header-only so that a test can include it without the rest of the tool.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class WavWriter {
  public:
    static constexpr size_t HeaderSize = 44;

    // Interleaved samples in [-1, 1] (clamped beyond it), rounded to the nearest 16-bit step.
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate, int channels) {
        const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        const uint32_t byteRate = static_cast<uint32_t>(sampleRate * channels * 2);
        std::vector<uint8_t> out;
        out.reserve(HeaderSize + dataBytes);
        PutTag(out, "RIFF");
        Put32(out, 36 + dataBytes);
        PutTag(out, "WAVE");
        PutTag(out, "fmt ");
        Put32(out, 16);  // size of the PCM format block
        Put16(out, 1);   // PCM
        Put16(out, static_cast<uint16_t>(channels));
        Put32(out, static_cast<uint32_t>(sampleRate));
        Put32(out, byteRate);
        Put16(out, static_cast<uint16_t>(channels * 2));  // block align
        Put16(out, 16);                                   // bits per sample
        PutTag(out, "data");
        Put32(out, dataBytes);
        for (float s : samples) Put16(out, static_cast<uint16_t>(ToPcm(s)));
        return out;
    }

    static int16_t ToPcm(float sample) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    }

    // False when the file cannot be written; the caller reports it.
    static bool Write(const std::string& file, const std::vector<float>& samples, int sampleRate,
                      int channels) {
        const std::vector<uint8_t> bytes = Encode(samples, sampleRate, channels);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        if (!stream) return false;
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(stream);
    }

  private:
    static void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
    // RIFF is little-endian whatever the host.
    static void Put16(std::vector<uint8_t>& out, uint16_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
    }
};
