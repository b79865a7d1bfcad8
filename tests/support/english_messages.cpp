// Every test program starts with the programs' messages in English, whatever
// the locale of the one who runs the tests: the expectations of the tests
// are the English texts, and the programs a test starts (the tools, the
// viewer in tmux, the Windows programs under wine) inherit this environment.
// A test of another language sets it for its scope (language_environment.h).
//
// LC_MESSAGES=C decides the messages once LC_ALL is unset, and under "C"
// gettext does not look at LANGUAGE; the other categories keep what LC_ALL
// gave them. Compiled into every test program (zk_test_base).

#include <cstdlib>
#include <string>

namespace {

#ifndef _WIN32
struct EnglishMessages {
    EnglishMessages() {
        if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
            const std::string value = all;
            for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY"}) {
                ::setenv(category, value.c_str(), 1);
            }
        }
        ::unsetenv("LC_ALL");
        ::unsetenv("LANGUAGE");
        ::setenv("LC_MESSAGES", "C", 1);
    }
};

const EnglishMessages englishMessages;
#endif

}  // namespace
