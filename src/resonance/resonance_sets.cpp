// Sets of trigrammatic resonances over the twelve screens, and the search
// for similar ones.
//
// From the current screen, candidates whole trigram steps further from the
// zero date go to the screens numbered below it (the higher direction), and
// candidates nearer to it to the screens above (the lower direction). Every
// candidate is built in program.work.resonanceCandidate and sampled there; without a search each one
// that is not flat is placed, with a search only those whose curve diverges
// from the current curve by at most the maximum the user gave. A direction
// ends when its screens are filled, after its 999th try, when a candidate
// leaves the range of dates, or on Escape.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph_command.h"
#include "model/messages.h"
#include "model/settings.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "resonance/candidate.h"
#include "resonance/resonance.h"
#include "resonance/shifts.h"
#include "resonance/similarity.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

constexpr int tryLimit = 999;
// Without a search every candidate that is not flat counts as similar.
constexpr int16_t noSearch = 10000;

struct SetConstruction {
    int level;                // cycle level k, 1 to 4
    int16_t maxDivergence;
    int16_t divergence = 0;   // of the last candidate compared
    int firstScreen;          // lowest and highest screens of the set
    int lastScreen;
    // Each candidate is sampled here, apart from the program's sampled
    // graph, which keeps describing the current screen.
    SampledGraph candidateGraph{};
};

struct Direction {
    bool higher;
    bool placedYet = false;       // no more "Testing" counter once one is placed
    bool testingShown = false;
    int counterColumn = 0;        // the cursor just after the "Testing" text
    int counterRow = 0;
};

enum class TryResult { placed, notPlaced, tryLimitReached, escaped };

struct TryOutcome {
    TryResult result;
    bool directionEnds;
};

const char* directionWord(bool higher) { return message(higher ? Msg::higherWord : Msg::lowerWord); }

// Samples the candidate and compares it with the current curve.
bool isSimilarResonance(SetConstruction& set) {
    const CandidateCurve curve = sampleCandidate(set.candidateGraph);
    const Similarity similarity =
        compareCurves(currentRecord().graph.plotY, program.work.resonanceCandidate.graph.plotY, curve.valueRange, set.maxDivergence);
    if (!similarity.flat) set.divergence = similarity.divergence;
    return similarity.similar;
}

void showCounter(Direction& direction, int j) {
    if (!direction.testingShown) {
        clearRow(statusRow);
        printText(message(Msg::testingDirection), directionWord(direction.higher));
        const auto [column, row] = getCursor();
        direction.counterRow = row;
        direction.counterColumn = column;
        direction.testingShown = true;
    }
    setCursor(direction.counterColumn, direction.counterRow);
    printText(message(Msg::testingNumber), j);
}

void place(SetConstruction& set, Direction& direction, int j, int screenNumber) {
    Screen& screen = screenSlot(screenNumber);
    screen = program.work.resonanceCandidate;
    // A placed screen is graphed when it is shown.
    dropGraph(screen);
    // The candidate brought the current screen's wave factor along.
    fillPowers(program.powersTable.powers[screenNumber], screen.waveFactor);
    std::snprintf(screen.title, sizeof screen.title, message(Msg::placedResonanceTitle), directionWord(direction.higher), j,
                  message(cycleNamesFirst - 1 + set.level), static_cast<int>(program.slots.currentScreen),
                  static_cast<int>(set.divergence));
    screen.titleIsDefault = 0;

    clearRow(statusRow);
    printText(message(Msg::placedResonanceNotice), directionWord(direction.higher), j, screenNumber, static_cast<int>(set.divergence));
    direction.placedYet = true;
    set.firstScreen = std::min(set.firstScreen, screenNumber);
    set.lastScreen = std::max(set.lastScreen, screenNumber);
}

TryOutcome tryTrigrammaticResonance(SetConstruction& set, Direction& direction, int j, int screenNumber) {
    if (j > tryLimit) return {TryResult::tryLimitReached, true};
    // Between tries the window shows what the search wrote and takes in its
    // events: a key typed, or the window closed (which ends the program
    // from here as a Quit does).
    if (keyWaiting() && getKey() == key::escape) return {TryResult::escaped, true};
    if (!direction.placedYet) showCounter(direction, j);

    Screen& candidate = program.work.resonanceCandidate;
    candidate = currentRecord();
    const double yaoStep = program.powersTable.powers[program.slots.currentScreen][set.level];
    if (shiftByTrigramSteps(candidate, direction.higher, yaoStep, j) != MoveRefusal::none) {
        return {TryResult::notPlaced, true};
    }
    if (!isSimilarResonance(set)) return {TryResult::notPlaced, false};
    place(set, direction, j, screenNumber);
    return {TryResult::placed, false};
}

