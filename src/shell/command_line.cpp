#include "shell/command_line.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "extended/extended.h"
#include "shell/data_directory_argument.h"
#include "shell/exit_codes.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

namespace zk {
namespace {

bool isCommandRow(const ProgramOption& row) { return row.name.empty() || row.name[0] != '-'; }

// An argument that stands for an option, not for an operand: anything that
// begins with "-" but a lone "-" (a name like any other text).
bool looksLikeOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// The option row of a spelling: an option without a value by either of its
// spellings, one with a value by its name.
const ProgramOption* findOption(const ProgramCommandLine& commandLine, std::string_view arg, bool withValue) {
    for (const ProgramOption& row : commandLine.options) {
        if (isCommandRow(row) || row.valueName.empty() == withValue) continue;
        if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
    }
    return nullptr;
}

// A command or an option standing alone, by any of its spellings.
const ProgramOption* findRow(const ProgramCommandLine& commandLine, std::string_view arg) {
    for (const ProgramOption& row : commandLine.options) {
        if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
    }
    return nullptr;
}

class Reader {
public:
    Reader(const ProgramCommandLine& commandLine, const WordCheck& check) : commandLine_(commandLine), check_(check) {}

    // False once the command line is refused.
    bool take(const ProgramOption* option, std::string value) {
        CommandLineWord word{option, std::move(value)};
        if (check_) {
            if (std::string refusal = check_(word); !refusal.empty()) return refuse(std::move(refusal));
        }
        if (option != nullptr && option->meaning == OptionMeaning::Help) reading_.help = true;
        if (option != nullptr && option->meaning == OptionMeaning::Version) reading_.version = true;
        reading_.words.push_back(std::move(word));
        return true;
    }

    bool refuse(std::string reason) {
        reading_.refusal = std::move(reason);
        return false;
    }

    CommandLineReading finish() { return std::move(reading_); }

private:
    const ProgramCommandLine& commandLine_;
    const WordCheck& check_;
    CommandLineReading reading_;
};

void readFirstArgument(const ProgramCommandLine& commandLine, const std::vector<std::string>& args, Reader& reader) {
    if (args.empty()) return;
    const std::string& arg = args[0];
    if (arg == "--") {
        if (args.size() > 1) reader.take(nullptr, args[1]);
        return;
    }
    if (!looksLikeOption(arg)) {
        reader.take(nullptr, arg);
        return;
    }
    // Anything else that begins with "-" is an option the program does not
    // have: refused before anything is touched, rather than looked for as a
    // folder named "--hlep".
    if (const ProgramOption* option = findOption(commandLine, arg, false)) {
        reader.take(option, {});
    } else {
        reader.refuse(fillIn(tr("unknown option: {0}"), {utf8::printable(arg)}));
    }
}

void readAnywhere(const ProgramCommandLine& commandLine, const std::vector<std::string>& args, Reader& reader) {
    // Every option may be given once: a second one is refused rather than
    // taken over the first, since a command line that says two things has
    // no meaning a reader could rely on.
    std::set<std::string> given;
    auto givenTwice = [&](const std::string& name) { return !given.insert(name).second; };
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (optionsEnded || !looksLikeOption(arg)) {
            if (!reader.take(nullptr, arg)) return;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (const ProgramOption* option = findOption(commandLine, arg, false)) {
            if (givenTwice(option->name)) {
                reader.refuse(fillIn(tr("{0} is given more than once"), {option->name}));
                return;
            }
            if (!reader.take(option, {})) return;
            continue;
        }

        // Options with a value: "--name value" or "--name=value".
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const ProgramOption* option = findOption(commandLine, name, true);
        if (option == nullptr) {
            reader.refuse(fillIn(tr("unknown option: {0}"), {utf8::printable(arg)}));
            return;
        }
        if (!value) {
            if (k + 1 >= args.size()) {
                reader.refuse(fillIn(tr("option {0} needs a value"), {name}));
                return;
            }
            // "--output --watch" is a forgotten value, not a file named
            // "--watch": a value that looks like an option is only taken
            // as --name=VALUE.
            if (isOptionWord(commandLine, args[k + 1])) {
                reader.refuse(fillIn(tr("option {0} needs a value, not the option {1}; a value that looks like an option is given as {0}=VALUE"),
                                     {name, utf8::printable(args[k + 1])}));
                return;
            }
            value = args[++k];
        }
        if (givenTwice(name)) {
            reader.refuse(fillIn(tr("{0} is given more than once"), {name}));
            return;
        }
        if (!reader.take(option, std::move(*value))) return;
    }
}

void readCommandFirst(const ProgramCommandLine& commandLine, const std::vector<std::string>& args, Reader& reader) {
    if (args.empty()) {
        reader.refuse(tr("no command given"));
        return;
    }
    const std::string& first = args[0];
    const ProgramOption* row = findRow(commandLine, first);
    if (row == nullptr) {
        reader.refuse(looksLikeOption(first) ? fillIn(tr("unknown option: {0}"), {utf8::printable(first)})
                                             : fillIn(tr("unknown command '{0}'"), {utf8::printable(first)}));
        return;
    }
    if (!isCommandRow(*row) || row->meaning != OptionMeaning::Own) {
        // An option stands alone: a repeated --help is refused, as a
        // repeated option is in every program.
        if (args.size() != 1) {
            reader.refuse(fillIn(tr("{0} takes no further arguments"), {first}));
            return;
        }
        reader.take(row, {});
        return;
    }
    if (!reader.take(row, {})) return;
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (!reader.take(nullptr, args[k])) return;
    }
}

// The characters of UTF-8 text: its bytes but the continuation bytes.
bool isContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return !isContinuationByte(ch); }));
}

