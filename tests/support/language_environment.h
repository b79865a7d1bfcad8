#pragma once
// The locale variables of the environment set to one language for a scope
// (LANG given, LANGUAGE, LC_ALL and LC_MESSAGES unset), and put back as they
// were at its end, so that programs started meanwhile speak that language
// and later tests see the environment they started with.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
namespace zk::test {

namespace detail {

// setenv and unsetenv, which Windows names otherwise (an empty value there
// removes the variable).
inline void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void unsetVariable(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

}  // namespace detail

class LanguageEnvironment {
public:
    explicit LanguageEnvironment(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            detail::unsetVariable(name);
        }
        detail::setVariable("LANG", lang);
    }
    ~LanguageEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                detail::setVariable(name.c_str(), value->c_str());
            } else {
                detail::unsetVariable(name.c_str());
            }
        }
    }
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace zk::test
#endif
