/*
 * Checks the WAV encoder byte by byte and then the file writer against the encoder. The small
 * readers pick little-endian numbers and four-letter tags out of the encoded bytes, so the header
 * and the samples are verified without a second WAV parser. They do not check bounds; the header
 * test therefore asserts the total size before it reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/soundsynth/WavWriter.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    // Bytes are promoted to int before shifting, so the top one is made unsigned first: 128 or
    // more shifted by 24 would not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(SoundSynthWavWriterTest, HeaderDescribesThePcmData) {
    struct Case {
        int rate;
        int channels;
        size_t samples;
    };
    // The last case has no samples and must still give a complete header, with a data length of 0.
    for (const Case c : {Case{22050, 1, 3}, Case{44100, 2, 8}, Case{44100, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const std::vector<uint8_t> b =
            WavWriter::Encode(std::vector<float>(c.samples, 0.25f), c.rate, c.channels);
        // Samples are counted over all channels, two bytes each: the stereo case's 8 values make
        // 16 bytes, or 4 frames.
        const uint32_t dataBytes = static_cast<uint32_t>(c.samples * 2);
        ASSERT_EQ(b.size(), WavWriter::HeaderSize + dataBytes);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        // The RIFF length leaves out its own tag and length field, 8 bytes: three mono samples
        // give 36 + 6 = 42.
        EXPECT_EQ(Read32(b, 4), 36 + dataBytes);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Read32(b, 16), 16u);
        EXPECT_EQ(Read16(b, 20), 1);  // PCM
        EXPECT_EQ(Read16(b, 22), c.channels);
        EXPECT_EQ(Read32(b, 24), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(Read32(b, 28), static_cast<uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(Read16(b, 32), c.channels * 2);
        EXPECT_EQ(Read16(b, 34), 16);
        EXPECT_EQ(Tag(b, 36), "data");
        EXPECT_EQ(Read32(b, 40), dataBytes);
    }
}

TEST(SoundSynthWavWriterTest, SamplesAreRoundedClampedAndLittleEndian) {
    const std::vector<float> in = {0.0f, 1.0f, -1.0f, 2.5f, -7.0f, 0.5f, -0.5f, 1e-6f};
    // The scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.5 gives 16383.5, which
    // rounds away from zero to 16384.
    const std::vector<int16_t> expected = {0, 32767, -32767, 32767, -32767, 16384, -16384, 0};
    const std::vector<uint8_t> b = WavWriter::Encode(in, 44100, 1);
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(i);
        // The cast brings the sign back: the unsigned value 32769 reads as -32767.
        EXPECT_EQ(static_cast<int16_t>(Read16(b, WavWriter::HeaderSize + 2 * i)), expected[i]);
    }
}

TEST(SoundSynthWavWriterTest, WriteStoresTheEncodedBytesAndReportsAFolderThatIsMissing) {
    TempFolder folder;
    const std::vector<float> samples = {0.1f, -0.2f, 0.3f};
    const std::string file = (folder.Path() / "tone.wav").string();
    ASSERT_TRUE(WavWriter::Write(file, samples, 22050, 1));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, WavWriter::Encode(samples, 22050, 1));

    // A missing parent folder must be reported as false, not created.
    EXPECT_FALSE(WavWriter::Write((folder.Path() / "missing" / "tone.wav").string(), samples, 22050, 1));
}

}  // namespace
