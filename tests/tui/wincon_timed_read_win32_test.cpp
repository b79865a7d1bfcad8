// The Windows console's key read with a time limit (readKeyWithin), on a
// console of its own: each test runs again in a child process of this
// program attached to a pseudo console (under wine a headless conhost), and
// the child puts its input events into its own console's input
// (WriteConsoleInputW) as the keyboard and the window put them there: a key
// typed with its release, an extended key, a key held down (one event with
// its repeat count), a resized window. The child reads them through
// WindowsConsole; the parent checks that it passed (its GoogleTest report is
// shown when it did not).

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_time.h"
#include "text/cp852_text.h"
#include "tui/wincon/windows_console.h"

namespace zk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kChildMark = L"ZK_WINCON_OWN_CONSOLE";

bool inOwnConsole() { return GetEnvironmentVariableW(kChildMark, nullptr, 0) > 0; }

// Windows 10 1809 and later have pseudo consoles; looked up when running, so
// that the program starts on any Windows (and the header's version guard
// does not matter).
using CreatePseudoConsoleFn = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**);
using ClosePseudoConsoleFn = void(WINAPI*)(void*);
#ifdef PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE
const DWORD_PTR kPseudoConsoleAttribute = PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE;
#else
const DWORD_PTR kPseudoConsoleAttribute = ProcThreadAttributeValue(22, FALSE, TRUE, FALSE);
#endif

std::string fileText(const std::wstring& path) {
    std::ifstream in(path.c_str());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Runs the current test alone in a child process of this program on an 80 x
// 25 pseudo console, whose output is read away and dropped. Fails the
// current test when the child does not pass.
void runInOwnConsole() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto createPseudoConsole =
        reinterpret_cast<CreatePseudoConsoleFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreatePseudoConsole")));
    auto closePseudoConsole =
        reinterpret_cast<ClosePseudoConsoleFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "ClosePseudoConsole")));
    if (createPseudoConsole == nullptr || closePseudoConsole == nullptr) GTEST_SKIP() << "no pseudo consoles here";

    HANDLE inputRead = nullptr, inputWrite = nullptr, outputRead = nullptr, outputWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&inputRead, &inputWrite, nullptr, 0));
    ASSERT_TRUE(CreatePipe(&outputRead, &outputWrite, nullptr, 0));
    void* pseudoConsole = nullptr;
    ASSERT_EQ(createPseudoConsole(COORD{80, 25}, inputRead, outputWrite, 0, &pseudoConsole), S_OK);
    // The console holds its own copies.
    CloseHandle(inputRead);
    CloseHandle(outputWrite);
    std::thread drain([outputRead] {
        char bytes[4096];
        DWORD read = 0;
        while (ReadFile(outputRead, bytes, sizeof bytes, &read, nullptr) && read > 0) {
        }
    });

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> attributeBytes(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBytes.data());
    bool started = InitializeProcThreadAttributeList(attributes, 1, 0, &size) &&
                   UpdateProcThreadAttribute(attributes, 0, kPseudoConsoleAttribute, pseudoConsole,
                                             sizeof pseudoConsole, nullptr, nullptr);

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    wchar_t tempFolder[MAX_PATH];
    GetTempPathW(MAX_PATH, tempFolder);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::wstring name = wide(std::string(test->test_suite_name()) + "." + test->name());
    const std::wstring report =
        std::wstring(tempFolder) + L"zk-wincon-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name + L".json";
    DeleteFileW(report.c_str());
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" --gtest_filter=" + name + L" --gtest_output=json:\"" + report + L"\"";

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = attributes;
    PROCESS_INFORMATION child{};
    SetEnvironmentVariableW(kChildMark, L"1");
    started = started && CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                        EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &child);
    SetEnvironmentVariableW(kChildMark, nullptr);
    DeleteProcThreadAttributeList(attributes);

    DWORD exitCode = 1;
    bool ended = false;
    if (started) {
        const auto limit = test::scaled(120s);
        ended = WaitForSingleObject(child.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(child.hProcess, 1);
        GetExitCodeProcess(child.hProcess, &exitCode);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    closePseudoConsole(pseudoConsole);
    CloseHandle(inputWrite);
    drain.join();
    CloseHandle(outputRead);

    ASSERT_TRUE(started) << "the child process did not start (" << GetLastError() << ")";
    EXPECT_TRUE(ended) << "the child process did not end";
    EXPECT_EQ(exitCode, 0u) << "the child's report:\n" << fileText(report);
    DeleteFileW(report.c_str());
}

INPUT_RECORD keyEvent(bool down, WORD virtualKey, WORD scan, wchar_t character, WORD repeat = 1, DWORD state = 0) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = repeat;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.wVirtualScanCode = scan;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    record.Event.KeyEvent.dwControlKeyState = state;
    return record;
}