// Where the last space of the line stands that has at most width characters
// before it; npos when none has.
std::size_t lastSpaceWithin(std::string_view line, std::size_t width) {
    std::size_t space = std::string_view::npos;
    std::size_t characters = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (isContinuationByte(line[k])) continue;
        if (characters > width) break;
        if (line[k] == ' ') space = k;
        ++characters;
    }
    return space;
}

// The text's lines, each one longer than the width (in characters: the
// Hungarian help has accented letters) broken at its last space that fits.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        while (characterCount(line) > width) {
            std::size_t space = lastSpaceWithin(line, width);
            if (space == std::string_view::npos || space == 0) break;
            lines.emplace_back(line.substr(0, space));
            line.remove_prefix(space + 1);
        }
        lines.emplace_back(line);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

// The option lines of --help: the spellings and the value from column 3,
// the text from one column for every row, two after the longest spelling
// but at most column 27 (a longer spelling stands on a line of its own), no
// line wider than kUsageWidth.
constexpr std::size_t kOptionIndent = 2;
constexpr std::size_t kMostHelpColumn = 26;
constexpr std::size_t kUsageWidth = 78;

std::string optionHead(const ProgramOption& row) {
    std::string head = std::string(kOptionIndent, ' ');
    if (!row.alias.empty()) head += row.alias + ", ";
    head += row.name;
    if (!row.valueName.empty()) head += " " + row.valueName;
    return head;
}

std::string optionLines(const ProgramOption& row, std::size_t helpColumn) {
    const std::string head = optionHead(row);
    std::string text;
    bool first = true;
    for (const std::string& line : wrapped(row.help, kUsageWidth - helpColumn)) {
        std::string start = first ? head : std::string();
        if (characterCount(start) + 2 > helpColumn) {
            text += start + "\n";
            start.clear();
        }
        text += start + std::string(helpColumn - characterCount(start), ' ') + line + "\n";
        first = false;
    }
    return text;
}

}  // namespace

ProgramOption helpOption() {
    return ProgramOption{"--help", "-h", "", tr("show this text and exit"), OptionMeaning::Help};
}

ProgramOption versionOption() {
    return ProgramOption{"--version", "", "", tr("show the version and exit"), OptionMeaning::Version};
}

std::vector<ProgramOption> dataDirectoryOptions() {
    return {helpOption(), versionOption(),
            {"--", "", "", tr("the next argument is DATADIR, also when it begins with -")}};
}

