#pragma once
// The text of a failed file operation, as the tools say it on standard
// error.

#include <string>
#include <string_view>

namespace zk::files {

// The message (in the user's language, from tr()) with {0} filled in by the
// path made printable, then ": " and the text of errno: "cannot open {0}"
// gives "cannot open data/15korvex.dat: No such file or directory".
std::string fileError(std::string_view message, const std::string& path);

// A message already filled in, then ": " and the text of errno.
std::string withSystemReason(const std::string& message);

// "what path: " and the text of errno, the path made printable. The words
// stand before the path in every language; fileError lets a translation put
// the path where its language wants it.
std::string systemError(const std::string& what, const std::string& path);

}  // namespace zk::files
