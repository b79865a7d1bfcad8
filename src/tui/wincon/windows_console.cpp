#include "tui/wincon/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "text/messages.h"
#include "tui/backend/size_notice.h"
#include "tui/interruption.h"
#include "tui/wincon/console_cells.h"
#include "tui/wincon/control_events.h"
#include "tui/wincon/key_translation.h"
#include "tui/wincon/sleep_timer.h"

namespace zk {

namespace {

namespace vk = wincon::vk;
namespace state = wincon::state;
static_assert(vk::Back == VK_BACK && vk::Tab == VK_TAB && vk::Return == VK_RETURN && vk::Shift == VK_SHIFT &&
              vk::Control == VK_CONTROL && vk::Menu == VK_MENU && vk::Escape == VK_ESCAPE);
static_assert(vk::Prior == VK_PRIOR && vk::Next == VK_NEXT && vk::End == VK_END && vk::Home == VK_HOME &&
              vk::Left == VK_LEFT && vk::Up == VK_UP && vk::Right == VK_RIGHT && vk::Down == VK_DOWN &&
              vk::Insert == VK_INSERT && vk::Delete == VK_DELETE && vk::F1 == VK_F1 && vk::F10 == VK_F10);
static_assert(state::RightAlt == RIGHT_ALT_PRESSED && state::LeftAlt == LEFT_ALT_PRESSED &&
              state::RightCtrl == RIGHT_CTRL_PRESSED && state::LeftCtrl == LEFT_CTRL_PRESSED &&
              state::Shift == SHIFT_PRESSED && state::Enhanced == ENHANCED_KEY);
static_assert(wincon::event::CtrlC == CTRL_C_EVENT && wincon::event::CtrlBreak == CTRL_BREAK_EVENT &&
              wincon::event::Close == CTRL_CLOSE_EVENT && wincon::event::Logoff == CTRL_LOGOFF_EVENT &&
              wincon::event::Shutdown == CTRL_SHUTDOWN_EVENT);

constexpr std::uint32_t AllRows = (1u << ScreenModel::Rows) - 1;
constexpr int MaxFailedReads = 1000;
constexpr WORD PlainAttribute = 0x07;  // light grey on black, the console's own default

// What the console had before the program took it. The control handler runs
// on a thread of its own: it and the program's output take turns by the lock.
struct Takeover {
    HANDLE input = nullptr;
    HANDLE shellScreen = nullptr;  // the screen buffer active before the program
    DWORD shellInputMode = 0;
    bool active = false;  // the program's screen buffer is the active one

    void giveBack() {
        if (!active) return;
        SetConsoleActiveScreenBuffer(shellScreen);
        SetConsoleMode(input, shellInputMode);
        active = false;
    }
};

std::mutex consoleLock;
Takeover takeover;  // guarded by consoleLock

BOOL WINAPI onControlEvent(DWORD controlEvent) {
    const int exitCode = wincon::exitCodeOfControlEvent(controlEvent);
    std::lock_guard<std::mutex> lock(consoleLock);
    backend::BackendConsole::dropExitGuard();  // nothing left for the exit handlers to give back
    takeover.giveBack();
    // Then the program keeps what it holds (its handler guards what it
    // shares with the program's own thread, which waits here for the lock
    // if it paints), and what it says stays on the shell's screen.
    runInterruptionHandler(exitCode);
    ExitProcess(static_cast<UINT>(exitCode));
}

void giveBackConsole() {
    std::lock_guard<std::mutex> lock(consoleLock);
    takeover.giveBack();
    SetConsoleCtrlHandler(onControlEvent, FALSE);
}

// The message begins with the program's name.
[[noreturn]] void cannotUseTheConsole(const std::string& program, const char* why) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), fillIn(tr("cannot use the console ({0})"), {why}).c_str());
    std::exit(EXIT_FAILURE);
}

