// The web page's test of a typed name: inside its kept folder, or leading
// out of it, where nothing would be kept.
#include <gtest/gtest.h>

#include "common/folder_path.h"

namespace {

TEST(FolderPath, ANameStaysInTheFolderOnlyAsItsPartsLead) {
    struct Case {
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"LASTR123.SCR", true},
        {"SETS/MY.SCR", true},
        {"./A.SCR", true},
        {"SETS/../A.SCR", true},
        {"/vantoril/A.SCR", true},
        {"/vantoril//SETS/./A.SCR", true},
        {"../A.SCR", false},
        {"SETS/../../A.SCR", false},
        {"/tmp/A.SCR", false},
        {"/vantoril", false},
        {"/vantoril2/A.SCR", false},
        {"..", false},
        {".", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(staysInFolder("/vantoril", c.path), c.inside) << c.path;
}

}  // namespace
