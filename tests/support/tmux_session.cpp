#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include "support/test_time.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zk::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kConfig =
    "set -g default-terminal tmux-256color\n"
    "set -g remain-on-exit on\n"
    "set -g status off\n"
    "set -sg escape-time 0\n"
    "set -g history-limit 0\n";  // (no window-size manual: it crashes tmux 3.3a without a client)

constexpr const char* kSession = "zk";

struct ProcessOutput {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, -1 when it did not end normally
};

// Runs argv (looked up on the PATH) without TMUX in its environment: its
// standard output and standard error, each read whole, and its exit status.
ProcessOutput runProcess(const std::vector<std::string>& argv) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::unsetenv("TMUX");
        ::unsetenv("TMUX_PANE");
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProcessOutput result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[8192];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fds[k].fd);
                fds[k].fd = -1;
                --open;
                continue;
            }
            into[k]->append(buffer, static_cast<std::size_t>(n));
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) ::close(fd.fd);
    }
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string shellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string makeSessionDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zk-tmux-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return buffer.data();
}

std::optional<int> readNumberFile(const std::string& path) {
    std::ifstream in(path);
    int value = 0;
    if (in >> value) return value;
    return std::nullopt;
}

// Byte length of the UTF-8 sequence starting with lead.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

struct SgrState {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;

    void apply(const std::vector<int>& params) {
        if (params.empty()) {
            *this = SgrState{};
            return;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            int p = params[i];
            if (p == 0) {
                *this = SgrState{};
            } else if (p == 1) {
                bold = true;
            } else if (p == 22) {
                bold = false;
            } else if (p == 7) {
                reverse = true;
            } else if (p == 27) {
                reverse = false;
            } else if (p >= 30 && p <= 37) {
                foreground = p - 30;
            } else if (p == 39) {
                foreground = -1;
            } else if (p >= 40 && p <= 47) {
                background = p - 40;
            } else if (p == 49) {
                background = -1;
            } else if (p >= 90 && p <= 97) {
                foreground = p - 90 + 8;
            } else if (p >= 100 && p <= 107) {
                background = p - 100 + 8;
            } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
                (p == 38 ? foreground : background) = params[i + 2];
                i += 2;
            } else if ((p == 38 || p == 48) && i + 4 < params.size() && params[i + 1] == 2) {
                i += 4;  // direct colour: not used by the programs under test
            }
        }
    }
};

}  // namespace

int ansiOfPcColour(int pcColour) {
    static constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kPcToAnsi[pcColour & 7] + (pcColour & 8);
}

std::vector<std::vector<TmuxCell>> parseCapture(std::string_view capture, int columns, int rows) {
    std::vector<std::vector<TmuxCell>> grid(static_cast<std::size_t>(rows),
                                            std::vector<TmuxCell>(static_cast<std::size_t>(columns), TmuxCell{" "}));
    SgrState state;
    int row = 0, column = 0;
    std::size_t i = 0;
    while (i < capture.size()) {
        auto c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            ++row;
            column = 0;
            ++i;
            continue;
        }
        if (c == 0x1B) {
            if (i + 1 < capture.size() && capture[i + 1] == '[') {
                std::size_t j = i + 2;
                while (j < capture.size() && !(capture[j] >= 0x40 && capture[j] <= 0x7E)) ++j;
                if (j < capture.size() && capture[j] == 'm') {
                    std::vector<int> params;
                    std::string body(capture.substr(i + 2, j - i - 2));
                    std::stringstream parts(body);
                    std::string part;
                    while (std::getline(parts, part, ';')) params.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
                    if (body.empty()) params.clear();
                    state.apply(params);
                }
                i = j + 1;
            } else {
                i += 2;  // another escape: nothing of the grid
            }
            continue;
        }
        std::size_t length = std::min(utf8Length(c), capture.size() - i);
        if (row < rows && column < columns) {
            auto& cell = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell.text = std::string(capture.substr(i, length));
            cell.foreground = state.foreground;
            cell.background = state.background;
            cell.bold = state.bold;
            cell.reverse = state.reverse;
        }
        ++column;
        i += length;
    }
    return grid;
}

