/*
 * Checks the speaker and clock calls against the test host, which records the tones that reach it
 * and supplies a fixed time.
 */
#include "console/console.h"
#include "support/program_test.h"

namespace {

using SpeakerTest = ProgramTest;

TEST_F(SpeakerTest, TonesBelowTheGeneratorsRangeNeitherSoundNorWait) {
    struct Case {
        int frequency, duration;
        bool passed;
    };
    // The limit lies between 18 and 19 Hz. Frequency 0 is the exception below it and is passed on
    // with its duration.
    const Case cases[] = {
        {10, 50, false}, {1, 50, false},  {18, 50, false}, {19, 50, true},
        {0, 50, true},   {350, 20, true}, {8000, 1, true},
    };
    for (const Case& c : cases) {
        host.tones.clear();
        tone(c.frequency, c.duration);
        EXPECT_EQ(host.tonesOf(c.frequency, c.duration), c.passed ? 1 : 0) << c.frequency << " Hz";
        // The total is checked too, so a tone passed on with altered values would not go
        // unnoticed.
        EXPECT_EQ(host.tones.size(), c.passed ? 1u : 0u);
    }
}

TEST_F(SpeakerTest, BeepsAre350HzForATenthAndAFifthOfASecond) {
    const int presentsBefore = host.presentCount;
    shortBeep();
    longBeep();
    ASSERT_EQ(host.tones.size(), 2u);
    // Durations count hundredths of a second, so 10 is a tenth.
    EXPECT_EQ(host.tones[0], std::make_pair(350, 10));
    EXPECT_EQ(host.tones[1], std::make_pair(350, 20));
    EXPECT_EQ(host.presentCount, presentsBefore + 2);  // the display is shown before each
}

TEST_F(SpeakerTest, ClockReadingsComeFromTheHost) {
    // All seven values differ, so two exchanged fields would show.
    host.now = {2027, 2, 28, 23, 59, 58, 99};
    const TimeOfDay time = timeOfDay();
    const SystemDate date = systemDate();
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    EXPECT_EQ(time.second, 58);
    EXPECT_EQ(time.hundredths, 99);
    EXPECT_EQ(date.day, 28);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.year, 2027);
}

}  // namespace
