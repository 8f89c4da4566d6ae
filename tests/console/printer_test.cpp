/*
 * Writes through the text streams and compares the finished files byte by byte. The fixture makes
 * a fresh directory, named after the process and the test, the current one, because the files are
 * opened by relative names. TearDown must return to the previous directory before it deletes this
 * one.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "support/program_test.h"

namespace {

// Each test runs in a directory of its own, where PRINTER.TXT is made.
class PrinterTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        previous = std::filesystem::current_path();
        directory = std::filesystem::temp_directory_path() /
                    ("vantoril-printer-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    static std::string printed() {
        std::ifstream in("PRINTER.TXT", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path previous, directory;
};

TEST_F(PrinterTest, ReadyWhenTheFileCanBeAppendedToAndNoFileIsLeftBehind) {
    EXPECT_TRUE(printerReady(1));
    EXPECT_FALSE(std::filesystem::exists("PRINTER.TXT"));
    EXPECT_FALSE(printerReady(2));
    // A directory with the file's name cannot be opened for appending, so it stands in for a
    // printer that fails.
    std::filesystem::create_directory("PRINTER.TXT");
    EXPECT_FALSE(printerReady(1));
    TextStream stream;
    EXPECT_FALSE(openPrinterStream(stream));
    streamWrite(stream, "nowhere");  // a stream that did not open takes nothing
    closeStream(stream);
}

TEST_F(PrinterTest, PrintsAppendInUtf8WithCrLfAndFormFeedsAsWritten) {
    TextStream stream;
    ASSERT_TRUE(openPrinterStream(stream));
    streamPrintf(stream, "Date%c %d\n", 0x18, 5);
    streamWrite(stream, "\xB3\xE3\t\xFA\n\f");
    closeStream(stream);
    EXPECT_EQ(stream.file, nullptr);
    ASSERT_TRUE(openPrinterStream(stream));
    streamWrite(stream, "again\n");
    closeStream(stream);
    // Each newline became CR LF, while the tab and the form feed passed unchanged. "again" follows
    // the first text because the second opening appends.
    EXPECT_EQ(printed(), "Date\u2191 5\r\n\u2502\u03C0\t\u00B7\r\n\fagain\r\n");
}

TEST_F(PrinterTest, AListingFileKeepsPlainLineEnds) {
    TextStream stream;
    // The file is put into the stream by hand, without openPrinterStream, so line ends stay as
    // they are; 0x81 is still turned into UTF-8.
    stream.file = std::fopen("LIST.TXT", "w");
    ASSERT_NE(stream.file, nullptr);
    streamWrite(stream, "a\nb\x81\n");
    closeStream(stream);
    std::ifstream in("LIST.TXT", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a\nb\u00FC\n");
}

}  // namespace
