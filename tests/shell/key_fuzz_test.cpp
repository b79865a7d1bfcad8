// The whole program on the headless console under long random key sequences:
// ordinary characters, every extended key and some unknown ones, Hungarian
// letters, Esc bursts, Enter, Tab and Backspace. At every key read the menu
// being run keeps its page around the current row; nothing is ever placed off
// the screen or written past its end; every run ends, after a closing
// sequence of keys, through the closing box with exit code 0.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/competition.h"
#include "shell/console/menu_labels.h"
#include "shell/console/program.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"
#include "support/session_keys.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk {
namespace {

using test::blankScreen;
using test::closingBoxUp;
using test::pushClosingKeys;
using test::SampleCompetition;
using test::screenAt;
using test::weightsWindowUp;

// Random keys given to each competition per seed, over as many runs of the
// program as they last; a run that is still going after kMostRandomKeysPerRun
// of them gets the closing sequence.
constexpr int kRandomKeysPerSeed = 6000;
constexpr int kMostRandomKeysPerRun = 500;
// Keys the closing sequence may take before a run counts as stuck.
constexpr int kMostClosingKeys = 400;

constexpr std::array<int, 11> kKnownScanCodes{key::F1, key::Home, key::Up,   key::PgUp, key::Left, key::Right,
                                             key::End, key::Down, key::PgDn, key::Ins,  key::Del};
// Scan codes no part of the program knows: F2, F10, Shift-Tab, Alt-X, Ctrl-Left.
constexpr std::array<int, 6> kUnknownScanCodes{60, 68, 15, 45, 115, 133};
// á é í ó ö ő ú ü ű and Á É Í Ó Ö Ő Ú Ü Ű in code page 852.
constexpr std::array<int, 18> kHungarianLetters{0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x8B, 0xA3, 0x81, 0xFB,
                                                0xB5, 0x90, 0xD6, 0xE0, 0x99, 0x8A, 0xE9, 0x9A, 0xEB};

class KeyFuzz {
public:
    KeyFuzz(unsigned seed, int randomKeys) : random_(seed), randomLeft_(randomKeys) {}

    bool randomKeysLeft() const { return randomLeft_ > 0; }
    const std::map<std::string, int>& screensSeen() const { return screensSeen_; }
    // Key reads of the closing sequence in a day's weights window.
    int closingWeightReads() const { return closingWeightReads_; }

