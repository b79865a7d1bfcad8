#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "support/data_files.h"
#include "support/program_run.h"
#include "support/test_time.h"

extern char** environ;

namespace zk::test {

namespace {

// Starts the program (a cross build's through its emulator) with standard
// input empty and standard output and standard error going to the files.
pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
                   const std::string& errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argStrings = commandLine(program, args);
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argStrings.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The program's wait status once it has ended; a program still running at
// the deadline is killed (and reaped) and the run throws, which fails the
// test that started it and no other.
int waitWithDeadline(pid_t pid, const std::string& program) {
    const auto deadline = std::chrono::steady_clock::now() + programDeadline();
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) throw std::runtime_error("lost " + program);
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            throw std::runtime_error(program + " did not end within " + secondsText(programDeadline()) +
                                     " and was killed");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

// The run with standard output going to outPath, which is not read back;
// standard error is captured.
ProgramRun runWith(const std::string& program, const std::vector<std::string>& args, const std::string& outPath) {
    TempDir scratch;
    const std::string errPath = scratch.path() + "err";
    const pid_t pid = spawnProgram(program, args, outPath, errPath);
    const int status = waitWithDeadline(pid, program);

    ProgramRun run;
    run.exitCode = exitCodeOf(status);
    run.err = fileContents(errPath);
    return run;
}

}  // namespace

ProgramRun runProgramCapturing(const std::string& program, const std::vector<std::string>& args) {
    TempDir scratch;
    const std::string outPath = scratch.path() + "out";
    ProgramRun run = runWith(program, args, outPath);
    run.out = fileContents(outPath);
    return run;
}

ProgramRun runProgramWritingTo(const std::string& program, const std::vector<std::string>& args,
                               const std::string& outputPath) {
    return runWith(program, args, outputPath);
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args)
    : pid_(spawnProgram(program, args, scratch_.path() + "out", scratch_.path() + "err")) {}

RunningProgram::~RunningProgram() {
    if (exitCode_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
}

void RunningProgram::signal(int number) {
    if (!exitCode_) ::kill(pid_, number);
}

std::optional<int> RunningProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exitCode_) {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) {
            exitCode_ = exitCodeOf(status);
            if (WIFSIGNALED(status)) endingSignal_ = WTERMSIG(status);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return exitCode_;
}

std::string RunningProgram::err() const { return fileContents(scratch_.path() + "err"); }

}  // namespace zk::test
