#pragma once
// A program run in a fresh, isolated tmux server, for end-to-end tests:
// keys in, screen text and cell colours out, the exit status, resizing and
// signals. Each session has its own socket and configuration, and kills only
// its own server.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zk::test {

struct TmuxOptions {
    int columns = 80;
    int rows = 25;
    // TERM inside the pane; empty keeps tmux's own (tmux-256color).
    std::string term;
    // Further environment of the program, as name and value. The pane's
    // locale is C.UTF-8 (LANG, with LC_ALL and LC_CTYPE unset), as on a
    // UTF-8 terminal, whatever the test's own; set LC_ALL here for another.
    std::vector<std::pair<std::string, std::string>> environment;
    // Empty: the test's current directory.
    std::string workingDirectory;
    // Shell commands run in the pane after the program has ended; $rc holds
    // its exit status.
    std::string afterExit;
    // A file that receives every byte written to the pane from the start
    // (tmux pipe-pane); empty for none.
    std::string outputLog;
    // The shell around the program outlives a Ctrl-C that the terminal sends
    // as SIGINT to the whole foreground group (a program that leaves the
    // terminal's ISIG on, as wine's console does), so that the program's own
    // exit status is still recorded. A program killed by that SIGINT then
    // ends with 130 as well; leave it off where that would pass for the
    // program's own exit code.
    bool shellOutlivesInterrupt = false;
    // The pane is settled when it stands unchanged while the program waits
    // for a key: a process of the pane blocked in read() on the pane's
    // terminal (or in a select of it alone: a key read that keeps time),
    // with nothing typed left unread (seen in /proc). Off for a
    // program whose reading cannot be seen so (wine, whose console reads
    // in a process of its own; a build for another CPU under its
    // emulator): there the pane is settled once it has not changed for a
    // quiet time.
    bool settlesOnInputWait = true;
};

// One cell of the pane. Colours are terminal palette numbers (0-7 the
// normal colours in ANSI order, 8-15 the bright ones, up to 255), -1 the
// terminal's default.
struct TmuxCell {
    std::string text;  // UTF-8 of the character, " " for an empty cell
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
};

// The palette number tmux reports for a PC colour 0..15 (black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright ones).
int ansiOfPcColour(int pcColour);

class TmuxSession {
public:
    using Millis = std::chrono::milliseconds;

    // tmux is on the PATH.
    static bool available();

    // Starts argv[0] (a path) with the further arguments. Throws
    // std::runtime_error when the server does not come up after a few tries;
    // nothing of the session is left behind then.
    explicit TmuxSession(const std::vector<std::string>& argv, TmuxOptions options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names: "Enter", "Escape", "Down", "PageDown", "Home", "F1",
    // "IC", "DC", "C-c", "a" ...
    void sendKeys(const std::string& keyName);
    void sendKeys(std::initializer_list<std::string> keyNames);
    // Text as typed (UTF-8).
    void sendLiteral(std::string_view utf8);
    // Bytes exactly as given, as if the terminal had sent them.
    void sendBytes(std::string_view bytes);

    // Every timeout below is scaled by the factor of support/test_time.h
    // (ZK_TEST_TIME_FACTOR).
    //
    // Until the pane is settled (TmuxOptions::settlesOnInputWait): the
    // program waits for a key and the pane stays the same across that
    // look; where that cannot be seen, until the pane stays unchanged for
    // `quiet`. False when it has not settled at the timeout.
    bool waitStable(Millis timeout = Millis(5000), Millis quiet = Millis(150));
    // Until the pane shows the text somewhere (rows joined by newlines).
    bool waitFor(std::string_view text, Millis timeout = Millis(5000));
    // Until the pane differs from `before` (a capture of screenText()).
    bool waitForChange(const std::string& before, Millis timeout = Millis(5000));
    // Until the program in the pane has read every byte sent to it (the
    // input queue of the pane's terminal is empty): for a key that is to
    // change nothing, or one that must be read before what comes next.
    bool waitInputRead(Millis timeout = Millis(5000));
    // What the pane shows, colours and the cursor's place included, to be
    // compared with a later one.
    std::string snapshot();
    // Until the pane differs from `before` (a snapshot()) and then is
    // settled (waitStable): for a key that changes the screen, so that the
    // check after it never sees the screen from before the key.
    bool waitSettledAfter(const std::string& before, Millis timeout = Millis(10000), Millis quiet = Millis(150));

    // The rows of the pane as UTF-8, each exactly `columns` characters.
    std::vector<std::string> screen();
    std::string screenText();  // the rows joined with newlines
    // 1-based row, text of `length` cells from 1-based column.
    std::string text(int column, int row, int length);
    // All cells, [row-1][column-1].
    std::vector<std::vector<TmuxCell>> cells();
    TmuxCell cell(int column, int row);

    // True when the program is blocked reading a key from the pane's
    // terminal and nothing typed is left unread; false when it cannot be
    // seen (see TmuxOptions::settlesOnInputWait).
    bool waitingForKey();

    // What tmux itself wrote on its standard error in this session, each
    // with its command (shown by the destructor when the test has failed).
    std::string tmuxErrors() const;

    // The program's exit status once it has ended.
    std::optional<int> exitStatus();
    std::optional<int> waitExit(Millis timeout = Millis(5000));

    // This session's tmux server still runs.
    bool serverRunning() const;

    // A tmux format of the pane, e.g. "#{cursor_flag}", "#{alternate_on}".
    std::string paneFormat(const std::string& format) const;

    void resize(int columns, int rows);
    // To the program itself (not the shell around it).
    void sendSignal(int signal);
    int programPid();

    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    // Writes the configuration and the pane's script and starts the server,
    // trying again after a short pause when it does not come up.
    void start(const std::vector<std::string>& argv, const TmuxOptions& options);
    // Runs tmux on this session's server; its standard output.
    std::string tmux(std::vector<std::string> args, int* status = nullptr) const;
    std::string capture(bool withEscapes);
    // The count of read() calls of a process (syscr of /proc/PID/io).
    static std::optional<unsigned long long> readCalls(int pid);
    // The process of the pane blocked in read() (or a select of it alone)
    // on the pane's terminal.
    std::optional<int> keyReader();
    bool waitQuiet(Millis timeout, Millis quiet);

    std::string dir_;
    std::string socket_;
    int columns_;
    int rows_;
    bool started_ = false;
    bool settlesOnInputWait_ = true;
    std::string paneTty_;
    int panePid_ = 0;
    mutable std::string tmuxErrors_;
};

// Parses `capture-pane -p -e` output: one stream of SGR changes carried over
// from row to row, trailing default cells dropped.
std::vector<std::vector<TmuxCell>> parseCapture(std::string_view capture, int columns, int rows);

}  // namespace zk::test
