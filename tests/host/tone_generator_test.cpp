/*
 * Renders tones into memory and checks their length, pitch, ramps and silence by looking at the
 * samples, so no sound device is needed. Most tests go through streamTone, whose callback gathers
 * the samples in a vector; the chunk test calls renderTone directly and carries the phase from
 * call to call itself. Pitch is measured from the finished wave, independently of how it was made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "sdl/tone_generator.h"

namespace {

// The context is the vector given as streamTone's last argument. Samples go at its end, so chunks,
// and whole tones streamed one after another, stay in order.
void appendSamples(void* context, const int16_t* samples, int count) {
    auto& buffer = *static_cast<std::vector<int16_t>*>(context);
    buffer.insert(buffer.end(), samples, samples + count);
}

std::vector<int16_t> streamed(int rateHz, int frequencyHz, int durationHundredths) {
    std::vector<int16_t> buffer;
    streamTone(rateHz, frequencyHz, durationHundredths, appendSamples, &buffer);
    return buffer;
}

// Cycles counted as rises through zero, scaled to a second.
double measuredFrequencyHz(const int16_t* samples, std::size_t count, int rateHz) {
    int rises = 0;
    std::size_t firstRise = 0;
    std::size_t lastRise = 0;
    for (std::size_t i = 1; i < count; ++i) {
        // A previous sample of exactly zero counts as below, so a wave that starts from silence
        // still has its first rise counted.
        if (samples[i - 1] <= 0 && samples[i] > 0) {
            if (rises == 0) {
                firstRise = i;
            }
            lastRise = i;
            ++rises;
        }
    }
    // A single rise spans no cycle, and the division below would be by zero.
    if (rises < 2) {
        return 0.0;
    }
    // Between n rises lie n - 1 whole cycles: rises at 100, 237 and 374 at 48000 Hz give 2 * 48000
    // / 274, about 350.4 Hz.
    return (rises - 1) * double(rateHz) / double(lastRise - firstRise);
}

TEST(ToneGenerator, LastsItsDurationToOneSample) {
    struct Case {
        int rateHz, durationHundredths;
        std::size_t samples;
    };
    // Lengths that do not come out even are rounded to nearest, a half upwards: 220.5 samples
    // become 221 and 330.75 become 331.
    const Case cases[] = {
        {48000, 10, 4800}, {48000, 20, 9600}, {44100, 10, 4410}, {22050, 1, 221}, {11025, 3, 331}, {48000, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(streamed(c.rateHz, 350, c.durationHundredths).size(), c.samples)
            << c.rateHz << " Hz, " << c.durationHundredths << " hundredths";
        EXPECT_EQ(toneSampleCount(c.rateHz, c.durationHundredths), int64_t(c.samples));
    }
}

TEST(ToneGenerator, SoundsItsFrequencyWithinOnePercent) {
    for (int rateHz : {44100, 48000}) {
        for (int frequencyHz : {37, 350, 1000, 4000, 9000}) {
            // A full second is needed for the one percent: at 44100 Hz a 9000 Hz cycle is 4.9
            // samples, and one cycle measured as 5 would read 8820 Hz.
            const std::vector<int16_t> samples = streamed(rateHz, frequencyHz, 100);
            EXPECT_NEAR(measuredFrequencyHz(samples.data(), samples.size(), rateHz), frequencyHz,
                        frequencyHz * 0.01)
                << rateHz << " Hz sampling";
        }
    }
}

TEST(ToneGenerator, RampsUpAndEndsNearSilence) {
    const std::vector<int16_t> samples = streamed(48000, 350, 20);
    ASSERT_FALSE(samples.empty());
    const int quiet = toneAmplitude / 20;
    EXPECT_LE(std::abs(samples.front()), quiet);
    EXPECT_LE(std::abs(samples.back()), quiet);
    // Full level in the middle, square: only the two levels.
    for (std::size_t i = samples.size() / 4; i < samples.size() * 3 / 4; ++i) {
        ASSERT_EQ(std::abs(samples[i]), toneAmplitude) << "sample " << i;
    }
    // The ramp is a few milliseconds, not the whole beep.
    const int64_t ramp = toneRampSamples(48000, int64_t(samples.size()));
    // At 48000 Hz a millisecond is 48 samples, so the ramp must last 2 to 10 ms.
    EXPECT_GE(ramp, 48 * 2);
    EXPECT_LE(ramp, 48 * 10);
}

TEST(ToneGenerator, ChunksJoinIntoTheSameWave) {
    // The window renders a tone in chunks; any chunking must give the same samples.
    const int64_t total = toneSampleCount(44100, 15);
    std::vector<int16_t> whole(total);
    double phase = 0.0;
    renderTone(whole.data(), int(total), 0, total, 44100, 523, phase);
    for (int chunk : {1, 37, 1024}) {
        std::vector<int16_t> pieces(total);
        double chunkPhase = 0.0;
        for (int64_t first = 0; first < total; first += chunk) {
            // The last chunk may be short: of 6615 samples, chunks of 1024 leave 471.
            const int count = int(std::min<int64_t>(chunk, total - first));
            renderTone(pieces.data() + first, count, first, total, 44100, 523, chunkPhase);
        }
        EXPECT_EQ(pieces, whole) << "chunks of " << chunk;
    }
}

TEST(ToneGenerator, BackToBackBeepsFollowEachOtherWhole) {
    std::vector<int16_t> buffer;
    const int64_t first = streamTone(48000, 350, 10, appendSamples, &buffer);
    const int64_t second = streamTone(48000, 700, 20, appendSamples, &buffer);
    ASSERT_EQ(first, 4800);
    ASSERT_EQ(second, 9600);
    ASSERT_EQ(buffer.size(), std::size_t(first + second));
    const int quiet = toneAmplitude / 20;
    // Each ends and starts at silence at the seam, and each keeps its pitch.
    EXPECT_LE(std::abs(buffer[first - 1]), quiet);
    EXPECT_LE(std::abs(buffer[first]), quiet);
    EXPECT_NEAR(measuredFrequencyHz(buffer.data(), std::size_t(first), 48000), 350, 3.5);
    EXPECT_NEAR(measuredFrequencyHz(buffer.data() + first, std::size_t(second), 48000), 700, 7.0);
}

TEST(ToneGenerator, FrequencyTheRateCannotCarryIsSilent) {
    // No frequency at all, exactly half the sampling rate, and above it: each is silent yet keeps
    // its full 2400 samples.
    for (int frequencyHz : {0, 24000, 30000}) {
        const std::vector<int16_t> samples = streamed(48000, frequencyHz, 5);
        EXPECT_EQ(samples.size(), 2400u);
        for (int16_t s : samples) {
            ASSERT_EQ(s, 0) << frequencyHz << " Hz";
        }
    }
}

}  // namespace
