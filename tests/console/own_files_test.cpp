// Which of the program's files a path is: by the file on the disk, whatever
// its name, and never two files of two file systems whose inode numbers
// happen to be the same.
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "console/file_layer.h"
#include "console/own_files.h"
#include "support/private_tmpfs.h"
#include "support/program_test.h"

namespace {

namespace fs = std::filesystem;

class OwnFilesTest : public ProgramInDirectoryTest {};

// Two tmpfs mounts number their files alike: the first file of each has the
// same inode number, and only the device tells them apart.
TEST_F(OwnFilesTest, FilesOfTwoFileSystemsWithOneInodeNumberAreTwoFiles) {
    fs::create_directory("A");
    fs::create_directory("B");
    const int status = runOnPrivateTmpfs("A", "size=64k", 0, [] {
        if (::mount("tmpfs", "B", "tmpfs", 0, "size=64k") != 0) return cannotMountStatus;
        std::ofstream("A/LASTR123.SCR") << "the saved screens";
        std::ofstream("B/PRINTER.TXT") << "prints";
        struct stat a {}, b {};
        if (::stat("A/LASTR123.SCR", &a) != 0 || ::stat("B/PRINTER.TXT", &b) != 0) return 2;
        // Without equal numbers the case does not arise here.
        if (a.st_ino != b.st_ino) return 3;
        if (sameFileOnDisk("A/LASTR123.SCR", "B/PRINTER.TXT") || samePlace("A/LASTR123.SCR", "B/PRINTER.TXT")) return 4;
        if (!sameFileOnDisk("A/LASTR123.SCR", "A/../A/LASTR123.SCR")) return 5;
        setPrinterPath("B/PRINTER.TXT");
        if (ownFileAt("A/LASTR123.SCR") == OwnFile::printer) return 6;
        return ownFileAt("B/PRINTER.TXT") == OwnFile::printer ? 0 : 7;
    });
    if (status == cannotMountStatus) GTEST_SKIP() << "the system makes no mount namespace here";
    if (status == 3) GTEST_SKIP() << "the two file systems number their files differently here";
    EXPECT_EQ(status, 0);
}

}  // namespace