bool TmuxSession::available() {
    try {
        return runProcess({"tmux", "-V"}).status == 0;
    } catch (const std::exception&) {
        return false;
    }
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, TmuxOptions options)
    : columns_(options.columns), rows_(options.rows) {
    if (argv.empty()) throw std::invalid_argument("TmuxSession: no program");
    dir_ = makeSessionDir();
    socket_ = dir_ + "/socket";
    // The destructor does not run for a constructor that throws: the folder
    // and any server started in it go here on every way out.
    try {
        start(argv, options);
    } catch (...) {
        try {
            tmux({"kill-server"});
        } catch (const std::exception&) {
            // no process to end it with: nothing was started either
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        throw;
    }
}

void TmuxSession::start(const std::vector<std::string>& argv, const TmuxOptions& options) {
    {
        std::ofstream config(dir_ + "/tmux.conf");
        config << kConfig;
        if (!config.flush()) throw std::runtime_error("cannot write " + dir_ + "/tmux.conf");
    }
    // The program runs under a shell that records its pid (by exec) and its
    // exit status, written at once and moved into place whole.
    std::ostringstream script;
    script << "unset TMUX TMUX_PANE LC_ALL LC_CTYPE\nexport LANG=C.UTF-8\n";
    if (!options.term.empty()) script << "export TERM=" << shellQuote(options.term) << "\n";
    for (const auto& [name, value] : options.environment) script << "export " << name << "=" << shellQuote(value) << "\n";
    if (options.shellOutlivesInterrupt) script << "trap : INT\n";  // a handler, not inherited by the program
    if (!options.workingDirectory.empty()) script << "cd " << shellQuote(options.workingDirectory) << " || exit 127\n";
    script << "sh -c 'echo $$ > \"$0\"; exec \"$@\"' " << shellQuote(dir_ + "/pid");
    for (const auto& word : argv) script << ' ' << shellQuote(word);
    script << "\nrc=$?\n"
           << "echo $rc > " << shellQuote(dir_ + "/rc.tmp") << " && mv " << shellQuote(dir_ + "/rc.tmp") << ' '
           << shellQuote(dir_ + "/rc") << "\n"
           << options.afterExit << "\n"
           // Keep the pane alive: a dead pane's notice scrolls its screen.
           << "exec sleep 86400\n";
    {
        std::ofstream file(dir_ + "/run.sh");
        file << script.str();
        if (!file.flush()) throw std::runtime_error("cannot write " + dir_ + "/run.sh");
    }
    std::vector<std::string> start = {"new-session", "-d", "-s", kSession, "-x", std::to_string(columns_),
                                      "-y", std::to_string(rows_), "sh", dir_ + "/run.sh"};
    if (!options.outputLog.empty()) {
        // In the same command list: the server reads nothing from the pane
        // before the pipe is in place.
        start.insert(start.end(), {";", "pipe-pane", "-O", "-t", kSession, "cat > " + shellQuote(options.outputLog)});
    }
    // A server that fails to come up (seen on a loaded machine) is tried
    // again after a pause that grows, with whatever it left ended first.
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        int status = -1;
        tmux(start, &status);
        if (status == 0) break;
        tmux({"kill-server"});
        if (attempt == kAttempts) {
            throw std::runtime_error("tmux new-session failed " + std::to_string(kAttempts) + " times; tmux said:\n" +
                                     tmuxErrors_);
        }
        std::this_thread::sleep_for(Millis(100 * attempt));
    }
    started_ = true;
    settlesOnInputWait_ = options.settlesOnInputWait;
}

TmuxSession::~TmuxSession() {
    // What tmux said on its standard error, for the test that failed.
    if (::testing::Test::HasFailure() && !tmuxErrors_.empty()) {
        std::fprintf(stderr, "tmux's own messages in this session:\n%s", tmuxErrors_.c_str());
    }
    if (started_) tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> args, int* status) const {
    std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", dir_ + "/tmux.conf"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOutput run = runProcess(argv);
    if (status) *status = run.status;
    // Kept with the command that drew them; a server asked whether it runs
    // after it ended says so, which is no fault.
    if (!run.err.empty() && args.front() != "has-session" && args.front() != "kill-server") {
        std::string command;
        for (const auto& word : args) command += (command.empty() ? "" : " ") + word.substr(0, 40);
        tmuxErrors_ += "tmux " + command + ": " + run.err;
        if (tmuxErrors_.back() != '\n') tmuxErrors_ += '\n';
    }
    return run.out;
}

std::string TmuxSession::tmuxErrors() const { return tmuxErrors_; }