// A letter typed: its press and its release.
std::vector<INPUT_RECORD> typed(char letter, WORD scan) {
    const WORD virtualKey = static_cast<WORD>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    return {keyEvent(true, virtualKey, scan, static_cast<wchar_t>(letter)),
            keyEvent(false, virtualKey, scan, static_cast<wchar_t>(letter))};
}

INPUT_RECORD resizeEvent(SHORT columns, SHORT rows) {
    INPUT_RECORD record{};
    record.EventType = WINDOW_BUFFER_SIZE_EVENT;
    record.Event.WindowBufferSizeEvent.dwSize = COORD{columns, rows};
    return record;
}

std::chrono::milliseconds since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// A wait long enough that only a read that misses its events reaches it.
constexpr int kLongWaitMs = 60000;

class WinconTimedRead : public ::testing::Test {
protected:
    void SetUp() override {
        if (!inOwnConsole()) {
            runInOwnConsole();
            return;
        }
        input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        output_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(input_, INVALID_HANDLE_VALUE);
        ASSERT_NE(output_, INVALID_HANDLE_VALUE);
        SetStdHandle(STD_INPUT_HANDLE, input_);
        SetStdHandle(STD_OUTPUT_HANDLE, output_);
        // The pseudo console tells its size a moment after the process
        // starts; a console taken before would wait for a larger window.
        const auto end = Clock::now() + test::scaled(10s);
        for (;;) {
            CONSOLE_SCREEN_BUFFER_INFO info{};
            if (GetConsoleScreenBufferInfo(output_, &info) && info.srWindow.Right - info.srWindow.Left + 1 >= 80 &&
                info.srWindow.Bottom - info.srWindow.Top + 1 >= 25) {
                break;
            }
            ASSERT_LT(Clock::now(), end) << "the pseudo console has no 80 x 25 window";
            std::this_thread::sleep_for(10ms);
        }
        console_ = std::make_unique<WindowsConsole>("test_backends");
        // Whatever taking the console queued (a buffer fitted to the window):
        // each test starts from an empty input.
        FlushConsoleInputBuffer(input_);
    }

    void TearDown() override {
        for (std::thread& t : writers_) t.join();
        console_.reset();
        if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
        if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
    }

    // In the child, with the console taken.
    bool child() const { return console_ != nullptr; }

    void put(const std::vector<INPUT_RECORD>& events) {
        DWORD written = 0;
        ASSERT_TRUE(WriteConsoleInputW(input_, events.data(), static_cast<DWORD>(events.size()), &written));
    }

    // Puts the events in after the pause, while the test waits in a read.
    void putLater(std::chrono::milliseconds pause, std::vector<INPUT_RECORD> events) {
        writers_.emplace_back([this, pause, events] {
            std::this_thread::sleep_for(pause);
            DWORD written = 0;
            WriteConsoleInputW(input_, events.data(), static_cast<DWORD>(events.size()), &written);
        });
    }

    // The characters of the active screen buffer (the program's) from the
    // 1-based cell on.
    std::wstring shownAt(int column, int row, int length) {
        HANDLE active = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        std::wstring text(static_cast<std::size_t>(length), L'?');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(active, text.data(), static_cast<DWORD>(length),
                                    COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)}, &read);
        CloseHandle(active);
        text.resize(read);
        return text;
    }

    void scribbleAt(int column, int row, const std::wstring& text) {
        HANDLE active = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD written = 0;
        WriteConsoleOutputCharacterW(active, text.c_str(), static_cast<DWORD>(text.size()),
                                     COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)}, &written);
        CloseHandle(active);
    }

    HANDLE input_ = INVALID_HANDLE_VALUE;
    HANDLE output_ = INVALID_HANDLE_VALUE;
    std::unique_ptr<WindowsConsole> console_;
    std::vector<std::thread> writers_;
};

TEST_F(WinconTimedRead, GivesNothingAfterItsTimeWhenNoKeyComes) {
    if (!child()) return;
    for (int ms : {0, 50, 300}) {
        const auto start = Clock::now();
        EXPECT_EQ(console_->readKeyWithin(ms), std::nullopt) << ms << " ms";
        EXPECT_GE(since(start).count(), ms) << "the read of " << ms << " ms ended before its time";
    }
    // A key released, Shift pressed alone: events, but no key to read.
    put({keyEvent(false, 'A', 30, L'a'), keyEvent(true, VK_SHIFT, 42, 0, 1, SHIFT_PRESSED)});
    const auto start = Clock::now();
    EXPECT_EQ(console_->readKeyWithin(200), std::nullopt);
    EXPECT_GE(since(start).count(), 200) << "an event without a key ended the read";
}

