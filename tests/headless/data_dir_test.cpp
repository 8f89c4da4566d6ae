// Where the programs keep their files when no --data-dir is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/data_dir.h"

namespace {

// Sets or unsets a variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value != nullptr) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedVariable() {
        if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(DefaultDataDirectory, FollowsXdgDataHomeAndElseTheHomeFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/vantoril"},
        {nullptr, "/home/u", "/home/u/.local/share/vantoril"},
        {"", "/home/u", "/home/u/.local/share/vantoril"},
        // A relative XDG_DATA_HOME is to be ignored.
        {"relative/data", "/home/u", "/home/u/.local/share/vantoril"},
    };
    for (const Case& c : cases) {
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(defaultDataDirectory(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}  // namespace
