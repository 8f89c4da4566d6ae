// The manual pages describe the options --help lists: the same options, with
// the same value names, for the headless driver and the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// "--name VALUE" of each option --help lists.
std::set<std::string> helpOptions(const std::string& program) {
    std::set<std::string> options;
    FILE* pipe = popen((program + " --help").c_str(), "r");
    // The empty set returned here cannot pass unseen, as the test asks for two options by name.
    if (pipe == nullptr) return options;
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
    pclose(pipe);
    // Matches only after exactly two spaces, so the deeper continuation lines are passed over. A
    // value name must follow after one space in capitals: "  --keys FILE     the keys" gives
    // "--keys FILE", a switch its bare name.
    const std::regex option(R"(^  (--[a-z-]+)( [A-Z]+)?)", std::regex::multiline);
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[1].str() + (*it)[2].str());
    return options;
}

// "--name VALUE" of each option the page's OPTIONS section describes.
std::set<std::string> manualOptions(const std::string& page) {
    std::ifstream in(page);
    std::set<std::string> options;
    bool inOptions = false;
    bool afterTag = false;
    // Accepts lines such as .B \-\-fresh and .BI \-\-keys " FILE". The pattern itself contains )"
    // and so needs the delimiter re.
    const std::regex entry(R"re(^\.BI? \\-\\-([a-z\\-]+)(?: " ([A-Z]+)")?\s*$)re");
    for (std::string line; std::getline(in, line);) {
        // Any other section heading ends the options again.
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        std::smatch match;
        if (inOptions && afterTag && std::regex_match(line, match, entry)) {
            std::string name = match[1].str();
            // Turns the page's escaped hyphens into plain ones, data\-dir into data-dir, to match
            // the help.
            for (std::size_t at; (at = name.find("\\-")) != std::string::npos;) name.replace(at, 2, "-");
            options.insert("--" + name + (match[2].matched ? " " + match[2].str() : ""));
        }
        // Set after the test above, so that it tells of the previous line: only a line right after
        // .TP counts as an option's entry.
        afterTag = line == ".TP";
    }
    return options;
}

TEST(ManualPages, ListTheOptionsHelpLists) {
    const std::string binaries = VANTORIL_BINARY_DIR;
    const std::string pages = std::string(VANTORIL_SOURCE_DIR) + "/data/man/";
    const std::set<std::string> headless = helpOptions(binaries + "/vantoril-headless");
    // Guards against two empty sets comparing equal.
    EXPECT_TRUE(headless.count("--screen LINK") && headless.count("--page-url URL"));
    EXPECT_EQ(manualOptions(pages + "vantoril-headless.1"), headless);
    // Skips only the window's half; the headless page has been checked by now.
    if (!std::filesystem::exists(binaries + "/vantoril")) GTEST_SKIP() << "built without the window";
    EXPECT_EQ(manualOptions(pages + "vantoril.1"), helpOptions(binaries + "/vantoril"));
}

}  // namespace
