/*
 * Renders a beep as 16-bit square-wave samples in fixed-size chunks. The streaming loop fixes the
 * total length first, since the fade at the end depends on it, then passes one phase value through
 * every chunk so the wave runs on unbroken across the joins.
 */
#include "sdl/tone_generator.h"

#include <algorithm>

// Adding 50 before dividing rounds to the nearest sample: 22050 Hz for 1 hundredth gives 22100 /
// 100 = 221. The 64-bit product cannot overflow.
int64_t toneSampleCount(int sampleRateHz, int durationHundredths) {
    if (sampleRateHz <= 0 || durationHundredths <= 0) {
        return 0;
    }
    return (int64_t{sampleRateHz} * durationHundredths + 50) / 100;
}

// Half the tone at most, so the two ramps never overlap, and at least 1 because renderTone divides
// by it.
int64_t toneRampSamples(int sampleRateHz, int64_t totalSamples) {
    const int64_t ramp = int64_t{sampleRateHz} * toneRampMilliseconds / 1000;
    return std::max<int64_t>(1, std::min(ramp, totalSamples / 2));
}

void renderTone(int16_t* out, int count, int64_t firstSample, int64_t totalSamples, int sampleRateHz,
                int frequencyHz, double& phaseCycles) {
    const int64_t ramp = toneRampSamples(sampleRateHz, totalSamples);
    const double step = sampleRateHz > 0 ? double(frequencyHz) / sampleRateHz : 0.0;
    for (int i = 0; i < count; ++i) {
        const int64_t n = firstSample + i;
        if (n < 0 || n >= totalSamples || step <= 0.0 || step >= 0.5) {
            // Outside the tone, or a frequency the sample rate cannot carry.
            out[i] = 0;
            continue;
        }
        // The ramp's gain at the sample's middle: rises from the first
        // sample, falls to near zero at the last.
        const double fromStart = (double(n) + 0.5) / double(ramp);
        const double toEnd = (double(totalSamples - n) - 0.5) / double(ramp);
        const double gain = std::min({1.0, fromStart, toEnd});
        const double level = phaseCycles < 0.5 ? toneAmplitude : -toneAmplitude;
        out[i] = static_cast<int16_t>(level * gain);
        phaseCycles += step;
        // One subtraction is enough, as step is below 0.5 here.
        if (phaseCycles >= 1.0) {
            phaseCycles -= 1.0;
        }
    }
}

int64_t streamTone(int sampleRateHz, int frequencyHz, int durationHundredths, ToneSink sink, void* context) {
    constexpr int chunkSamples = 1024;
    int16_t chunk[chunkSamples];
    const int64_t total = toneSampleCount(sampleRateHz, durationHundredths);
    double phaseCycles = 0.0;
    for (int64_t first = 0; first < total; first += chunkSamples) {
        const int count = static_cast<int>(std::min<int64_t>(chunkSamples, total - first));
        // The chunk buffer is reused on the next pass, so the sink must finish with the samples
        // before it returns.
        renderTone(chunk, count, first, total, sampleRateHz, frequencyHz, phaseCycles);
        sink(context, chunk, count);
    }
    return total;
}
