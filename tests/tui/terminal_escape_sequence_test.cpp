// What follows an Esc, fed byte by byte: the keys' sequences of the common
// terminals, control sequences dropped whole, and an Esc that stays Esc.

#include "tui/terminal/escape_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using zk::backend::DecodedKey;
using zk::terminal::EscapeSequence;
using Step = EscapeSequence::Step;
using Action = DecodedKey::Action;

DecodedKey one(int code) { return {Action::Keys, {code, 0}, 1}; }
DecodedKey ext(int scan) { return {Action::Keys, {0, scan}, 2}; }
DecodedKey none() { return {Action::Ignore, {0, 0}, 0}; }

struct Fed {
    std::vector<Step> steps;  // one per byte after the Esc
    EscapeSequence sequence;
};

// bytes begins with the Esc, which the caller has read already.
Fed feed(std::string_view bytes) {
    Fed fed;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        fed.steps.push_back(fed.sequence.add(static_cast<unsigned char>(bytes[i])));
    }
    return fed;
}

std::vector<Step> completeAfter(std::size_t bytesAfterEsc) {
    std::vector<Step> steps(bytesAfterEsc - 1, Step::More);
    steps.push_back(Step::Complete);
    return steps;
}

struct SequenceCase {
    const char* name;
    std::string bytes;
    DecodedKey expected;
};

void expectComplete(const SequenceCase& c) {
    Fed fed = feed(c.bytes);
    EXPECT_EQ(fed.steps, completeAfter(c.bytes.size() - 1)) << c.name;
    EXPECT_EQ(fed.sequence.key(), c.expected) << c.name;
}

TEST(EscapeSequence, CursorKeysInEveryForm) {
    const SequenceCase cases[] = {
        {"Up, normal", "\x1b[A", ext(72)},        {"Down, normal", "\x1b[B", ext(80)},
        {"Right, normal", "\x1b[C", ext(77)},     {"Left, normal", "\x1b[D", ext(75)},
        {"Up, application", "\x1bOA", ext(72)},   {"Down, application", "\x1bOB", ext(80)},
        {"Right, application", "\x1bOC", ext(77)}, {"Left, application", "\x1bOD", ext(75)},
        {"Home, xterm", "\x1b[H", ext(71)},       {"End, xterm", "\x1b[F", ext(79)},
        {"Home, xterm application", "\x1bOH", ext(71)}, {"End, xterm application", "\x1bOF", ext(79)},
        {"Shift-Tab", "\x1b[Z", ext(15)},         {"keypad Enter", "\x1bOM", one(13)},
    };
    for (const auto& c : cases) expectComplete(c);
}

TEST(EscapeSequence, Vt220PuttyAndRxvtKeys) {
    const SequenceCase cases[] = {
        {"1 Home (Find)", "\x1b[1~", ext(71)}, {"2 Ins", "\x1b[2~", ext(82)},
        {"3 Del", "\x1b[3~", ext(83)},         {"4 End (Select)", "\x1b[4~", ext(79)},
        {"5 PgUp", "\x1b[5~", ext(73)},        {"6 PgDn", "\x1b[6~", ext(81)},
        {"7 rxvt Home", "\x1b[7~", ext(71)},   {"8 rxvt End", "\x1b[8~", ext(79)},
        {"11 F1", "\x1b[11~", ext(59)},        {"12 F2", "\x1b[12~", ext(60)},
        {"13 F3", "\x1b[13~", ext(61)},        {"14 F4", "\x1b[14~", ext(62)},
        {"15 F5", "\x1b[15~", ext(63)},        {"17 F6", "\x1b[17~", ext(64)},
        {"18 F7", "\x1b[18~", ext(65)},        {"19 F8", "\x1b[19~", ext(66)},
        {"20 F9", "\x1b[20~", ext(67)},        {"21 F10", "\x1b[21~", ext(68)},
        {"23 F11: no PC code", "\x1b[23~", none()}, {"24 F12: no PC code", "\x1b[24~", none()},
    };
    for (const auto& c : cases) expectComplete(c);
}