wincon::KeyEventFields fieldsOf(const KEY_EVENT_RECORD& key) {
    return {key.bKeyDown != FALSE, key.wRepeatCount,           key.wVirtualKeyCode, key.wVirtualScanCode,
            static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
}

bool isInterrupt(const INPUT_RECORD& record) {
    return record.EventType == KEY_EVENT &&
           wincon::translateKey(fieldsOf(record.Event.KeyEvent)).action == backend::DecodedKey::Action::Interrupt;
}

}  // namespace

struct WindowsConsole::Session {
    explicit Session(ScreenModel& screenModel) : model(screenModel) {}

    ScreenModel& model;
    HANDLE input = nullptr;
    HANDLE shellScreen = INVALID_HANDLE_VALUE;  // the screen buffer active before the program
    HANDLE screen = INVALID_HANDLE_VALUE;       // the program's screen buffer
    int columns = 0;                       // the window's size and its corner in the buffer
    int rows = 0;
    SHORT left = 0;
    SHORT top = 0;
    wincon::SleepTimer timer;
    bool repaintAll = true;
    int toneHertz = 0;
    bool toneSounded = false;

    // program: the name every message begins with.
    void start(const std::string& program);
    void measureWindow();
    void paint();
    void clearBufferLocked();
    // Reads one input event; false when the console delivers none.
    bool readEvent(INPUT_RECORD& record);
    // Waits until an input event is there, at most until the deadline;
    // false when none came by then.
    bool eventBefore(backend::WaitDeadline::Clock::time_point deadline);
    void resized();
    void waitUntilLargeEnough();
    void showSizeNotice();
    void sound(backend::WaitDeadline::Clock::time_point until);
    [[noreturn]] void interrupt();
    [[noreturn]] void consoleLost();
};

void WindowsConsole::Session::start(const std::string& program) {
    input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inputMode = 0, outputMode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &inputMode) ||
        output == nullptr || output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &outputMode)) {
        cannotUseTheConsole(program, tr("standard input and output are not a console window"));
    }
    // The shell's screen buffer itself, to make it active again at the end: a
    // standard output handle may stand for whichever buffer is active (wine).
    shellScreen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (shellScreen == INVALID_HANDLE_VALUE) cannotUseTheConsole(program, tr("its screen buffer cannot be opened"));
    screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen == INVALID_HANDLE_VALUE) cannotUseTheConsole(program, tr("no screen buffer of its own"));
    // Keys as they are pressed: no line editing, no echo, Ctrl-C as a key;
    // size changes as events. Quick Edit (selecting with the mouse) is left
    // as the user set it.
    if (!SetConsoleMode(input, ENABLE_WINDOW_INPUT)) {
        CloseHandle(screen);
        cannotUseTheConsole(program, tr("the keyboard cannot be read key by key"));
    }
    {
        std::lock_guard<std::mutex> lock(consoleLock);
        takeover = Takeover{input, shellScreen, inputMode, false};
        if (!SetConsoleActiveScreenBuffer(screen)) {
            SetConsoleMode(input, inputMode);
            CloseHandle(screen);
            cannotUseTheConsole(program, tr("its screen buffer cannot be shown"));
        }
        takeover.active = true;
    }
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    measureWindow();
    {
        std::lock_guard<std::mutex> lock(consoleLock);
        clearBufferLocked();
    }
    if (!backend::terminalFits(columns, rows)) waitUntilLargeEnough();
}

// A buffer larger than the window would scroll: the program's buffer is kept
// at the window's size, and the screen drawn at the window's corner.
void WindowsConsole::Session::measureWindow() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return;
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if ((info.dwSize.X != width || info.dwSize.Y != height) &&
        SetConsoleScreenBufferSize(screen, COORD{width, height})) {
        GetConsoleScreenBufferInfo(screen, &info);
    }
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    left = info.srWindow.Left;
    top = info.srWindow.Top;
}

