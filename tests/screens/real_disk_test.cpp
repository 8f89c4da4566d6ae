// Saves on real file systems that refuse them, even to a privileged user: a
// small tmpfs that fills up and one mounted read-only, each in a mount
// namespace of a child process of its own. Skipped where the system allows
// no such namespace.
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "screens/screen_set_file.h"
#include "support/private_tmpfs.h"
#include "screens_fixture.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

class RealDiskTest : public ScreensTest {
protected:
    // Runs body in a child process on a fresh tmpfs at ./disk; the body
    // returns 0 when all its checks hold. Failures are printed by the child.
    void inChild(const char* options, unsigned long flags, const std::function<int()>& body) {
        fs::create_directory("disk");
        const int status = runOnPrivateTmpfs("disk", options, flags, body);
        if (status == cannotMountStatus) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(status, 0);
    }
};

int failed(const char* what) {
    std::fprintf(stderr, "real disk: %s\n", what);
    return 1;
}

TEST_F(RealDiskTest, FullTmpfsKeepsTheOldSet) {
    inChild("size=32k", 0, [] {
        const Bytes old = noise(1863, 4);
        writeFile("disk/SET.SCR", old);
        // Leave three pages free: less than a whole set needs.
        writeFile("disk/filler", noise(4 * 4096, 5));
        fillScreensWithNoise(6);
        const int16_t result = writeScreenSet("disk/SET.SCR");
        if (result < 0 || result >= 12) return failed("the save did not stop at a record");
        if (readFile("disk/SET.SCR") != old) return failed("the old file changed");
        int names = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("disk")) ++names;
        if (names != 2) return failed("a temporary file was left behind");
        return 0;
    });
}

TEST_F(RealDiskTest, FullTmpfsTakesTheSetOverALongerOldFile) {
    inChild("size=64k", 0, [] {
        // No room for a second copy, but the set fits over the old file:
        // it is written there, and the old file's tail stays.
        const Bytes old = noise(40000, 7);
        writeFile("disk/SET.SCR", old);
        writeFile("disk/filler", noise(4 * 4096, 8));
        fillScreensWithNoise(9);
        if (writeScreenSet("disk/SET.SCR") != 12) return failed("the set was not saved over the old file");
        const Bytes now = readFile("disk/SET.SCR");
        if (now.size() != old.size() || !std::equal(now.begin() + setFileSize, now.end(), old.begin() + setFileSize))
            return failed("the old file's tail changed");
        if (readScreenSet("disk/SET.SCR").records != 12) return failed("the saved set does not load");
        int names = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("disk")) ++names;
        if (names != 2) return failed("a temporary file was left behind");
        return 0;
    });
}

TEST_F(RealDiskTest, ReadOnlyDirectoryGivesTheExitMessageAndTheProgramEnds) {
    inChild("size=64k", MS_RDONLY, [this] {
        if (writeScreenSet("disk/SET.SCR") != -1) return failed("a save to a read-only disk did not give -1");
        fs::current_path("disk");
        std::string closing;
        resetProgram();
        attachHost(&host);
        host.typeKeys("x" "q<Enter>" "x");
        host.onWait = [&closing](TestHost&) { closing = trimmedTextRow(23); };
        try {
            runVantoril(host);
        } catch (const TestHost::KeysRunOut&) {
            return failed("the program did not end");
        }
        if (closing.find("Error when saving data.") == std::string::npos) return failed(closing.c_str());
        return 0;
    });
}


// A set saved over a huge sparse file under its name keeps the file's tail
// without filling its holes: the save writes what the set and the tail's
// data take, not the file's length. (How long it takes is measured by hand
// and reported, not asserted.)
TEST_F(RealDiskTest, AHugeSparseFileKeepsItsHolesThroughASave) {
    constexpr off_t hugeOffset = off_t{1} << 30;
    constexpr std::size_t setSize = 9 + 12 * screenRecordSize;
    const Bytes island = noise(5000, 41);  // data in the middle and at the end
    const Bytes end = noise(3000, 42);
    writeFile("SET.SCR", noise(setSize, 43));
    {
        std::fstream file("SET.SCR", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(hugeOffset / 2);
        file.write(reinterpret_cast<const char*>(island.data()), static_cast<std::streamsize>(island.size()));
        file.seekp(hugeOffset - static_cast<off_t>(end.size()));
        file.write(reinterpret_cast<const char*>(end.data()), static_cast<std::streamsize>(end.size()));
    }
    const auto diskUse = [] {
        struct stat status {};
        return ::stat("SET.SCR", &status) == 0 ? static_cast<off_t>(status.st_blocks) * 512 : -1;
    };
    if (diskUse() > (off_t{64} << 20)) GTEST_SKIP() << "this file system keeps no holes";

    fillScreensWithNoise(44);
    ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
    EXPECT_EQ(fs::file_size("SET.SCR"), static_cast<std::uintmax_t>(hugeOffset));
    EXPECT_LT(diskUse(), off_t{1} << 20);
    std::ifstream in("SET.SCR", std::ios::binary);
    const auto bytesAt = [&in](off_t at, std::size_t count) {
        Bytes bytes(count);
        in.seekg(at);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        return bytes;
    };
    EXPECT_EQ(bytesAt(9, screenRecordSize), recordBytes(1));
    EXPECT_EQ(bytesAt(hugeOffset / 2, island.size()), island);
    EXPECT_EQ(bytesAt(hugeOffset - static_cast<off_t>(end.size()), end.size()), end);
    EXPECT_EQ(bytesAt(hugeOffset / 4, 4096), Bytes(4096, 0));
}

}  // namespace
