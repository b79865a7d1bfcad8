// The data directory however it is typed: the argument joined to the file
// name as it stands first, then a folder without its separator, the path of
// the data file itself and, on Windows, the quote the command prompt leaves
// of "C:\Verseny 2024\". Each form on this system's file names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/data_directory_argument.h"
#include "support/data_files.h"

namespace zk {
namespace {

using test::TempDir;

#ifdef _WIN32
constexpr bool kWindows = true;
const std::string kSep = "\\";
#else
constexpr bool kWindows = false;
const std::string kSep = "/";
#endif

std::filesystem::path fsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void makeFile(const std::string& path) {
    std::ofstream out(fsPath(path), std::ios::binary);
    out << "x";
    ASSERT_TRUE(out.good()) << path;
}

// base/
//   Verseny 2024/15korvex.dat     a folder with a space, holding the file
//   Őszi kupa/15korvex.dat        one with Hungarian letters
//   üres/                         a folder without a data file
//   pre15korvex.dat               a file the argument "pre" names as it stands,
//   pre/15korvex.dat              beside a folder of that name with a file too
//   mappa/15korvex.dat/           a folder named as the data file
class DataDirectoryArgument : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"Verseny 2024", "Őszi kupa", "üres", "pre", "mappa"}) {
            std::filesystem::create_directory(fsPath(base() + folder));
        }
        makeFile(base() + "Verseny 2024" + kSep + "15korvex.dat");
        makeFile(base() + "Őszi kupa" + kSep + "15korvex.dat");
        makeFile(base() + "pre15korvex.dat");
        makeFile(base() + "pre" + kSep + "15korvex.dat");
        std::filesystem::create_directory(fsPath(base() + "mappa" + kSep + "15korvex.dat"));
    }
    const std::string& base() const { return dir_.path(); }

private:
    TempDir dir_;
};

struct Case {
    const char* what;
    std::string argument;  // after base(), except where marked
    std::string linux;     // the directory resolved, after base()
    std::string windows;
};

TEST_F(DataDirectoryArgument, EveryFormNamesItsFolder) {
    const std::string v = "Verseny 2024";
    const Case cases[] = {
        {"with its separator, as the file name is joined to it", v + kSep, v + kSep, v + kSep},
        {"without its separator", v, v + kSep, v + kSep},
        {"Hungarian letters, without the separator", "Őszi kupa", "Őszi kupa" + kSep, "Őszi kupa" + kSep},
        {"the data file's own path", v + kSep + "15korvex.dat", v + kSep, v + kSep},
        // Windows names files regardless of case; Linux does not.
        {"the data file's path in capitals", v + kSep + "15KORVEX.DAT", v + kSep + "15KORVEX.DAT", v + kSep},
        // The command prompt's "...\Verseny 2024\" comes as ...\Verseny 2024".
        {"a trailing quote after the separator", v + "\"", v + "\"", v + kSep},
        {"a trailing quote after the separator (forward slash)", v + "/\"", v + "/\"", v + "/"},
        {"two trailing quotes are no prompt's", v + "\"\"", v + "\"\"", v + "\"\""},
        {"a folder without a data file gets its separator", "üres", "üres" + kSep, "üres" + kSep},
        {"a folder that is not there stays as given", "sehol", "sehol", "sehol"},
        {"a file that is not there stays as given", "sehol" + kSep + "15korvex.dat",
         "sehol" + kSep + "15korvex.dat", "sehol" + kSep + "15korvex.dat"},
        // The argument joined as it stands comes first: "pre" + "15korvex.dat"
        // is a file, so the folder "pre" is not looked into.
        {"the name joined as it stands wins", "pre", "pre", "pre"},
        {"a folder named as the data file is a folder", "mappa" + kSep + "15korvex.dat",
         "mappa" + kSep + "15korvex.dat" + kSep, "mappa" + kSep + "15korvex.dat" + kSep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolveDataDirectory(base() + c.argument), base() + (kWindows ? c.windows : c.linux));
    }
}

TEST_F(DataDirectoryArgument, NoArgumentIsTheCurrentDirectory) { EXPECT_EQ(resolveDataDirectory(""), ""); }

// A folder with forward slashes on Windows gets one of its own kind.
TEST_F(DataDirectoryArgument, TheSeparatorAddedIsTheKindTheArgumentUses) {
    if (!kWindows) GTEST_SKIP() << "Linux has one separator";
    std::string forward = base() + "Verseny 2024";
    for (char& ch : forward) {
        if (ch == '\\') ch = '/';
    }
    EXPECT_EQ(resolveDataDirectory(forward), forward + "/");
    EXPECT_EQ(resolveDataDirectory(forward + "\""), forward + "/");
}

TEST(DataDirectoryMessages, CannotOpenNamesThePathPrintablyAndTheReason) {
    EXPECT_EQ(cannotOpenDataFileMessage("a\x1B/15korvex.dat", "No such file or directory"),
              "cannot open the data file a\\x1B/15korvex.dat: No such file or directory");
}

}  // namespace
}  // namespace zk
