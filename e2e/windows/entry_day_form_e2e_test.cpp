// zerkam15-entry's Windows build under wine and its Linux build, each on a
// copy of the demo competition, given the same keys: one team's day form
// edited with the keys a user moves by (Tab, Enter, Shift-Tab, typing over
// a field) and saved with F2. The two saved data files must be the same
// bytes, and hold the values typed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "text/cp852.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using Millis = TmuxSession::Millis;

// A key by its tmux name, or text typed.
struct Key {
    std::string value;
    bool typed = false;
};
Key text(const std::string& utf8) { return {utf8, true}; }

// Pók's sheet of day 2 in the demo: Rajtidő 08:03:00, Célidő 13:41:44,
// Várakozás 00:15:00, Vétel 0, Teljesítés +, Pontfogás 570. The fields in
// order: Rajtidő, Célidő, Várakozás, Vétel, Teljesítés, Disco, Pontfogás,
// Feladatok, Teszt.
const std::vector<Key>& formKeys() {
    static const std::vector<Key> keys = {
        {"Tab"},  {"Tab"},           // to Várakozás
        {"BTab"},                    // back to Célidő
        text("13:30:00"),            // typed over 13:41:44
        {"Enter"}, {"Enter"},        // past Várakozás to Vétel
        text("2"),                   //
        {"Tab"},  {"Tab"},  {"Tab"}, // past Teljesítés and Disco to Pontfogás
        text("600"),                 // typed over 570
        {"BTab"}, {"BTab"},          // back past Disco to Teljesítés
        text("-"),                   // partial distance
        {"F2"},
    };
    return keys;
}

using SendKey = std::function<void(const std::string& keyName)>;

// Wine on a loaded machine may take seconds for a screen.
constexpr Millis kScreenTimeout(30000);

bool shows(TmuxSession& s, const std::string& text) { return s.waitFor(text, kScreenTimeout); }

bool gone(TmuxSession& s, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + kScreenTimeout;
    while (s.screenText().find(text) != std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(Millis(20));
    }
    return true;
}

