// The speaker's square wave as audio samples. A tone of a given length is
// rendered in chunks (no buffer is allocated for it): a phase accumulator
// gives the wave, and a short linear ramp at each end keeps the speaker from
// clicking when it starts and stops.
#pragma once

#include <cstdint>

inline constexpr int toneAmplitude = 6000;  // of 32767: a beep, not a blast
inline constexpr int toneRampMilliseconds = 4;

// The number of samples a tone of the given length takes.
int64_t toneSampleCount(int sampleRateHz, int durationHundredths);

// The ramp length at each end of a tone of totalSamples samples.
int64_t toneRampSamples(int sampleRateHz, int64_t totalSamples);

// Writes samples firstSample to firstSample + count - 1 of a tone that is
// totalSamples long. phaseCycles carries the accumulator, in cycles [0, 1),
// from one chunk to the next.
void renderTone(int16_t* out, int count, int64_t firstSample, int64_t totalSamples, int sampleRateHz,
                int frequencyHz, double& phaseCycles);

// Where rendered samples go: the audio device's queue in the window, a
// buffer in tests.
using ToneSink = void (*)(void* context, const int16_t* samples, int count);

// Renders a whole tone chunk by chunk into sink; returns the number of
// samples it gave. Tones streamed one after the other follow each other
// sample for sample, each starting and ending at silence.
int64_t streamTone(int sampleRateHz, int frequencyHz, int durationHundredths, ToneSink sink, void* context);