void TmuxSession::sendKeys(const std::string& keyName) { tmux({"send-keys", "-t", kSession, keyName}); }

void TmuxSession::sendKeys(std::initializer_list<std::string> keyNames) {
    std::vector<std::string> args = {"send-keys", "-t", kSession};
    args.insert(args.end(), keyNames.begin(), keyNames.end());
    tmux(args);
}

void TmuxSession::sendLiteral(std::string_view utf8) {
    tmux({"send-keys", "-t", kSession, "-l", std::string(utf8)});
}

void TmuxSession::sendBytes(std::string_view bytes) {
    std::vector<std::string> args = {"send-keys", "-t", kSession, "-H"};
    for (unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        args.emplace_back(hex);
    }
    tmux(args);
}

bool TmuxSession::serverRunning() const {
    int status = -1;
    tmux({"has-session", "-t", kSession}, &status);
    return status == 0;
}

std::string TmuxSession::capture(bool withEscapes) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", kSession};
    if (withEscapes) args.push_back("-e");
    return tmux(args);
}

bool TmuxSession::waitQuiet(Millis timeout, Millis quiet) {
    auto end = Clock::now() + timeout;
    std::string last = capture(true);
    auto lastChange = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(Millis(10));
        std::string now = capture(true);
        if (now != last) {
            last = std::move(now);
            lastChange = Clock::now();
        } else if (Clock::now() - lastChange >= quiet) {
            return true;
        }
    }
    return false;
}

std::optional<unsigned long long> TmuxSession::readCalls(int pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    unsigned long long value = 0;
    while (io >> name >> value) {
        if (name == "syscr:") return value;
    }
    return std::nullopt;
}

std::optional<int> TmuxSession::keyReader() {
    if (panePid_ == 0) {
        paneTty_ = paneFormat("#{pane_tty}");
        const std::string pid = paneFormat("#{pane_pid}");
        panePid_ = pid.empty() ? -1 : std::atoi(pid.c_str());
    }
    if (panePid_ <= 0 || paneTty_.empty()) return std::nullopt;
    // The pane's shell leads a session of its own: the program is in it,
    // and whatever the shell runs around it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // pid (comm) state ppid pgrp session ...: comm may hold blanks.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state;
        long ppid = 0, pgrp = 0, session = 0;
        if (!(fields >> state >> ppid >> pgrp >> session) || session != panePid_) continue;
        if (state != "S") continue;
        // Blocked in read(0, ...), or in a select of descriptor 0 alone (a
        // key read that also keeps time; curses' own waits inside a key's
        // sequence, which are not settled, are polls): read is system call
        // 0 on x86-64, 63 on aarch64; select and pselect6 are 23 and 270
        // on x86-64, pselect6 72 on aarch64.
        std::ifstream syscallFile(entry.path() / "syscall");
        std::string number, first;
        if (!(syscallFile >> number >> first)) continue;
#if defined(__aarch64__)
        const bool reads = number == "63" && first == "0x0";
        const bool selects = number == "72" && first == "0x1";
#else
        const bool reads = number == "0" && first == "0x0";
        const bool selects = (number == "23" || number == "270") && first == "0x1";
#endif
        if (!reads && !selects) continue;
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "fd" / "0", unreadable).string() != paneTty_) continue;
        return std::atoi(name.c_str());
    }
    return std::nullopt;
}

