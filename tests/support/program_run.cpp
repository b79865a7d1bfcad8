#include "support/program_run.h"

#include <fstream>
#include <iterator>

#include "support/test_time.h"

namespace zk::test {

std::string builtProgram(const std::string& name) { return std::string(ZK_BINARY_DIR) + "/" + name + ZK_EXE_SUFFIX; }

const std::vector<std::string>& emulatorWords() {
    // ZK_EMULATOR: the emulator's words as string literals separated by commas.
#ifdef ZK_EMULATOR
    static const std::vector<std::string> words = {ZK_EMULATOR};
#else
    static const std::vector<std::string> words;
#endif
    return words;
}

std::vector<std::string> commandLine(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    if (program.starts_with(std::string(ZK_BINARY_DIR) + "/")) words = emulatorWords();
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

std::chrono::milliseconds programDeadline() { return scaled(std::chrono::seconds(120)); }

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zk::test