void runDirection(SetConstruction& set, bool higher) {
    Direction direction{};
    direction.higher = higher;
    const int current = program.slots.currentScreen;
    const int step = higher ? -1 : 1;
    int j = 1;
    for (int s = current + step; s >= 1 && s <= screenCount; s += step) {
        for (;;) {
            const TryOutcome outcome = tryTrigrammaticResonance(set, direction, j++, s);
            if (outcome.directionEnds) return;
            if (outcome.result == TryResult::placed) break;
        }
    }
}

// The maximum divergence typed, 0 to 9; false when nothing was typed.
bool askMaximumDivergence(int16_t& maximum) {
    clearRow(statusRow);
    putText(message(Msg::maximumDivergencePrompt));
    char typed[2] = {};
    editLine(typed, 1);
    keepIntegerChars(typed);
    removeChar(typed, '-');
    if (typed[0] == '\0') return false;
    maximum = static_cast<int16_t>(std::atoi(typed));
    return true;
}

// What the set questions asked before the titles are reset.
struct SetQuestions {
    int level = 0;        // the cycle, 1 to 4
    bool search = false;  // search for similar resonances
};

// The cycle and whether to search; false when one was answered with Enter.
bool askCycleAndSearch(SetQuestions& answers) {
    clearRow(statusRow);
    putText(message(Msg::whichCycle));
    const int16_t cycleKeys[] = {key::enter, '1', '2', '3', '4'};
    const int16_t cycle = askKey(cycleKeys);
    if (cycle == key::enter) return false;

    clearRow(statusRow);
    putText(message(Msg::searchQuestion));
    const int16_t search = askYesNo(0);
    if (search == key::enter) return false;
    answers.level = cycle - '0';
    answers.search = search == 'Y';
    return true;
}

void resetOtherTitles(int current) {
    for (int s = 1; s <= screenCount; ++s) {
        if (s != current) std::snprintf(screenSlot(s).title, sizeof Screen::title, "%s", defaultTitle());
    }
}

// Builds the set from the current screen in both directions and tells how
// it went. maxDivergence is noSearch without a search.
void buildResonanceSet(int level, int16_t maxDivergence) {
    const int current = program.slots.currentScreen;
    SetConstruction set{};
    set.level = level;
    set.firstScreen = set.lastScreen = current;
    set.maxDivergence = maxDivergence;

    // The current curve is compared as it is sampled now.
    clearRow(statusRow);
    sampleWaveWithoutLabels();
    runDirection(set, true);
    runDirection(set, false);

    clearRow(statusRow);
    if (set.firstScreen < current || set.lastScreen > current) {
        printText(message(Msg::setPlaced), set.lastScreen - set.firstScreen + 1, set.firstScreen, set.lastScreen);
    } else {
        putText(message(Msg::noSimilarResonances));
    }
    noticeBeep();
    waitAnyKey();
    // The candidates were sampled on their own, so the sampled graph still
    // describes the current screen: nothing to sample again.
    clearRow(statusRow);
}

}  // namespace

Redraw resonanceCommand() {
    clearRow(statusRow);
    putText(message(Msg::constructSetQuestion));
    const int16_t construct = askYesNo(0);
    if (construct == key::enter) return redrawNothing;
    if (construct == 'N') {
        moveToResonance();
        return redrawNothing;
    }

    SetQuestions answers;
    if (!askCycleAndSearch(answers)) return redrawNothing;
    // The other screens' titles go back to the default before the last
    // question, so they stay replaced even when it is cancelled.
    resetOtherTitles(program.slots.currentScreen);
    int16_t maxDivergence = noSearch;
    if (answers.search && !askMaximumDivergence(maxDivergence)) return redrawNothing;
    buildResonanceSet(answers.level, maxDivergence);
    return redrawNothing;
}