std::vector<std::string> CommandLineReading::operands() const {
    std::vector<std::string> found;
    for (const CommandLineWord& word : words) {
        if (word.option == nullptr) found.push_back(word.value);
    }
    return found;
}

const ProgramOption* CommandLineReading::command() const {
    for (const CommandLineWord& word : words) {
        if (word.option != nullptr && isCommandRow(*word.option)) return word.option;
    }
    return nullptr;
}

CommandLineReading readCommandLine(const ProgramCommandLine& commandLine, const std::vector<std::string>& args,
                                   const WordCheck& check) {
    Reader reader(commandLine, check);
    switch (commandLine.reading) {
        case ArgumentReading::FirstArgument:
            readFirstArgument(commandLine, args, reader);
            break;
        case ArgumentReading::Anywhere:
            readAnywhere(commandLine, args, reader);
            break;
        case ArgumentReading::CommandFirst:
            readCommandFirst(commandLine, args, reader);
            break;
    }
    return reader.finish();
}

bool isOptionWord(const ProgramCommandLine& commandLine, std::string_view arg) {
    if (arg.rfind("--", 0) == 0) return true;
    for (const ProgramOption& row : commandLine.options) {
        if (!row.alias.empty() && arg == row.alias) return true;
    }
    return false;
}

std::string usageText(const ProgramCommandLine& commandLine) {
    std::size_t longest = 0;
    for (const ProgramOption& row : commandLine.options) {
        if (!row.help.empty()) longest = std::max(longest, characterCount(optionHead(row)));
    }
    const std::size_t helpColumn = std::min(kMostHelpColumn, longest + 2);
    std::string text = commandLine.synopsis;
    for (const ProgramOption& row : commandLine.options) {
        if (!row.help.empty()) text += optionLines(row, helpColumn);
    }
    return text + commandLine.closing;
}

std::string_view programVersion() { return ZK_VERSION; }

std::string versionText(std::string_view program, std::string_view version) {
    // The second line tells which arithmetic the points of this build come
    // from.
    return std::string(program) + " " + std::string(version) + "\n" +
           fillIn(tr("points computed with {0}"), {ExtendedImplementation}) + "\n";
}

std::string programMessage(std::string_view program, std::string_view message) {
    return std::string(program) + ": " + std::string(message) + "\n";
}

CommandLineAnswer refusedCommandLine(const ProgramCommandLine& commandLine, std::string_view reason) {
    return CommandLineAnswer{ExitUsage, "", programMessage(commandLine.program, reason) + usageText(commandLine)};
}

std::optional<CommandLineAnswer> answerCommandLine(const ProgramCommandLine& commandLine,
                                                   const CommandLineReading& reading) {
    if (!reading.refusal.empty()) return refusedCommandLine(commandLine, reading.refusal);
    if (reading.help) return CommandLineAnswer{ExitDone, usageText(commandLine), ""};
    if (reading.version) return CommandLineAnswer{ExitDone, versionText(commandLine.program), ""};
    return std::nullopt;
}

std::optional<CommandLineAnswer> answerDataDirectoryCommandLine(const ProgramCommandLine& commandLine,
                                                                const std::vector<std::string>& args) {
    if (auto answer = answerCommandLine(commandLine, readCommandLine(commandLine, args))) return answer;
    const std::string directory = resolveDataDirectory(dataDirectoryArgument(args));
    if (!dataDirectoryFits(directory)) {
        return CommandLineAnswer{ExitUsage, "",
                                 programMessage(commandLine.program, overlongDataDirectoryMessage(directory))};
    }
    return std::nullopt;
}

int writeCommandLineAnswer(std::string_view program, const CommandLineAnswer& answer) {
    if (!writeText(stdout, answer.out)) {
        reportOutputError(program, errno);
        return ExitFailed;
    }
    writeText(stderr, answer.err);
    return answer.exitCode;
}

std::string dataDirectoryArgument(const std::vector<std::string>& args) {
    const std::size_t at = !args.empty() && args[0] == "--" ? 1 : 0;
    return at < args.size() ? args[at] : std::string();
}

}  // namespace zk
