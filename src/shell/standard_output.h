#pragma once
// Writing a program's own text (the usage, the version, a report) so that a
// full disk or a closed pipe is noticed instead of ending as if all was
// said: the bytes are written and flushed, and a failure is told on standard
// error with the system's reason. Every program shares it.
//
// The messages are UTF-8. A Windows console shows bytes in its own code page
// (852, 1250, 437, as the machine is set up), so writeText hands a console
// the text as UTF-16 instead; a file, a pipe, and every stream on other
// systems get the bytes unchanged.

#include <cstdio>
#include <string_view>

namespace zk {

// Standard output and standard error in binary mode, so that every program
// writes its bytes as they are on every system: on Windows the C run-time
// would turn each LF written in text mode into CR LF (and a CSV's CR LF into
// CR CR LF). Nothing to do elsewhere. Called first thing in main().
void useBinaryStandardStreams();

// True when every byte reached the stream and the flush succeeded;
// otherwise errno tells why.
bool writeWhole(std::FILE* stream, std::string_view bytes);

// writeWhole for a person's text (a usage, a version, a message): on a
// Windows console (GetConsoleMode succeeds on the stream's handle) the
// UTF-8 as UTF-16 through WriteConsoleW, anywhere else the bytes as they
// are. True when all of it was written; otherwise errno tells why.
bool writeText(std::FILE* stream, std::string_view utf8);

#ifdef _WIN32
// True when the stream is a Windows console.
bool isConsole(std::FILE* stream);

// The UTF-16 text to the stream's console (isConsole), after what the
// stream holds yet; false when not all of it was written (errno tells why).
// For a text that is not UTF-8 (a report in code page 852).
bool writeConsole(std::FILE* stream, std::u16string_view text);
#endif

// "PROGRAM: cannot write the output: REASON" (in the user's language) and a
// line end on standard error; error is an errno value.
void reportOutputError(std::string_view program, int error);

}  // namespace zk
