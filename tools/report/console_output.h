#pragma once
// Standard output of zerkam15-report. Bytes go out as they are, except on a
// Windows console: a console shows bytes in its own code page (852 or 1250
// or 437, as the machine is set up), so there the text is handed over as
// UTF-16 and every letter shows right whatever the code page.

#include <string>

#include "report/output_encoding.h"

namespace zk::report {

// False when not every byte could be written (errno tells why).
bool writeStandardOutput(const std::string& bytes, OutputEncoding encoding);

#ifdef _WIN32
// The report's bytes in their encoding as the UTF-16 text for the console.
std::wstring consoleText(const std::string& bytes, OutputEncoding encoding);
#endif

}  // namespace zk::report
