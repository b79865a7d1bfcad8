// The Windows zerkam15-entry under wine, ended by Ctrl-C with a form half
// typed: it ends with 130 as the Linux build does and keeps the form's
// values in 15korvex.rec beside the data file, in the same words.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using Millis = TmuxSession::Millis;

// Wine on a loaded machine may take seconds for a screen.
constexpr Millis kScreenTimeout(30000);

class WineEntryRecovery : public WineE2E {};

TEST_F(WineEntryRecovery, CtrlCWithAFormHalfTypedKeepsItsValues) {
    ASSERT_TRUE(fs::exists(windowsProgram("zerkam15-entry.exe")))
        << windowsProgram("zerkam15-entry.exe") << " is not built (make windows)";
    TempDir dir;
    fs::copy_file(ZK_SOURCE_DIR "/examples/15korvex.dat", dir.path() + "15korvex.dat");
    std::unique_ptr<TmuxSession> s;
    ASSERT_NO_THROW(s = startUnderWine(wineSetup(), windowsProgram("zerkam15-entry.exe"), {windowsPath(dir.path())},
                                       "2002.07.29."));
    ASSERT_TRUE(s->waitStable());
    sendKeyToWine(*s, "Enter");  // the title box
    ASSERT_TRUE(s->waitFor("Versenynap", kScreenTimeout)) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    sendKeyToWine(*s, "Down");
    sendKeyToWine(*s, "Enter");  // day 2
    ASSERT_TRUE(s->waitFor("Csapat ═", kScreenTimeout)) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->sendLiteral("p");  // the first team from P: Pók
    ASSERT_TRUE(s->waitStable());
    sendKeyToWine(*s, "Enter");
    ASSERT_TRUE(s->waitFor("Pók (2. nap)", kScreenTimeout)) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->sendLiteral("13:3");  // over Rajtidő's 08:03:00
    ASSERT_TRUE(s->waitFor("13:3 ", kScreenTimeout)) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->sendKeys("C-c");
    EXPECT_EQ(s->waitExit(Millis(20000)), 130) << s->screenText();

    const std::string kept = fileContents(dir.path() + "15korvex.rec");
    for (const char* line : {"zerkam15-entry recovery 1\n", "\nform\tday\n", "\tPók\n", "\nday\t2\n",
                             "\ntyping\t0\tRajtidő:\t13:3\n"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
    }
}

}  // namespace
}  // namespace zk::test
