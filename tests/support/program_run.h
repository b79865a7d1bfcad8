#pragma once
// Running a built program of the project (zerkam15-report, zerkam15-datafile)
// with an argument list as it stands, no shell in between: standard input
// empty, standard output and standard error captured. A cross build's
// programs are for another CPU: they start through its emulator (CMake's
// CMAKE_CROSSCOMPILING_EMULATOR, qemu-aarch64 for the aarch64 build), which
// does not follow an exec, so every program of the build folder that a test
// starts gets the emulator's words before it.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/data_files.h"

namespace zk::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// A program of the build folder by its name: "zerkam15-report" is
// ZK_BINARY_DIR/zerkam15-report, with ".exe" on Windows.
std::string builtProgram(const std::string& name);

// The words that start a program of the build folder before its path: the
// emulator and its options in a cross build, none otherwise.
const std::vector<std::string>& emulatorWords();

// The command that runs program with args: a program of the build folder
// after the emulator's words, any other (chromium, tmux) as it is.
std::vector<std::string> commandLine(const std::string& program, const std::vector<std::string>& args = {});

// The bytes of a file; empty when it cannot be read.
std::string fileContents(const std::string& path);

// How long a run may take (two minutes, scaled by the factor of
// support/test_time.h): a program still running then is killed and the run
// throws std::runtime_error, failing the test that started it.
std::chrono::milliseconds programDeadline();

ProgramRun runProgramCapturing(const std::string& program, const std::vector<std::string>& args);

#ifndef _WIN32
// The same with standard output going to outputPath as it is (/dev/full for a
// full disk); out stays empty.
ProgramRun runProgramWritingTo(const std::string& program, const std::vector<std::string>& args,
                               const std::string& outputPath);

// A program left running, standard input empty, standard output and standard
// error going to files of its own; killed at the end of the scope if it is
// still running then.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void signal(int number);
    // The exit code once it has ended (-1 when a signal ended it), waiting at
    // most timeout; nothing while it goes on running.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // The signal that ended it; 0 while it runs or when it exited.
    int endingSignal() const { return endingSignal_; }
    // What it has written to standard error so far.
    std::string err() const;
    // Its process id (for a look at /proc/PID).
    int pid() const { return pid_; }

private:
    TempDir scratch_;
    int pid_;
    std::optional<int> exitCode_;
    int endingSignal_ = 0;
};
#endif

}  // namespace zk::test
