#pragma once
// Whether the user's terminal decodes UTF-8, judged from their locale before
// the console changes anything. Pure, so that every case can be checked
// without changing the test's own locale.

#include <string_view>

namespace zk::terminal {

enum class OutputCharset {
    Utf8,   // the code page 852 glyphs as they are: box drawing, accented letters, PC glyphs
    Ascii,  // one printable ASCII character per cell (ascii_fallback.h)
};

// codeset: nl_langinfo(CODESET) after setlocale(LC_ALL, ""); localeLoaded:
// whether that setlocale succeeded; ctypeName: the locale name the user set
// for the character type (see ctypeLocaleName). UTF-8 when the codeset is
// UTF-8, and also when the locale asked for is a UTF-8 one that is not
// installed (the terminal then decodes UTF-8 all the same), and when no
// locale is set at all; ASCII for every other locale, C and POSIX included.
OutputCharset chooseOutputCharset(std::string_view codeset, bool localeLoaded, std::string_view ctypeName);

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty, as the
// C library chooses the character type's locale; empty when none is.
std::string_view ctypeLocaleName();

}  // namespace zk::terminal