bool TmuxSession::waitingForKey() {
#ifdef ZK_EMULATOR
    return false;  // the system calls seen are those of the emulator
#else
    if (!settlesOnInputWait_) return false;
    const std::optional<int> reader = keyReader();
    if (!reader) return false;
    const int fd = ::open(paneTty_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int waiting = 0;
    const bool empty = ::ioctl(fd, TIOCINQ, &waiting) == 0 && waiting == 0;
    ::close(fd);
    return empty;
#endif
}

bool TmuxSession::waitStable(Millis timeout, Millis quiet) {
    timeout = scaled(timeout);
    quiet = scaled(quiet);
#ifdef ZK_EMULATOR
    const bool seesReads = false;
#else
    const bool seesReads = settlesOnInputWait_ && ::access("/proc/self/syscall", R_OK) == 0;
#endif
    if (!seesReads) return waitQuiet(timeout, quiet);
    const auto end = Clock::now() + timeout;
    for (;;) {
        // A program that has ended reads no key: the pane settles as the
        // shell after it leaves it, by quiet time.
        if (exitStatus()) {
            const auto left = std::chrono::duration_cast<Millis>(end - Clock::now());
            return waitQuiet(std::max(left, quiet * 2), quiet);
        }
        // Blocked on a key with nothing unread, the same read() before and
        // after two looks at the pane that agree: whatever it wrote before
        // that read is on the pane.
        if (waitingForKey()) {
            const std::optional<int> reader = keyReader();
            const auto readsBefore = reader ? readCalls(*reader) : std::nullopt;
            const std::string first = snapshot();
            std::this_thread::sleep_for(Millis(2));
            const std::string second = snapshot();
            if (reader && readsBefore && first == second && waitingForKey() && keyReader() == reader &&
                readCalls(*reader) == readsBefore) {
                return true;
            }
        }
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(Millis(5));
    }
}

bool TmuxSession::waitFor(std::string_view text, Millis timeout) {
    auto end = Clock::now() + scaled(timeout);
    for (;;) {
        if (screenText().find(text) != std::string::npos) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(Millis(10));
    }
}

bool TmuxSession::waitForChange(const std::string& before, Millis timeout) {
    auto end = Clock::now() + scaled(timeout);
    for (;;) {
        if (screenText() != before) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(Millis(10));
    }
}

bool TmuxSession::waitInputRead(Millis timeout) {
    const std::string tty = paneFormat("#{pane_tty}");
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the pane's terminal " + tty);
    const auto end = Clock::now() + scaled(timeout);
    bool read = false;
    for (;;) {
        int waiting = 0;
        if (::ioctl(fd, TIOCINQ, &waiting) != 0) break;
        if (waiting == 0) {
            read = true;
            break;
        }
        if (Clock::now() >= end) break;
        std::this_thread::sleep_for(Millis(5));
    }
    ::close(fd);
    return read;
}

std::string TmuxSession::snapshot() {
    return paneFormat("#{cursor_x},#{cursor_y},#{cursor_flag}") + "\n" + capture(true);
}

bool TmuxSession::waitSettledAfter(const std::string& before, Millis timeout, Millis quiet) {
    const auto end = Clock::now() + scaled(timeout);
    while (snapshot() == before) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(Millis(10));
    }
    // waitStable scales again: the time left is given unscaled.
    const auto left = std::chrono::duration_cast<Millis>((end - Clock::now()) / timeFactor());
    return waitStable(std::max(left, quiet * 2), quiet);
}

std::vector<std::vector<TmuxCell>> TmuxSession::cells() { return parseCapture(capture(true), columns_, rows_); }

TmuxCell TmuxSession::cell(int column, int row) {
    auto grid = cells();
    return grid.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::vector<std::string> TmuxSession::screen() {
    std::vector<std::string> lines;
    for (const auto& row : parseCapture(capture(false), columns_, rows_)) {
        std::string line;
        for (const auto& cell : row) line += cell.text;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string TmuxSession::screenText() {
    std::string text;
    for (const auto& line : screen()) text += line + "\n";
    return text;
}

std::string TmuxSession::text(int column, int row, int length) {
    auto grid = parseCapture(capture(false), columns_, rows_);
    std::string out;
    for (int c = column; c < column + length && c <= columns_; ++c) {
        out += grid.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(c - 1)).text;
    }
    return out;
}

std::optional<int> TmuxSession::exitStatus() { return readNumberFile(dir_ + "/rc"); }

std::optional<int> TmuxSession::waitExit(Millis timeout) {
    auto end = Clock::now() + scaled(timeout);
    for (;;) {
        if (auto rc = exitStatus()) return rc;
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(Millis(10));
    }
}

std::string TmuxSession::paneFormat(const std::string& format) const {
    std::string value = tmux({"display-message", "-p", "-t", kSession, format});
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
    columns_ = columns;
    rows_ = rows;
}

int TmuxSession::programPid() {
    auto end = Clock::now() + scaled(Millis(5000));
    for (;;) {
        if (auto pid = readNumberFile(dir_ + "/pid")) return *pid;
        if (Clock::now() >= end) throw std::runtime_error("the program did not start");
        std::this_thread::sleep_for(Millis(10));
    }
}

void TmuxSession::sendSignal(int signal) {
    int pid = programPid();
    if (pid > 0 && !exitStatus()) ::kill(pid, signal);  // never a pid reused after the end
}

}  // namespace zk::test