void WindowsConsole::Session::clearBufferLocked() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen, L' ', cells, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(screen, PlainAttribute, cells, COORD{0, 0}, &written);
}

// Only the rows changed since the last paint are written, each run of
// consecutive rows in one call.
void WindowsConsole::Session::paint() {
    std::lock_guard<std::mutex> lock(consoleLock);
    if (!takeover.active) return;
    std::uint32_t dirty = model.takeDirtyRows();
    if (repaintAll) {
        dirty = AllRows;
        repaintAll = false;
    }
    std::array<CHAR_INFO, ScreenModel::Columns * ScreenModel::Rows> cells{};
    for (const wincon::RowRun& run : wincon::rowRuns(dirty)) {
        std::size_t i = 0;
        for (int row = run.first; row <= run.last; ++row) {
            for (int column = 1; column <= ScreenModel::Columns; ++column, ++i) {
                const wincon::ConsoleCell cell = wincon::consoleCell(model.cell(column, row));
                cells[i].Char.UnicodeChar = static_cast<WCHAR>(cell.character);
                cells[i].Attributes = cell.attributes;
            }
        }
        SMALL_RECT region{left, static_cast<SHORT>(top + run.first - 1),
                          static_cast<SHORT>(left + ScreenModel::Columns - 1), static_cast<SHORT>(top + run.last - 1)};
        WriteConsoleOutputW(screen, cells.data(), COORD{ScreenModel::Columns, static_cast<SHORT>(run.last - run.first + 1)},
                            COORD{0, 0}, &region);
    }
    SetConsoleCursorPosition(screen, COORD{static_cast<SHORT>(left + model.cursorColumn() - 1),
                                           static_cast<SHORT>(top + model.cursorRow() - 1)});
}

bool WindowsConsole::Session::readEvent(INPUT_RECORD& record) {
    for (int failures = 0; failures < MaxFailedReads; ++failures) {
        DWORD read = 0;
        if (ReadConsoleInputW(input, &record, 1, &read) && read == 1) return true;
    }
    return false;
}

bool WindowsConsole::Session::eventBefore(backend::WaitDeadline::Clock::time_point deadline) {
    using namespace std::chrono;
    for (;;) {
        const auto left = ceil<milliseconds>(deadline - backend::WaitDeadline::Clock::now()).count();
        // The input handle is signalled while an event waits in it (key
        // releases and focus changes too, which the read passes over). A
        // handle that cannot be waited on (WAIT_FAILED) goes on to the read,
        // which finds out whether the console is still there.
        if (WaitForSingleObject(input, static_cast<DWORD>(std::max<long long>(0, left))) != WAIT_TIMEOUT) return true;
        // A wait's time-out is counted in ticks of the system clock and may
        // end up to a tick before the deadline: the rest is waited for.
        if (left <= 0 || backend::WaitDeadline::Clock::now() >= deadline) return false;
    }
}

void WindowsConsole::Session::resized() {
    measureWindow();
    if (!backend::terminalFits(columns, rows)) {
        waitUntilLargeEnough();
        return;
    }
    std::lock_guard<std::mutex> lock(consoleLock);
    clearBufferLocked();
    repaintAll = true;
}

// Keys typed meanwhile are dropped: the user sees the notice, not the screen
// they would act on.
void WindowsConsole::Session::waitUntilLargeEnough() {
    while (!backend::terminalFits(columns, rows)) {
        showSizeNotice();
        INPUT_RECORD record{};
        if (!readEvent(record)) consoleLost();
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) measureWindow();
        if (isInterrupt(record)) interrupt();
    }
    std::lock_guard<std::mutex> lock(consoleLock);
    clearBufferLocked();
    repaintAll = true;
}

