// The first-steps page of the guide shows what its keys give: the keys of
// tools/first_steps.keys run through the headless driver make the page's
// pictures in docs/images byte for byte, and the set it saves is there.
// After a change to what these screens show, tools/first_steps_pictures.sh
// takes the pictures again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_test.h"

namespace {

namespace fs = std::filesystem;

using FirstStepsTest = HeadlessProgramTest;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(FirstStepsTest, TheKeysOfThePageMakeItsPicturesAndSaveTheSet) {
    const fs::path source = VANTORIL_SOURCE_DIR;
    const std::string keys = bytesOf(source / "tools/first_steps.keys");
    ASSERT_FALSE(keys.empty());
    fs::create_directory("D");
    ASSERT_EQ(runHeadlessScript(keys, {"--fresh", "--no-save", "--strict", "--clock", "2027-01-01T10:00",
                                       "--data-dir", "data"}),
              0)
        << errors;
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator("D")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("first-steps-", 0) != 0) continue;
        ++pictures;
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(source / "docs/images" / name))
            << name << " is not the page's picture; where the screens changed on purpose, "
            << "tools/first_steps_pictures.sh takes the pictures again";
    }
    EXPECT_EQ(pictures, 5);
    EXPECT_EQ(fs::file_size("data/BASTILLE.SCR"), 9u + 12u * 1854u);
    const std::string page = bytesOf(source / "docs/first-steps.md");
    for (const auto& entry : fs::directory_iterator("D")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("first-steps-", 0) == 0) {
            EXPECT_NE(page.find("(images/" + name + ")"), std::string::npos) << name << " is not on the page";
        }
    }
}

}  // namespace
