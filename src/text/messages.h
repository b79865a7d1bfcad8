#pragma once
// The programs' own messages (usage texts, errors, notices on standard
// error) in the user's language: Hungarian under a Hungarian locale (on
// Windows, the user's display language), English otherwise. The English
// text is the key; po/hu.po and po/en.po are the catalogues. On Linux the
// lookup is gettext's (glibc's libintl, the catalogues compiled by msgfmt);
// on Windows the Hungarian catalogue is compiled into the program.
//
// The screens' texts are not messages: they are Hungarian code page 852
// text and stay as they are.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zk {

// Chooses the language from the environment; call once at start-up, before
// the first message. Only the messages' category of the locale is set: the
// number formats and the character type stay those of the "C" locale.
void initMessages();

// The message in the chosen language (UTF-8), or msgid itself when the
// catalogue has none. msgid must be a string literal, so that the check of
// the catalogues finds it in the source.
const char* tr(const char* msgid);

// The message with {0}, {1} ... replaced by the arguments, in whatever
// order the translation puts them. A brace not followed by a digit and a
// closing brace stays as it is; a number without an argument becomes empty.
std::string fillIn(std::string_view message, std::initializer_list<std::string_view> arguments);

}  // namespace zk