void WindowsConsole::Session::showSizeNotice() {
    std::lock_guard<std::mutex> lock(consoleLock);
    if (!takeover.active) return;
    clearBufferLocked();
    SHORT y = 0;
    for (const std::string& line : backend::sizeNoticeLines(columns, rows)) {
        if (y >= rows) break;
        // UTF-8 to UTF-16: the notice's characters are all of the Basic
        // Multilingual Plane, one UTF-16 unit each.
        const std::u32string characters = backend::noticeCharacters(line);
        std::wstring text;
        for (char32_t c : characters) text += c <= 0xFFFF ? static_cast<wchar_t>(c) : L'?';
        DWORD written = 0;
        WriteConsoleOutputCharacterW(screen, text.c_str(), static_cast<DWORD>(text.size()),
                                     COORD{left, static_cast<SHORT>(top + y)}, &written);
        ++y;
    }
    SetConsoleCursorPosition(screen, COORD{left, top});
}

// Beep blocks for the tone's length: it plays through the wait, which then
// only sleeps what is left of it.
void WindowsConsole::Session::sound(backend::WaitDeadline::Clock::time_point until) {
    toneSounded = true;
    const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(until - backend::WaitDeadline::Clock::now());
    if (length.count() <= 0) return;
    if (Beep(static_cast<DWORD>(toneHertz), static_cast<DWORD>(length.count()))) return;
    std::lock_guard<std::mutex> lock(consoleLock);
    if (!takeover.active) return;
    DWORD written = 0;
    WriteConsoleW(screen, L"\a", 1, &written, nullptr);  // the console bell: no pitch, no length
}

void WindowsConsole::Session::interrupt() {
    giveBackConsole();
    runInterruptionHandler(wincon::InterruptExitCode);
    std::exit(wincon::InterruptExitCode);
}

void WindowsConsole::Session::consoleLost() {
    giveBackConsole();
    runInterruptionHandler(wincon::HangUpExitCode);
    std::exit(wincon::HangUpExitCode);
}

WindowsConsole::WindowsConsole(std::string_view program) : session_(std::make_unique<Session>(mutableModel())) {
    session_->start(std::string(program));
    guardExits();
}

WindowsConsole::~WindowsConsole() {
    restore();
    if (session_->screen != INVALID_HANDLE_VALUE) CloseHandle(session_->screen);
    if (session_->shellScreen != INVALID_HANDLE_VALUE) CloseHandle(session_->shellScreen);
}

void WindowsConsole::giveBack() { giveBackConsole(); }

// A key held down arrives as one event with its repeat count.
WindowsConsole::Input WindowsConsole::nextInput() {
    INPUT_RECORD record{};
    if (!session_->readEvent(record)) session_->consoleLost();
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return {backend::DecodedKey::of(backend::DecodedKey::Action::Resize)};
    if (record.EventType != KEY_EVENT) return {};
    return {wincon::translateKey(fieldsOf(record.Event.KeyEvent)), std::max<int>(1, record.Event.KeyEvent.wRepeatCount)};
}

std::optional<WindowsConsole::Input> WindowsConsole::nextInputBefore(backend::WaitDeadline::Clock::time_point deadline) {
    if (!session_->eventBefore(deadline)) return std::nullopt;
    return nextInput();
}

void WindowsConsole::handle(backend::DecodedKey::Action action) {
    switch (action) {
        case backend::DecodedKey::Action::Interrupt: session_->interrupt();
        case backend::DecodedKey::Action::Resize: session_->resized(); break;
        default: break;  // no job control to suspend to
    }
}

void WindowsConsole::present() { session_->paint(); }

void WindowsConsole::sleepUntil(backend::WaitDeadline::Clock::time_point deadline) {
    if (session_->toneHertz > 0 && !session_->toneSounded) session_->sound(deadline);
    session_->timer.sleepUntil(deadline);
}

void WindowsConsole::toneOn(int hertz) {
    session_->toneHertz = hertz;
    session_->toneSounded = false;
}

void WindowsConsole::toneOff() { session_->toneHertz = 0; }

}  // namespace zk
