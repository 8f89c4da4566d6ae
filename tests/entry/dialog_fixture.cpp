/*
 * Plays a key script through the whole program and gathers what it showed and saved. runOn clears
 * the old set and the program's state, lets a hook on the host copy rows at each wait for a key,
 * then decodes one screen's record from the file written on quitting. The comparisons work on
 * these results alone, so two runs can be held side by side.
 */
#include "dialog_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/layout.h"
#include "model/screen_record.h"
#include "model/state.h"
#include "shell/shell.h"
#include "support/reference_checks.h"

namespace {

constexpr std::size_t headerSize = 9;
constexpr std::size_t commandCountOffset = 1790;

// Screens count from 1: screen 7 starts after the header and six records.
std::size_t recordOffset(int screen) { return headerSize + (screen - 1) * screenRecordSize; }

}  // namespace

std::string typedDate(const std::string& first, const std::string& second, const std::string& year) {
    return first + "<Enter>" + second + "<Enter>" + year + "<Enter>";
}

DialogTest::Run DialogTest::runOn(int screen, const std::string& keys) {
    std::filesystem::remove("LASTR123.SCR");
    resetProgram();
    attachHost(&host);
    Run result;
    // Three keys, which the hook's keysLeft() test relies on; change both together.
    const std::string quitKeys = "q<Enter>x";
    host.onWait = [&result](TestHost& waiting) {
        result.statusRows.push_back(trimmedTextRow(statusRow));
        // The wait for the quit command's own key: what the dialogs left.
        if (waiting.keysLeft() == 3) {
            result.tableRows.clear();
            for (int row = statusRow + 1; row <= statusRow + 4; ++row) result.tableRows.push_back(trimmedTextRow(row));
        }
    };
    const std::string functionKey = "<F" + std::to_string(screen) + ">";
    const bool ended = run(("x" + functionKey + keys + quitKeys).c_str());
    host.onWait = nullptr;
    EXPECT_TRUE(ended) << "the program waited for more keys after: " << keys;
    std::ifstream in("LASTR123.SCR", std::ios::binary);
    result.file.assign(std::istreambuf_iterator<char>(in), {});
    if (result.file.size() >= recordOffset(screen) + screenRecordSize) {
        ScreenRecord record;
        std::memcpy(&record, result.file.data() + recordOffset(screen), screenRecordSize);
        result.screen = screenFromRecord(record);
        result.dateFormat = static_cast<char>(result.file[2]);
    } else {
        // Not fatal: the caller goes on with a default Screen, so its own checks may fail as well.
        ADD_FAILURE() << "no saved screen set";
    }
    return result;
}

bool DialogTest::showed(const Run& run, const std::string& text) {
    // An empty text would match the first row, so callers handle "" themselves.
    for (const std::string& row : run.statusRows)
        if (row.compare(0, text.size(), text) == 0) return true;
    return false;
}

void DialogTest::expectSameSavedSet(const Run& a, const Run& b, int screen) {
    ASSERT_EQ(a.file.size(), b.file.size());
    std::vector<uint8_t> left = a.file, right = b.file;
    // The count takes two bytes, both blanked in the copies.
    const std::size_t count = recordOffset(screen) + commandCountOffset;
    left[count] = right[count] = 0;
    left[count + 1] = right[count + 1] = 0;
    EXPECT_TRUE(left == right) << "the saved screen set changed";
}

void DialogTest::expectGraphOfTheModel(const Screen& saved) {
    // The model works from the saved inputs only: the typed calendar fields
    // of the dates, the timespan, the column and the wave settings.
    reference::expectGraphOfTheModel(saved);
}
