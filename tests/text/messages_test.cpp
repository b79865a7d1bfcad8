// The programs' messages: both catalogues hold every message of the source
// and nothing else, with every placeholder; the placeholders filled in; and
// the lookup in each language.

#include "text/messages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A C string literal's or a PO string's escapes (the two agree).
std::string unescaped(std::string_view quoted) {
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            out += quoted[i];
            continue;
        }
        switch (quoted[++i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += quoted[i]; break;
        }
    }
    return out;
}

// msgid -> msgstr of a PO file, the header left out.
std::map<std::string, std::string> catalogue(const std::string& language) {
    std::istringstream lines(readFile(std::filesystem::path(ZK_SOURCE_DIR) / "po" / (language + ".po")));
    std::map<std::string, std::string> entries;
    std::string line, msgid, msgstr, *field = nullptr;
    auto flush = [&] {
        if (!msgid.empty()) entries[msgid] = msgstr;
        msgid.clear();
        msgstr.clear();
        field = nullptr;
    };
    const std::regex start(R"re(^(msgid|msgstr) "(.*)"$)re"), more(R"re(^"(.*)"$)re");
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, start)) {
            if (m[1] == "msgid") flush();
            field = m[1] == "msgid" ? &msgid : &msgstr;
            *field = unescaped(m[2].str());
        } else if (field != nullptr && std::regex_match(line, m, more)) {
            *field += unescaped(m[1].str());
        }
    }
    flush();
    return entries;
}

// Every tr("...") of the programs' source, its adjacent literals joined.
std::set<std::string> messagesInSource() {
    std::set<std::string> found;
    const std::regex call(R"re(\btr\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(ZK_SOURCE_DIR) / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string text = readFile(entry.path());
            for (std::sregex_iterator c(text.begin(), text.end(), call), end; c != end; ++c) {
                std::string message;
                const std::string literals = (*c)[1].str();
                for (std::sregex_iterator l(literals.begin(), literals.end(), literal); l != end; ++l) {
                    message += unescaped((*l)[1].str());
                }
                found.insert(message);
            }
        }
    }
    return found;
}

std::set<std::string> placeholders(const std::string& message) {
    std::set<std::string> found;
    const std::regex placeholder(R"(\{[0-9]\})");
    for (std::sregex_iterator p(message.begin(), message.end(), placeholder), end; p != end; ++p) {
        found.insert(p->str());
    }
    return found;
}

TEST(Messages, BothCataloguesHoldEveryMessageOfTheSourceAndNoOther) {
    const std::set<std::string> source = messagesInSource();
    ASSERT_FALSE(source.empty());
    for (const std::string language : {"hu", "en"}) {
        const auto entries = catalogue(language);
        std::set<std::string> ids;
        for (const auto& [id, translation] : entries) {
            ids.insert(id);
            EXPECT_FALSE(translation.empty()) << language << " has no translation of: " << id;
            EXPECT_EQ(placeholders(translation), placeholders(id)) << language << ": " << id;
        }
        for (const auto& message : source) EXPECT_TRUE(ids.count(message)) << language << " lacks: " << message;
        for (const auto& id : ids) EXPECT_TRUE(source.count(id)) << language << " has one no program uses: " << id;
    }
}

TEST(Messages, TheEnglishCatalogueIsTheEnglishText) {
    for (const auto& [id, translation] : catalogue("en")) EXPECT_EQ(translation, id);
}

TEST(Messages, PlaceholdersAreFilledInWhereverTheTranslationPutsThem) {
    struct Case {
        const char* message;
        std::string filled;
    };
    const Case cases[] = {
        {"cannot open {0}: {1}", "cannot open a/: no such file"},
        {"{1} ({0})", "no such file (a/)"},
        {"{0}{0}", "a/a/"},
        {"no placeholder", "no placeholder"},
        {"{2} has no argument", " has no argument"},
        {"{x} {", "{x} {"},
        {"{0", "{0"},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::fillIn(c.message, {"a/", "no such file"}), c.filled) << c.message;
}

#ifndef _WIN32
// The environment of one language for the scope.
class Language {
public:
    explicit Language(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
        zk::initMessages();
    }
    ~Language() {
        ::unsetenv("LANG");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        std::setlocale(LC_MESSAGES, "C");
    }

private:
    std::map<std::string, std::string> saved_;
};

bool hungarianLocaleInstalled() {
    const bool installed = std::setlocale(LC_MESSAGES, "hu_HU.UTF-8") != nullptr;
    std::setlocale(LC_MESSAGES, "C");
    return installed;
}

constexpr const char* kLongDirectory = "cannot open the data file {0}: the directory name is longer than {1} bytes";

TEST(Messages, HungarianUnderAHungarianLocale) {
    ASSERT_TRUE(hungarianLocaleInstalled()) << "the hu_HU.UTF-8 locale is missing: sh scripts/ensure-packages.sh makes it";
    const Language hungarian("hu_HU.UTF-8");
    EXPECT_STREQ(zk::tr(kLongDirectory), "nem lehet megnyitni az adatállományt ({0}): a mappa neve hosszabb {1} bájtnál");
}

TEST(Messages, EnglishUnderAnyOtherLocale) {
    for (const char* lang : {"C", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "hu_HU.ISO-8859-2-missing"}) {
        const Language other(lang);
        EXPECT_STREQ(zk::tr(kLongDirectory), kLongDirectory) << lang;
    }
}
#endif

}  // namespace