// From the title box to Pók's form of day 2, the keys of the form, then out
// through the closing box; every key waits for the screen it needs.
void editPokDay2(TmuxSession& s, const SendKey& key) {
    key("Enter");  // the title box
    ASSERT_TRUE(shows(s, "Versenynap")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    key("Down");
    key("Enter");
    ASSERT_TRUE(shows(s, "Csapat ═")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    s.sendLiteral("p");  // the first team from P: Pók
    ASSERT_TRUE(s.waitStable());
    key("Enter");
    ASSERT_TRUE(shows(s, "Pók (2. nap)")) << s.screenText();
    ASSERT_TRUE(shows(s, "F2: mentés")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    for (const Key& k : formKeys()) {
        if (k.typed) {
            s.sendLiteral(k.value);
        } else {
            key(k.value);
        }
    }
    ASSERT_TRUE(gone(s, "Pók (2. nap)")) << s.screenText();
    // Row 25 says what the save wrote.
    ASSERT_TRUE(shows(s, " - Pók, 2. nap")) << s.screenText();
    EXPECT_EQ(s.text(2, 25, 7), "Mentve ");
    ASSERT_TRUE(s.waitStable());
    key("Escape");  // the team menu
    ASSERT_TRUE(gone(s, "Csapat ═")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    key("Escape");  // the day menu
    ASSERT_TRUE(gone(s, "Versenynap")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    key("Enter");  // the closing box
    const auto status = s.waitExit(Millis(20000));
    ASSERT_TRUE(status.has_value()) << s.screenText();
    EXPECT_EQ(*status, 0);
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

const TeamRecord* teamNamed(const Competition& c, const std::string& utf8Name) {
    for (int i = 1; i <= c.teamCount; ++i) {
        if (cp852::toUtf8(c.teams[i].teamName.text()) == utf8Name) return &c.teams[i];
    }
    return nullptr;
}

class WineEntryDayForm : public WineE2E {};

TEST_F(WineEntryDayForm, SavedByTheWindowsBuildAsByTheLinuxBuildForTheSameKeys) {
    ASSERT_TRUE(fs::exists(windowsProgram("zerkam15-entry.exe")))
        << windowsProgram("zerkam15-entry.exe") << " is not built (make windows)";
    const std::string demo = ZK_SOURCE_DIR "/examples/15korvex.dat";
    TempDir linuxDir, windowsDir;
    fs::copy_file(demo, linuxDir.path() + "15korvex.dat");
    fs::copy_file(demo, windowsDir.path() + "15korvex.dat");

    {
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {linuxDir.path()}));
        ASSERT_TRUE(shows(s, "2002.07.29.")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        ASSERT_NO_FATAL_FAILURE(editPokDay2(s, [&](const std::string& k) { s.sendKeys(k); }));
    }
    {
        std::unique_ptr<TmuxSession> s;
        ASSERT_NO_THROW(s = startUnderWine(wineSetup(), windowsProgram("zerkam15-entry.exe"),
                                           {windowsPath(windowsDir.path())}, "2002.07.29."));
        ASSERT_NO_FATAL_FAILURE(editPokDay2(*s, [&](const std::string& k) { sendKeyToWine(*s, k); }));
    }

    const std::string original = fileContents(demo);
    const std::string fromLinux = fileContents(linuxDir.path() + "15korvex.dat");
    const std::string fromWindows = fileContents(windowsDir.path() + "15korvex.dat");
    ASSERT_EQ(fromLinux.size(), original.size());
    EXPECT_TRUE(fromWindows == fromLinux) << "the Windows build saved other bytes than the Linux build";
    EXPECT_NE(fromLinux, original);

    // Each kept the file as read beside it and journalled the save, and left
    // nothing else behind.
    const std::set<std::string> expectedNames = {"15korvex.bak", "15korvex.dat", "15korvex.jnl", "15korvex.lck"};
    for (const std::string& dir : {linuxDir.path(), windowsDir.path()}) {
        EXPECT_EQ(namesIn(dir), expectedNames) << dir;
        EXPECT_TRUE(fileContents(dir + "15korvex.bak") == original) << dir;
    }
    // The same entry but for its time and station: the digests, the
    // changes and the records, from "before" up to "prev".
    auto entryBody = [](const std::string& journal) {
        const std::size_t from = journal.find("\"before\":");
        const std::size_t to = journal.find(",\"prev\":");
        return from == std::string::npos || to == std::string::npos ? std::string() : journal.substr(from, to - from);
    };
    const std::string linuxEntry = entryBody(fileContents(linuxDir.path() + "15korvex.jnl"));
    EXPECT_NE(linuxEntry.find("\"field\":"), std::string::npos) << linuxEntry;
    EXPECT_TRUE(entryBody(fileContents(windowsDir.path() + "15korvex.jnl")) == linuxEntry)
        << "the Windows build journalled another save than the Linux build";

    // The values typed, and the running time of them: 13:30:00 - 08:03:00
    // - 00:15:00 = 05:12:00, 5 * 3600 + 12 * 60 = 18720 seconds.
    auto saved = loadBytes(std::vector<std::uint8_t>(fromLinux.begin(), fromLinux.end()));
    const TeamRecord* pok = teamNamed(*saved, "Pók");
    ASSERT_NE(pok, nullptr);
    const DayEntry& day = pok->days[2];
    EXPECT_EQ(cp852::toUtf8(day.startTime.text()), "08:03:00");
    EXPECT_EQ(cp852::toUtf8(day.finishTime.text()), "13:30:00");
    EXPECT_EQ(cp852::toUtf8(day.waitTime.text()), "00:15:00");
    EXPECT_EQ(cp852::toUtf8(day.runTime.text()), "05:12:00");
    EXPECT_EQ(day.runSeconds, 18720);
    EXPECT_EQ(day.vetel, 2);
    EXPECT_EQ(day.completed, 0);
    EXPECT_EQ(day.disqualified, 0);
    EXPECT_EQ(day.captureResult, 600);
    EXPECT_EQ(day.tasksResult, 18);
    EXPECT_EQ(day.testResult, 31);
}

}  // namespace
}  // namespace zk::test
