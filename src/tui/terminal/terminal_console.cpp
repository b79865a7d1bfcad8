#include "tui/terminal/terminal_console.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include <langinfo.h>
#include <sys/select.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "text/cp852.h"
#include "tui/terminal/ascii_fallback.h"
#include "tui/terminal/colour_map.h"
#include "tui/terminal/curses_wide.h"
#include "tui/terminal/escape_sequence.h"
#include "tui/terminal/exit_signals.h"
#include "tui/terminal/key_decoder.h"
#include "tui/terminal/output_charset.h"
#include "text/messages.h"
#include "tui/backend/size_notice.h"
#include "tui/interruption.h"

namespace zk {

namespace {

constexpr int InterruptExitCode = 130;  // Ctrl-C: 128 + SIGINT, as the shell reports an interrupted program
constexpr int DefaultEscDelay = 25;     // ms: a lone Esc is prompt, and escape sequences survive a slow link
constexpr int PitTimerHz = 1193180;     // the PC speaker's timer, divided by the tone's frequency
constexpr std::uint32_t AllRows = (1u << ScreenModel::Rows) - 1;
constexpr int MaxFailedReads = 1000;

// The user's locale tells what their terminal decodes. With UTF-8, curses
// needs a UTF-8 character type for the code page 852 glyphs (a UTF-8 locale
// asked for but not installed is stood in for by C.UTF-8). Otherwise the
// locale stays the user's and every cell is drawn in ASCII, which any
// terminal shows.
terminal::OutputCharset chooseLocale() {
    const bool loaded = std::setlocale(LC_ALL, "") != nullptr;
    const terminal::OutputCharset charset =
        terminal::chooseOutputCharset(nl_langinfo(CODESET), loaded, terminal::ctypeLocaleName());
    if (charset == terminal::OutputCharset::Utf8 && std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 &&
        std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        return terminal::OutputCharset::Ascii;
    }
    return charset;
}

void appendCapability(std::string& out, const char* name) {
    char* value = tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

bool hasCapability(const char* name) {
    char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

bool isLinuxConsole(int fd) {
    char type = 0;
    return ::ioctl(fd, KDGKBTYPE, &type) == 0;
}

// One result of curses' key reading: a KEY_* code, or a character (a wide
// character, or a byte where the terminal is not UTF-8).
struct InputUnit {
    bool keyCode = false;
    std::uint32_t value = 0;
};

// Exit code 1, before anything is written to the terminal; the message
// begins with the program's name.
[[noreturn]] void cannotUseTheTerminal(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    std::exit(EXIT_FAILURE);
}

}  // namespace

struct TerminalConsole::Terminal {
    explicit Terminal(ScreenModel& screen) : model(screen) {}

    ScreenModel& model;
    SCREEN* screen = nullptr;
    int outputFd = STDOUT_FILENO;
    int inputFd = STDIN_FILENO;
    int speakerFd = -1;  // a Linux virtual console: the PC speaker is reachable
    termios shellModes{};
    terminal::ColourMode colourMode = terminal::ColourMode::Mono;
    terminal::OutputCharset charset = terminal::OutputCharset::Utf8;
    std::deque<InputUnit> unread;  // read after an Esc, but not part of its sequence
    bool active = false;           // curses owns the terminal
    bool repaintAll = true;
    bool toneSounding = false;

    // program: the name every message begins with.
    void start(const std::string& program);
    void setUpColours();
    void leaveInitialState();
    void paint();
    void paintRow(int row);
    void setCell(cchar_t& out, const Cell& cell) const;
    // Reads one curses key; false when the terminal is gone.
    bool readCursesKey(backend::DecodedKey& decoded);
    // The same, waiting at most until the deadline; false when no key came
    // by then (a terminal gone ends the program).
    bool readCursesKeyBefore(backend::DecodedKey& decoded, backend::WaitDeadline::Clock::time_point deadline);
    // One result of get_wch (getch in ASCII), or one read back; timeoutMs < 0
    // waits for it. False when none came.
    bool readUnit(InputUnit& unit, int timeoutMs);
    backend::DecodedKey decode(const InputUnit& unit) const;
    // What follows an Esc: a key's sequence, a dropped one, or the Esc key.
    backend::DecodedKey readEscape();
    void registerKeySequences();
    void handle(backend::DecodedKey::Action action);
    void waitUntilLargeEnough();
    void showSizeNotice();
    void suspend();
    void leaveCurses();
    void speakerOff();
    // The program's handler run, then out with the exit code.
    [[noreturn]] void endInterrupted(int exitCode);
    // Ends the program when a signal was held back for the key loop.
    void endOnDeferredSignal();
    [[noreturn]] void terminalLost();
};

void TerminalConsole::Terminal::start(const std::string& program) {
    // Keys come from the terminal and the screen goes to it: redirected,
    // nothing is written (no escape sequences into a file).
    if (!::isatty(inputFd)) cannotUseTheTerminal(program, tr("standard input is not a terminal"));
    if (!::isatty(outputFd)) cannotUseTheTerminal(program, tr("standard output is not a terminal"));
    charset = chooseLocale();
    ::tcgetattr(inputFd, &shellModes);
    screen = newterm(nullptr, stdout, stdin);
    // A terminal that cannot place the cursor (TERM=dumb) cannot show the screen.
    const bool usable = screen != nullptr && hasCapability("cup");
    if (!usable) {
        if (screen != nullptr) {
            endwin();
            delscreen(screen);
            screen = nullptr;
        }
        const char* term = std::getenv("TERM");
        cannotUseTheTerminal(program, fillIn(tr("cannot use the terminal (TERM={0})"), {term != nullptr ? term : ""}));
    }
    active = true;
    setUpColours();
    leaveInitialState();
    raw();  // also turns off XON/XOFF, so that Ctrl-S does not freeze the output
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    registerKeySequences();
    scrollok(stdscr, FALSE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(DefaultEscDelay);  // else curses took the user's
    if (isLinuxConsole(outputFd)) speakerFd = outputFd;

    std::string resetBytes;
    appendCapability(resetBytes, "sgr0");
    appendCapability(resetBytes, "cnorm");
    appendCapability(resetBytes, "rmkx");
    appendCapability(resetBytes, "rmcup");
    terminal::armExitSignals(outputFd, inputFd, shellModes, resetBytes, speakerFd);

    if (!backend::terminalFits(COLS, LINES)) waitUntilLargeEnough();
}

// Curses starts in a state meant for programs that use only its terminfo
// layer: it sends its output to the terminal after every cursor movement,
// so that a paint would reach it in a dozen write() calls and a frame of an
// animation in pieces. Only coming back from endwin() ends that state; then
// each refresh() is one write() (curses' buffer holds a paint of the whole
// screen). This happens once, before the first paint and before the
// terminal leaves its line mode, so that keys typed ahead are never read in
// it; it costs the terminal a switch back to its normal screen and again to
// the program's, a few dozen bytes.
void TerminalConsole::Terminal::leaveInitialState() {
    endwin();
    refresh();
}

// The common sequences of the keys the program reads, wherever terminfo has
// not bound the sequence (or a longer one starting with it) already: the
// terminal description keeps its word where it has one.
void TerminalConsole::Terminal::registerKeySequences() {
    for (const terminal::KeySequence& entry : terminal::commonKeySequences()) {
        const std::string bytes(entry.bytes);
        if (key_defined(bytes.c_str()) == 0) define_key(bytes.c_str(), entry.keyCode);
    }
}

void TerminalConsole::Terminal::setUpColours() {
    colourMode = terminal::ColourMode::Mono;
    if (!has_colors()) return;
    start_color();
    colourMode = terminal::chooseColourMode(true, COLORS, COLOR_PAIRS);
    if (colourMode == terminal::ColourMode::Eight) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int pair = terminal::firstPair(colourMode); pair <= terminal::lastPair(colourMode); ++pair) {
        auto colours = terminal::coloursOfPair(pair, colourMode);
        init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                  static_cast<short>(colours.background));
    }
}

void TerminalConsole::Terminal::setCell(cchar_t& out, const Cell& cell) const {
    terminal::CellLook look = terminal::lookOf(cell.attr, colourMode);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    const bool ascii = charset == terminal::OutputCharset::Ascii;
    wchar_t text[2] = {ascii ? static_cast<wchar_t>(terminal::asciiGlyph(cell.ch))
                             : static_cast<wchar_t>(cp852::toUnicode(cell.ch)),
                       L'\0'};
    setcchar(&out, text, attrs, static_cast<short>(look.pair), nullptr);
}

void TerminalConsole::Terminal::paintRow(int row) {
    const int y = row - 1;
    // The bottom-right cell of the terminal cannot be written without the
    // cursor running off the screen: write the last cell in the place of the
    // one before it and insert that one in front.
    const bool lastRowOfTerminal = row == ScreenModel::Rows && LINES == ScreenModel::Rows && COLS == ScreenModel::Columns;
    const int plainColumns = lastRowOfTerminal ? ScreenModel::Columns - 2 : ScreenModel::Columns;
    cchar_t cc;
    for (int column = 1; column <= plainColumns; ++column) {
        setCell(cc, model.cell(column, row));
        mvadd_wch(y, column - 1, &cc);
    }
    if (lastRowOfTerminal) {
        setCell(cc, model.cell(ScreenModel::Columns, row));
        mvadd_wch(y, ScreenModel::Columns - 2, &cc);
        setCell(cc, model.cell(ScreenModel::Columns - 1, row));
        mvins_wch(y, ScreenModel::Columns - 2, &cc);
    }
}

// Only the rows changed since the last paint are drawn, and one refresh
// sends curses' difference to the terminal in one burst.
void TerminalConsole::Terminal::paint() {
    if (!active) return;
    std::uint32_t rows = model.takeDirtyRows();
    if (repaintAll) {
        rows = AllRows;
        repaintAll = false;
    }
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        if (rows & (1u << (row - 1))) paintRow(row);
    }
    move(model.cursorRow() - 1, model.cursorColumn() - 1);
    refresh();
}

bool TerminalConsole::Terminal::readUnit(InputUnit& unit, int timeoutMs) {
    if (!unread.empty()) {
        unit = unread.front();
        unread.pop_front();
        return true;
    }
    const bool waiting = timeoutMs >= 0;
    if (waiting) timeout(timeoutMs);
    bool got = false;
    for (int failures = 0; failures < MaxFailedReads && !got; ++failures) {
        endOnDeferredSignal();
        if (charset == terminal::OutputCharset::Ascii) {
            // Bytes as typed: the locale is not UTF-8, so get_wch would
            // refuse every byte above 0x7F.
            const int value = getch();
            got = value != ERR;
            unit = {value >= KEY_MIN, static_cast<std::uint32_t>(value)};
        } else {
            wint_t value = 0;
            const int status = get_wch(&value);
            got = status != ERR;
            unit = {status == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
        }
        // ERR: interrupted by a signal (a resize, say), or the wait is over.
        if (!got) endOnDeferredSignal();
        if (waiting) break;
    }
    if (waiting) timeout(-1);
    return got;
}

backend::DecodedKey TerminalConsole::Terminal::decode(const InputUnit& unit) const {
    if (charset == terminal::OutputCharset::Ascii) return terminal::decodeNarrowKey(static_cast<int>(unit.value));
    return terminal::decodeKey(unit.keyCode, unit.value);
}

// Curses hands back an Esc on its own when what followed it is no key it
// knows; the rest of such a sequence is read here, each character within
// the escape delay, and dropped whole. A lone Esc has already waited that
// delay inside curses, so nothing is waited for before its next character.
backend::DecodedKey TerminalConsole::Terminal::readEscape() {
    terminal::EscapeSequence sequence;
    for (int wait = 0;; wait = get_escdelay()) {
        InputUnit next;
        if (!readUnit(next, wait)) return sequence.cut();
        if (next.keyCode) {
            if (sequence.addKey() == terminal::EscapeSequence::Step::Complete) return sequence.key();
            unread.push_front(next);
            return sequence.cut();
        }
        switch (sequence.add(next.value)) {
            case terminal::EscapeSequence::Step::More: break;
            case terminal::EscapeSequence::Step::Complete: return sequence.key();
            case terminal::EscapeSequence::Step::NotPart:
                unread.push_front(next);
                return sequence.cut();
        }
    }
}

bool TerminalConsole::Terminal::readCursesKey(backend::DecodedKey& decoded) {
    InputUnit unit;
    if (!readUnit(unit, -1)) return false;
    decoded = !unit.keyCode && unit.value == key::Esc ? readEscape() : decode(unit);
    return true;
}

bool TerminalConsole::Terminal::readCursesKeyBefore(backend::DecodedKey& decoded,
                                                   backend::WaitDeadline::Clock::time_point deadline) {
    using namespace std::chrono;
    InputUnit unit;
    for (;;) {
        // What curses holds already (a key pushed back, a resize it saw)
        // comes first, without waiting.
        if (readUnit(unit, 0)) break;
        const auto left = ceil<milliseconds>(deadline - backend::WaitDeadline::Clock::now()).count();
        if (left <= 0) return false;
        // The wait itself is on the descriptor: curses' own timed read
        // cannot tell the end of the time from a terminal gone. A select of
        // the one descriptor, as curses never waits: a look from outside
        // (the end-to-end tests) tells this wait for a key from curses'
        // polls within a key's sequence.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(inputFd, &readable);
        timeval wait{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
        const int ready = ::select(inputFd + 1, &readable, nullptr, nullptr, &wait);
        if (ready == 0) return false;
        if (ready < 0) {
            if (errno == EINTR) continue;  // a signal (a resize): curses sees it at the next read
            terminalLost();
        }
        // Something to read, or the terminal hung up: the blocking read
        // takes the key, or finds the terminal gone.
        if (!readUnit(unit, -1)) terminalLost();
        break;
    }
    decoded = !unit.keyCode && unit.value == key::Esc ? readEscape() : decode(unit);
    return true;
}

void TerminalConsole::Terminal::handle(backend::DecodedKey::Action action) {
    using Action = backend::DecodedKey::Action;
    switch (action) {
        case Action::Interrupt: endInterrupted(InterruptExitCode);
        case Action::Suspend: suspend(); break;
        case Action::Resize:
            if (!backend::terminalFits(COLS, LINES)) waitUntilLargeEnough();
            repaintAll = true;
            clearok(curscr, TRUE);
            break;
        case Action::Keys:
        case Action::Ignore: break;
    }
}

// Keys typed meanwhile are dropped: the user sees the notice, not the screen
// they would act on.
void TerminalConsole::Terminal::waitUntilLargeEnough() {
    while (!backend::terminalFits(COLS, LINES)) {
        showSizeNotice();
        backend::DecodedKey decoded;
        if (!readCursesKey(decoded)) terminalLost();
        // A resize is seen by the loop itself; Ctrl-C and Ctrl-Z still work.
        if (decoded.action == backend::DecodedKey::Action::Interrupt ||
            decoded.action == backend::DecodedKey::Action::Suspend) {
            handle(decoded.action);
        }
    }
    erase();
    repaintAll = true;
    clearok(curscr, TRUE);
}

void TerminalConsole::Terminal::showSizeNotice() {
    terminal::CellLook look = terminal::lookOf(0x07, colourMode);
    erase();
    attr_t attrs = A_NORMAL;
    if (look.reverse) attrs |= A_REVERSE;
    attr_set(attrs, static_cast<short>(look.pair), nullptr);
    int y = 0;
    // The notice is UTF-8: as characters where the terminal decodes UTF-8,
    // in ASCII (accents dropped) where it does not.
    for (const std::string& line : backend::sizeNoticeLines(COLS, LINES)) {
        if (y >= LINES) break;
        if (charset == terminal::OutputCharset::Ascii) {
            mvaddnstr(y++, 0, terminal::asciiText(line).c_str(), COLS);
        } else {
            const std::u32string characters = backend::noticeCharacters(line);
            const std::wstring wide(characters.begin(), characters.end());
            mvaddnwstr(y++, 0, wide.c_str(), COLS);
        }
    }
    attr_set(A_NORMAL, 0, nullptr);
    move(0, 0);
    refresh();
}

void TerminalConsole::Terminal::suspend() {
    leaveCurses();
    struct sigaction stop {}, previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    std::raise(SIGTSTP);  // stops here until SIGCONT
    sigaction(SIGTSTP, &previous, nullptr);
    // Back in curses mode; the terminal may have been used and resized meanwhile.
    active = true;
    refresh();
    clearok(curscr, TRUE);
    repaintAll = true;
    if (!backend::terminalFits(COLS, LINES)) waitUntilLargeEnough();
    paint();
}

void TerminalConsole::Terminal::speakerOff() {
    if (speakerFd >= 0 && toneSounding) ::ioctl(speakerFd, KIOCSOUND, 0);
    toneSounding = false;
}

void TerminalConsole::Terminal::leaveCurses() {
    if (!active) return;
    speakerOff();
    attr_set(A_NORMAL, 0, nullptr);
    curs_set(1);
    refresh();
    endwin();
    active = false;
}

// The terminal first: what the handler says on standard error then stays
// on the shell's screen.
void TerminalConsole::Terminal::endInterrupted(int exitCode) {
    leaveCurses();
    runInterruptionHandler(exitCode);
    std::exit(exitCode);
}

void TerminalConsole::Terminal::endOnDeferredSignal() {
    if (const int signal = terminal::deferredExitSignal()) endInterrupted(128 + signal);
}

void TerminalConsole::Terminal::terminalLost() {
    endOnDeferredSignal();
    endInterrupted(128 + SIGHUP);
}

TerminalConsole::TerminalConsole(std::string_view program)
    : terminal_(std::make_unique<Terminal>(mutableModel())) {
    terminal_->start(std::string(program));
    guardExits();
}

TerminalConsole::~TerminalConsole() {
    restore();
    if (terminal_->screen != nullptr) delscreen(terminal_->screen);
}

void TerminalConsole::giveBack() {
    if (!terminal_->active) return;
    terminal_->leaveCurses();
    terminal::disarmExitSignals();
}

TerminalConsole::Input TerminalConsole::nextInput() {
    backend::DecodedKey decoded;
    if (!terminal_->readCursesKey(decoded)) terminal_->terminalLost();
    return {decoded};
}

std::optional<TerminalConsole::Input> TerminalConsole::nextInputBefore(backend::WaitDeadline::Clock::time_point deadline) {
    backend::DecodedKey decoded;
    if (!terminal_->readCursesKeyBefore(decoded, deadline)) return std::nullopt;
    return Input{decoded};
}

void TerminalConsole::handle(backend::DecodedKey::Action action) { terminal_->handle(action); }

void TerminalConsole::present() { terminal_->paint(); }

void TerminalConsole::sleepUntil(backend::WaitDeadline::Clock::time_point deadline) {
    auto sinceEpoch = deadline.time_since_epoch();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec until{};
    until.tv_sec = static_cast<time_t>(seconds.count());
    until.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    // steady_clock is CLOCK_MONOTONIC; signals (a resize) only interrupt the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// The terminal bell has no pitch; a Linux virtual console also sounds the
// PC speaker at the tone's frequency. The waits between toneOn and toneOff
// keep the signal's timing either way.
void TerminalConsole::toneOn(int hertz) {
    if (!terminal_->active) return;
    beep();
    if (terminal_->speakerFd >= 0 && hertz > 0) {
        ::ioctl(terminal_->speakerFd, KIOCSOUND, PitTimerHz / hertz);
        terminal_->toneSounding = true;
    }
}

void TerminalConsole::toneOff() { terminal_->speakerOff(); }

}  // namespace zk