    // One run of the whole program on dir; failures are reported with the
    // number of the run and of the key read.
    void runOnce(const std::string& dir, const std::string& what) {
        HeadlessConsole con;
        Toolkit tk(con);
        runLeft_ = kMostRandomKeysPerRun;
        int keyReads = 0;
        int closingKeys = 0;
        int menuViolations = 0;
        long firstOffScreenAt = 0;
        long firstScrollAt = 0;
        bool lastReadAtClosingBox = false;
        std::string firstViolation;

        con.beforeKeyRead = [&] {
            ++keyReads;
            if (auto page = tk.runningMenuPage()) {
                const auto& p = *page;
                if (!(1 <= p.top && p.top <= p.current && p.current <= p.top + p.visibleRows - 1 &&
                      p.top + p.visibleRows - 1 <= p.count)) {
                    if (menuViolations++ == 0) {
                        firstViolation = "key read " + std::to_string(keyReads) + ": top " + std::to_string(p.top) +
                                         " current " + std::to_string(p.current) + " h " +
                                         std::to_string(p.visibleRows) + " count " + std::to_string(p.count);
                    }
                }
            }
            if (firstOffScreenAt == 0 && con.model().ignoredPlacements() != 0) firstOffScreenAt = keyReads;
            if (firstScrollAt == 0 && con.model().scrollsPastTheScreen() != 0) firstScrollAt = keyReads;
            lastReadAtClosingBox = closingBoxUp(con);
            if (const std::string screen = screenAt(con); !screen.empty()) ++screensSeen_[screen];
            if (con.pendingKeys() != 0) return;
            if (randomLeft_ > 0 && keyReads == 1) {
                pushOpening(con);
            } else if (randomLeft_ > 0 && runLeft_ > 0) {
                pushRandomBatch(con);
            } else if (closingKeys < kMostClosingKeys) {
                if (weightsWindowUp(con)) ++closingWeightReads_;
                closingKeys += pushClosingKeys(con);
            }  // else: the read throws KeysExhausted and the run fails
        };

        ProgramResult result;
        try {
            result = runProgram(tk, {dir});
        } catch (const KeysExhausted&) {
            FAIL() << what << ": the program did not end after " << closingKeys << " closing keys\n"
                   << con.screenText();
        }
        EXPECT_EQ(result.exitCode, 0) << what;
        EXPECT_TRUE(result.report.empty()) << what << ": " << result.report;
        EXPECT_EQ(menuViolations, 0) << what << ", first at " << firstViolation;
        EXPECT_EQ(con.model().ignoredPlacements(), 0)
            << what << ": off-screen cursor placements, the first before key read " << firstOffScreenAt;
        EXPECT_EQ(con.model().scrollsPastTheScreen(), 0)
            << what << ": output ran past the screen, the first time before key read " << firstScrollAt;
        EXPECT_TRUE(lastReadAtClosingBox) << what << ": the last key was not read at the closing box\n"
                                          << con.screenText();
        EXPECT_TRUE(blankScreen(con)) << what << ": the screen is not blank at the end\n" << con.screenText();
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void push(HeadlessConsole& con, int code) {
        con.pushKey(code);
        --randomLeft_;
        --runLeft_;
    }

    // Past the title box to a day menu row picked at random and into it, so
    // that every choice of the day menu, the basic data among them, is the
    // start of some runs.
    void pushOpening(HeadlessConsole& con) {
        push(con, ' ');
        for (int n = pick(DayMenuRows); n > 0; --n) {
            push(con, key::Extended);
            push(con, key::Down);
        }
        push(con, key::Enter);
    }

    // A few key presses, each one whole (an extended key's two codes stay
    // together), so that the closing sequence never starts inside one.
    void pushRandomBatch(HeadlessConsole& con) {
        for (int n = 1 + pick(8); n > 0 && randomLeft_ > 0 && runLeft_ > 0; --n) {
            const int kind = pick(100);
            if (kind < 30) {
                push(con, 0x20 + pick(0x5F));  // printable ASCII, the full stop and "u"/"t" among them
            } else if (kind < 37) {
                push(con, "utUT."[pick(5)]);  // the expansions
            } else if (kind < 66) {
                push(con, key::Extended);
                push(con, kKnownScanCodes[static_cast<std::size_t>(pick(kKnownScanCodes.size()))]);
            } else if (kind < 69) {
                push(con, key::Extended);
                push(con, kUnknownScanCodes[static_cast<std::size_t>(pick(kUnknownScanCodes.size()))]);
            } else if (kind < 79) {
                push(con, kHungarianLetters[static_cast<std::size_t>(pick(kHungarianLetters.size()))]);
            } else if (kind < 89) {
                push(con, key::Enter);
            } else if (kind < 91) {
                for (int k = 1 + pick(6); k > 0; --k) push(con, key::Esc);  // a burst
            } else if (kind < 95) {
                push(con, key::Tab);
            } else if (kind < 98) {
                push(con, key::Backspace);
            } else {
                push(con, 1 + pick(255));  // any other byte, control codes included
            }
        }
    }

    std::mt19937 random_;
    int randomLeft_;
    int runLeft_ = 0;
    std::map<std::string, int> screensSeen_;
    int closingWeightReads_ = 0;
};

class KeyFuzzTest : public ::testing::TestWithParam<SampleCompetition> {};

TEST_P(KeyFuzzTest, RandomKeysKeepTheScreenAndMenusSoundAndEveryRunEndsThroughTheClosingBox) {
    const SampleCompetition& competition = GetParam();
    test::TempDir dir;
    test::writeDataFile(dir.path(), competition.record0, competition.teams);

    std::map<std::string, int> screens;
    int closingWeightReads = 0;
    for (unsigned seed : {1u, 15u, 2002u, 729u}) {
        KeyFuzz fuzz(seed, kRandomKeysPerSeed);
        for (int run = 1; fuzz.randomKeysLeft(); ++run) {
            fuzz.runOnce(dir.path(), competition.name + ", seed " + std::to_string(seed) + ", run " +
                                         std::to_string(run));
            if (HasFailure()) return;
        }
        for (const auto& [screen, reads] : fuzz.screensSeen()) screens[screen] += reads;
        closingWeightReads += fuzz.closingWeightReads();
    }

    // The random keys reach every screen the competition has, so that the
    // checks above are made on all of them.
    std::vector<std::string> expected{"basic data", "basic data weights", "day ranking", "overall ranking"};
    if (!competition.teams.empty()) {
        for (const char* screen : {"day sheet", "team summary", "roster"}) expected.push_back(screen);
    }
    for (const auto& screen : expected) EXPECT_GT(screens[screen], 0) << competition.name << ": " << screen;
    // Maxima that do not add up to 100 hold runs in the weights window until
    // the closing sequence types a valid set.
    if (!competition.maximaAddUpTo100) {
        EXPECT_GT(closingWeightReads, 0) << competition.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Competitions, KeyFuzzTest, ::testing::ValuesIn(test::allSampleCompetitions()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : info.param.name) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             }
                             return name;
                         });

}  // namespace
}  // namespace zk
