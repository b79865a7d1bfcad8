#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/data_files.h"
#include "support/program_run.h"

extern char** environ;

namespace zk::test {

namespace {

// The run with standard output going to outPath, which is not read back;
// standard error is captured.
ProgramRun runWith(const std::string& program, const std::vector<std::string>& args, const std::string& outPath) {
    TempDir scratch;
    const std::string errPath = scratch.path() + "err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argStrings;
    argStrings.push_back(program);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + program);

    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace zk::test
