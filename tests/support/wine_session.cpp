#include "support/wine_session.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_time.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The pause before the next attempt of a start that failed: a server that
// went away on a loaded machine is given a moment before the next.
void pauseBeforeAttempt(int attempt) { std::this_thread::sleep_for(std::chrono::milliseconds(250 * attempt)); }

// Left in the prefix once wineboot has finished with it.
constexpr const char* kReadyMark = "zk-prefix-ready";

// Runs argv with the prefix's environment, its output appended to `log`;
// its exit status, -1 when it did not end normally.
int runWithPrefix(const WineSetup& setup, const std::vector<std::string>& argv, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::setenv("WINEPREFIX", setup.prefix.c_str(), 1);
        ::setenv("WINEDEBUG", "-all", 1);
        // No offers to install the .NET and HTML runtimes: nothing here needs them.
        ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The wine server installed beside the loader, else the one on the PATH.
std::string wineServerOf(const WineSetup& setup) {
    const fs::path beside = fs::path(setup.wine).parent_path() / "wineserver";
    return fs::exists(beside) ? beside.string() : std::string("wineserver");
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An exclusive lock on a file beside the prefix, held for the object's life.
class PrefixLock {
public:
    explicit PrefixLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) throw std::runtime_error("cannot open the lock " + path);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) throw std::runtime_error("cannot lock " + path);
        }
    }
    ~PrefixLock() { ::close(fd_); }  // closing releases the lock
    PrefixLock(const PrefixLock&) = delete;
    PrefixLock& operator=(const PrefixLock&) = delete;

private:
    int fd_;
};

std::vector<std::string> wineArgv(const WineSetup& setup, const std::string& exe,
                                  const std::vector<std::string>& args) {
    std::vector<std::string> argv = {setup.wine, exe};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

std::string windowsBuildDir() {
    const char* dir = std::getenv("ZK_WINDOWS_BUILD_DIR");
    return dir && *dir ? std::string(dir) : std::string(ZK_SOURCE_DIR) + "/build-windows";
}

void ensureWinePrefix(const WineSetup& setup) {
    const fs::path prefix(setup.prefix);
    if (fs::exists(prefix / kReadyMark)) return;
    fs::create_directories(prefix.parent_path());
    PrefixLock lock(setup.prefix + ".lock");
    if (fs::exists(prefix / kReadyMark)) return;  // made by another process meanwhile
    std::error_code ignored;
    fs::remove_all(prefix, ignored);
    const std::string log = setup.prefix + ".log";
    fs::remove(log, ignored);
    int status = runWithPrefix(setup, {setup.wine, "wineboot", "--init"}, log);
    // The registry reaches the prefix when the wine server ends.
    if (status == 0) status = runWithPrefix(setup, {wineServerOf(setup), "--wait"}, log);
    if (status != 0 || !fs::exists(prefix / "system.reg")) {
        throw std::runtime_error("wineboot failed (" + std::to_string(status) + ") for " + setup.prefix + ":\n" +
                                 fileText(log));
    }
    std::ofstream(prefix / kReadyMark) << "made by wineboot --init\n";
}

std::string windowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

TmuxOptions wineOptions(const WineSetup& setup, TmuxOptions options) {
    options.environment.emplace_back("WINEPREFIX", setup.prefix);
    options.environment.emplace_back("WINEDEBUG", "-all");
    options.shellOutlivesInterrupt = true;
    // The Windows console reads the keys in a process of its own (conhost),
    // not by a read() of the program's: settled by quiet time.
    options.settlesOnInputWait = false;
    return options;
}

std::unique_ptr<TmuxSession> startUnderWine(const WineSetup& setup, const std::string& exe,
                                            const std::vector<std::string>& args, std::string_view firstScreen,
                                            TmuxOptions options, int attempts, TmuxSession::Millis timeout) {
    const std::vector<std::string> argv = wineArgv(setup, exe, args);
    const TmuxOptions withWine = wineOptions(setup, std::move(options));
    std::string lastFailure;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1) pauseBeforeAttempt(attempt - 1);
        std::unique_ptr<TmuxSession> session;
        try {
            session = std::make_unique<TmuxSession>(argv, withWine);
        } catch (const std::runtime_error& e) {
            lastFailure = e.what();
            continue;  // the server did not come up
        }
        const auto end = Clock::now() + scaled(timeout);
        for (;;) {
            if (session->screenText().find(firstScreen) != std::string::npos) {
                if (session->waitStable()) return session;
            }
            if (!session->serverRunning()) {
                lastFailure = "the tmux server ended while wine was starting";
                break;
            }
            if (auto rc = session->exitStatus()) {
                // wine now and then ends its own start-up with exit status 1
                // before the program exists, having shown nothing (see
                // tests/cross/windows_tools_test.cpp): tried again.
                const std::string pane = session->screenText();
                if (*rc == 1 && pane.find_first_not_of(" \n") == std::string::npos) {
                    lastFailure = "wine ended with exit status 1 before " + exe + " ran";
                    break;
                }
                throw std::runtime_error(exe + " ended with " + std::to_string(*rc) + " before showing \"" +
                                         std::string(firstScreen) + "\":\n" + pane);
            }
            if (Clock::now() >= end) {
                throw std::runtime_error(exe + " showed no \"" + std::string(firstScreen) + "\":\n" +
                                         session->screenText());
            }
            std::this_thread::sleep_for(TmuxSession::Millis(10));
        }
    }
    throw std::runtime_error(exe + " did not start in " + std::to_string(attempts) + " attempts: " + lastFailure);
}

std::unique_ptr<TmuxSession> runUnderWine(const WineSetup& setup, const std::string& exe,
                                          const std::vector<std::string>& args, TmuxOptions options, int attempts,
                                          TmuxSession::Millis timeout) {
    const TmuxOptions withWine = wineOptions(setup, std::move(options));
    std::string lastFailure;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1) pauseBeforeAttempt(attempt - 1);
        std::unique_ptr<TmuxSession> session;
        try {
            session = std::make_unique<TmuxSession>(wineArgv(setup, exe, args), withWine);
        } catch (const std::runtime_error& e) {
            lastFailure = e.what();
            continue;
        }
        const auto end = Clock::now() + scaled(timeout);
        while (!session->exitStatus()) {
            if (!session->serverRunning()) break;
            if (Clock::now() >= end) throw std::runtime_error(exe + " did not end:\n" + session->screenText());
            std::this_thread::sleep_for(TmuxSession::Millis(100));
        }
        if (session->exitStatus()) return session;
        lastFailure = "the tmux server ended while wine was running";
    }
    throw std::runtime_error(exe + " did not run in " + std::to_string(attempts) + " attempts: " + lastFailure);
}

void sendKeyToWine(TmuxSession& session, const std::string& keyName) {
    if (keyName == "Home") {
        session.sendBytes("\x1b[H");
    } else if (keyName == "End") {
        session.sendBytes("\x1b[F");
    } else {
        session.sendKeys(keyName);
    }
}

}  // namespace zk::test