TEST(EscapeSequence, XtermAndLinuxConsoleFunctionKeys) {
    const SequenceCase cases[] = {
        {"xterm F1", "\x1bOP", ext(59)},   {"xterm F2", "\x1bOQ", ext(60)},   {"xterm F3", "\x1bOR", ext(61)},
        {"xterm F4", "\x1bOS", ext(62)},   {"linux F1", "\x1b[[A", ext(59)},  {"linux F2", "\x1b[[B", ext(60)},
        {"linux F3", "\x1b[[C", ext(61)},  {"linux F4", "\x1b[[D", ext(62)},  {"linux F5", "\x1b[[E", ext(63)},
    };
    for (const auto& c : cases) expectComplete(c);
}

// Whole, with nothing left over to be read as keys.
TEST(EscapeSequence, OtherControlSequencesAreDroppedWhole) {
    const SequenceCase cases[] = {
        {"ESC [ 99 ~", "\x1b[99~", none()},
        {"gap in the VT220 numbers", "\x1b[16~", none()},
        {"gap before F11", "\x1b[22~", none()},
        {"Ctrl-Up", "\x1b[1;5A", none()},
        {"Shift-F1, xterm", "\x1b[1;2P", none()},
        {"Shift-F1, old xterm SS3", "\x1bO2P", none()},
        {"keypad 5", "\x1b[E", none()},
        {"bracketed paste start", "\x1b[200~", none()},
        {"focus in", "\x1b[I", none()},
        {"device attributes reply", "\x1b[?64;1;2c", none()},
        {"SGR mouse", "\x1b[<0;10;5M", none()},
        {"intermediate byte", "\x1b[1 q", none()},
        {"private final byte", "\x1b[5}", none()},
        {"longer than any key", "\x1b[1111111111111111111111111111111111~", none()},
    };
    for (const auto& c : cases) expectComplete(c);
}

struct BreakCase {
    const char* name;
    std::string bytes;  // the last byte is the one that is not part
    DecodedKey cut;
};

// The character that does not belong is read on its own; before it, a lone
// Esc is Esc and a started sequence is dropped.
TEST(EscapeSequence, ACharacterThatIsNotPartEndsIt) {
    const BreakCase cases[] = {
        {"CSI, then Enter", "\x1b[1\r", none()},
        {"CSI, then Esc", "\x1b[\x1b", none()},
        {"CSI, then DEL", "\x1b[\x7f", none()},
        {"parameter after intermediate", "\x1b[ 1", none()},
        {"SS3, then a space", "\x1bO ", none()},
        {"linux console, then a digit", "\x1b[[1", none()},
    };
    for (const auto& c : cases) {
        Fed fed = feed(c.bytes);
        std::vector<Step> expected(c.bytes.size() - 2, Step::More);
        expected.push_back(Step::NotPart);
        EXPECT_EQ(fed.steps, expected) << c.name;
        EXPECT_EQ(fed.sequence.cut(), c.cut) << c.name;
    }
}

// Whatever follows an Esc at once is one sequence with it: Alt with a key,
// Esc Esc, and the strings terminals send (OSC, DCS ...) up to their
// terminator. None is a key of the program.
TEST(EscapeSequence, AltKeysAndStringsAreDroppedWhole) {
    const SequenceCase cases[] = {
        {"Alt+a", "\x1b" "a", none()},
        {"Alt+A", "\x1b" "A", none()},
        {"Alt+digit", "\x1b" "1", none()},
        {"Alt+Enter", "\x1b\r", none()},
        {"Alt+Tab", "\x1b\t", none()},
        {"Alt+Backspace", "\x1b\x7f", none()},
        {"Alt+space", "\x1b ", none()},
        {"Esc Esc then a letter", "\x1b\x1b" "q", none()},
        {"Alt+Up, rxvt", "\x1b\x1b[A", none()},
        {"Alt+F1, rxvt", "\x1b\x1bOP", none()},
        {"empty OSC", "\x1b]" "\x07", none()},
        {"OSC with BEL", "\x1b]0;x\x07", none()},
        {"OSC with ST", "\x1b]2;title text\x1b\\", none()},
        {"OSC colour reply", "\x1b]11;rgb:0000/0000/0000\x1b\\", none()},
        {"DCS with ST", "\x1bP1$r0m\x1b\\", none()},
        {"APC with BEL", "\x1b_Gi=1\x07", none()},
        {"PM with ST", "\x1b^privacy\x1b\\", none()},
        {"SOS with ST", "\x1bXstring\x1b\\", none()},
        {"OSC longer than anything kept", "\x1b]0;" + std::string(300, 'x') + "\x07", none()},
    };
    for (const auto& c : cases) expectComplete(c);
}