TEST_F(WinconTimedRead, GivesAKeyTypedWithinItsTime) {
    if (!child()) return;
    // Typed before the read: even a read of no time takes it.
    put(typed('b', 48));
    EXPECT_EQ(console_->readKeyWithin(0), std::optional<int>('b'));
    EXPECT_EQ(console_->readKeyWithin(0), std::nullopt) << "the release is no key";

    // Typed while the read waits: the read ends with it, not at its time.
    putLater(100ms, typed('a', 30));
    const auto start = Clock::now();
    EXPECT_EQ(console_->readKeyWithin(kLongWaitMs), std::optional<int>('a'));
    EXPECT_LT(since(start).count(), kLongWaitMs);
    EXPECT_EQ(console_->readKeyWithin(100), std::nullopt);
}

TEST_F(WinconTimedRead, GivesAnExtendedKeyAsZeroThenItsScanCode) {
    if (!child()) return;
    struct ExtendedCase {
        const char* name;
        WORD virtualKey;
        WORD scan;
        DWORD state;
    };
    const ExtendedCase cases[] = {
        {"F2", VK_F2, 60, 0},
        {"F5", VK_F5, 63, 0},
        {"Up", VK_UP, 72, ENHANCED_KEY},
        {"PgDn", VK_NEXT, 81, ENHANCED_KEY},
        {"Del", VK_DELETE, 83, ENHANCED_KEY},
    };
    for (const ExtendedCase& c : cases) {
        putLater(50ms, {keyEvent(true, c.virtualKey, c.scan, 0, 1, c.state),
                        keyEvent(false, c.virtualKey, c.scan, 0, 1, c.state)});
        EXPECT_EQ(console_->readKeyWithin(kLongWaitMs), std::optional<int>(0)) << c.name;
        // The scan code is there at once.
        EXPECT_EQ(console_->readKeyWithin(0), std::optional<int>(c.scan)) << c.name;
        for (std::thread& t : writers_) t.join();
        writers_.clear();
    }
    EXPECT_EQ(console_->readKeyWithin(100), std::nullopt);
}

TEST_F(WinconTimedRead, GivesEveryPressOfAKeyHeldDown) {
    if (!child()) return;
    // One event for three presses of x, then one for two of Down.
    putLater(50ms, {keyEvent(true, 'X', 45, L'x', 3), keyEvent(true, VK_DOWN, 80, 0, 2, ENHANCED_KEY),
                    keyEvent(false, VK_DOWN, 80, 0, 1, ENHANCED_KEY)});
    EXPECT_EQ(console_->readKeyWithin(kLongWaitMs), std::optional<int>('x'));
    // The rest were put in with the first: there at once.
    const std::vector<std::optional<int>> rest = {'x', 'x', 0, 80, 0, 80};
    for (const std::optional<int>& code : rest) EXPECT_EQ(console_->readKeyWithin(0), code);
    EXPECT_EQ(console_->readKeyWithin(100), std::nullopt);
}

TEST_F(WinconTimedRead, RepaintsTheScreenOnAResizeAndWaitsOn) {
    if (!child()) return;
    console_->gotoXY(1, 1);
    console_->write("Zerkam"_cp852);
    EXPECT_EQ(console_->readKeyWithin(0), std::nullopt);  // presents the screen
    ASSERT_EQ(shownAt(1, 1, 6), L"Zerkam");

    // Something else writes on the window; the resize redraws all of it.
    scribbleAt(1, 2, L"scribble");
    putLater(50ms, {resizeEvent(80, 25)});
    putLater(300ms, typed('k', 37));
    EXPECT_EQ(console_->readKeyWithin(kLongWaitMs), std::optional<int>('k')) << "the resize ended the read";
    EXPECT_EQ(shownAt(1, 1, 6), L"Zerkam");
    EXPECT_EQ(shownAt(1, 2, 8), std::wstring(8, L' ')) << "the screen was not drawn again after the resize";

    // A resize alone leaves the read waiting out its time.
    putLater(20ms, {resizeEvent(80, 25)});
    const auto start = Clock::now();
    EXPECT_EQ(console_->readKeyWithin(300), std::nullopt);
    EXPECT_GE(since(start).count(), 300);
}

}  // namespace
}  // namespace zk
