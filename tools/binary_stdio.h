#pragma once
// The tools write their bytes as they are, the same on every system. On
// Windows the C run-time would turn each LF written to a stream in text mode
// into CR LF (and a CSV's CR LF into CR CR LF): standard output and standard
// error are switched to binary mode first.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>

namespace zk::tools {

inline void useBinaryStandardStreams() {
#ifdef _WIN32
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace zk::tools