// After an Esc, the string and Esc Esc forms are not the Esc key when
// nothing more comes: they are dropped.
TEST(EscapeSequence, AStartedStringOrEscEscIsDroppedWhenNothingMoreComes) {
    EXPECT_EQ(feed("\x1b\x1b").sequence.cut(), none());
    EXPECT_EQ(feed("\x1b]").sequence.cut(), none());
    EXPECT_EQ(feed("\x1b]0;unfinished").sequence.cut(), none());
    EXPECT_EQ(feed("\x1bP").sequence.cut(), none());
}

// A key that curses decoded right after the Esc is Alt with it; within a
// started sequence it is not part of it.
TEST(EscapeSequence, ACursesKeyAfterTheEscIsAltWithIt) {
    EscapeSequence afterEsc;
    EXPECT_EQ(afterEsc.addKey(), Step::Complete);
    EXPECT_EQ(afterEsc.key(), none());
    Fed escEsc = feed("\x1b\x1b");
    EXPECT_EQ(escEsc.sequence.addKey(), Step::Complete);
    EXPECT_EQ(escEsc.sequence.key(), none());
    Fed inCsi = feed("\x1b[1");
    EXPECT_EQ(inCsi.sequence.addKey(), Step::NotPart);
    EXPECT_EQ(inCsi.sequence.cut(), none());
}

TEST(EscapeSequence, AWideCharacterIsAltWithItAfterTheEscAndNotPartOfASequence) {
    EscapeSequence afterEsc;
    EXPECT_EQ(afterEsc.add(U'é'), Step::Complete);
    EXPECT_EQ(afterEsc.key(), none());
    EscapeSequence inCsi;
    EXPECT_EQ(inCsi.add('['), Step::More);
    EXPECT_EQ(inCsi.add(U'ő'), Step::NotPart);
    EXPECT_EQ(inCsi.add(0x15B), Step::NotPart);  // '[' in its low byte
    EXPECT_EQ(inCsi.cut(), none());
}

TEST(EscapeSequence, NothingMoreAfterTheEnd) {
    Fed fed = feed("\x1b[A");
    EXPECT_EQ(fed.sequence.add('~'), Step::NotPart);
    EXPECT_EQ(fed.sequence.key(), ext(72));
}

// Nothing more comes in time.
TEST(EscapeSequence, ALoneEscIsEscAndAnUnfinishedSequenceIsDropped) {
    EXPECT_EQ(EscapeSequence{}.cut(), one(27));
    EXPECT_EQ(feed("\x1b[").sequence.cut(), none());
    EXPECT_EQ(feed("\x1bO").sequence.cut(), none());
    EXPECT_EQ(feed("\x1b[1;").sequence.cut(), none());
    EXPECT_EQ(feed("\x1b[[").sequence.cut(), none());
}

// What curses is told and what the reader decodes agree: every sequence of
// the table is one complete sequence, listed once.
TEST(EscapeSequence, TheTableForCursesHoldsCompleteSequences) {
    std::set<std::string_view> seen;
    for (const auto& entry : zk::terminal::commonKeySequences()) {
        const std::string bytes(entry.bytes);
        EXPECT_TRUE(seen.insert(entry.bytes).second) << "twice: " << bytes.substr(1);
        Fed fed = feed(bytes);
        EXPECT_EQ(fed.steps, completeAfter(bytes.size() - 1)) << bytes.substr(1);
        EXPECT_EQ(fed.sequence.key(), zk::terminal::decodeKey(true, static_cast<std::uint32_t>(entry.keyCode)))
            << bytes.substr(1);
    }
}

}  // namespace
