#include <stdexcept>

#include "data/windows_path.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/test_time.h"

namespace zk::test {
namespace {

// One argument as the C run-time's command-line parser gives it back:
// quoted, with backslashes doubled only before a quote.
std::string quotedArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char ch : arg) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

class InheritedHandle {
public:
    InheritedHandle(const std::string& path, DWORD access, DWORD creation) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    }
    ~InheritedHandle() { ::CloseHandle(handle_); }
    InheritedHandle(const InheritedHandle&) = delete;
    InheritedHandle& operator=(const InheritedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

ProgramRun runProgramCapturing(const std::string& program, const std::vector<std::string>& args) {
    TempDir scratch;
    const std::string outPath = scratch.path() + "out";
    const std::string errPath = scratch.path() + "err";
    ProgramRun run;
    {
        InheritedHandle in("NUL", GENERIC_READ, OPEN_EXISTING);
        InheritedHandle out(outPath, GENERIC_WRITE, CREATE_ALWAYS);
        InheritedHandle err(errPath, GENERIC_WRITE, CREATE_ALWAYS);

        std::string commandLine = quotedArgument(program);
        for (const std::string& arg : args) commandLine += " " + quotedArgument(arg);

        // UTF-8 arguments reach the program as the same characters.
        std::wstring wideCommandLine = windowsPath(commandLine);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(windowsPath(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0,
                              nullptr, nullptr, &startup, &process)) {
            throw std::runtime_error("cannot start " + program);
        }
        // A program still running at the deadline is ended, and the test
        // that started it fails.
        if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(programDeadline().count())) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.hProcess, 1);
            ::WaitForSingleObject(process.hProcess, INFINITE);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
            throw std::runtime_error(program + " did not end within " + secondsText(programDeadline()) +
                                     " and was ended");
        }
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code)) run.exitCode = static_cast<int>(code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    run.out = fileContents(outPath);
    run.err = fileContents(errPath);
    return run;
}

}  // namespace zk::test
