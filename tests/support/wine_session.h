#pragma once
// Windows programs run by wine in a tmux pane, for the end-to-end tests and
// benchmarks of the Windows build: a wine prefix of the build's own, made
// once for every process that uses it; the environment of a run; a start
// that waits for the program's first screen and tries again when the tmux
// server went away while wine was starting; keys in the form wine's console
// reads them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/tmux_session.h"

namespace zk::test {

struct WineSetup {
    std::string wine;    // the wine loader
    std::string prefix;  // the WINEPREFIX folder
};

// The Windows build folder whose programs are run: the environment variable
// ZK_WINDOWS_BUILD_DIR when it is set (`make test-windows-e2e` and `make
// bench-windows` set it), otherwise build-windows of the source tree. Read
// when a test runs, so that the Linux build's configuration does not depend
// on it.
std::string windowsBuildDir();

// Makes the prefix with wineboot unless it is complete already. Every
// process sharing it takes the same lock, so only the first one makes it
// (10 to 20 s) and the others wait for it; a prefix left half made by an
// interrupted run is made again. Throws std::runtime_error, with wineboot's
// output, when it cannot be made.
void ensureWinePrefix(const WineSetup& setup);

// A Unix path as the Windows program sees it, on wine's Z: drive (the Unix
// root): "/tmp/a/" is "Z:\tmp\a\".
std::string windowsPath(const std::string& unixPath);

// The environment of a wine run added to the options: the prefix,
// WINEDEBUG=-all (no debug channels on the pane), and the shell around the
// program outliving a Ctrl-C (wine's console leaves the terminal's ISIG on,
// so the terminal sends SIGINT to the whole foreground group).
TmuxOptions wineOptions(const WineSetup& setup, TmuxOptions options = {});

// Starts the Windows program under wine in a fresh pane and waits until the
// pane shows `firstScreen` and stands still: keys sent before the program
// has set up its console are lost. A start during which the tmux server
// ended, or which wine ended with exit status 1 before the program showed
// anything, is made again after a short pause, up to `attempts` times in all
// (the session of a failed attempt is ended and its folder removed). Throws
// std::runtime_error with the pane's text when the program ends or shows
// nothing within `timeout`.
std::unique_ptr<TmuxSession> startUnderWine(const WineSetup& setup, const std::string& exe,
                                            const std::vector<std::string>& args, std::string_view firstScreen,
                                            TmuxOptions options = {}, int attempts = 3,
                                            TmuxSession::Millis timeout = TmuxSession::Millis(60000));

// Runs a Windows program that needs no keys under wine in a fresh pane until
// it ends, starting it again as startUnderWine does when the tmux server
// ended first. Returns the ended session; throws std::runtime_error when it
// does not end within `timeout`.
std::unique_ptr<TmuxSession> runUnderWine(const WineSetup& setup, const std::string& exe,
                                          const std::vector<std::string>& args, TmuxOptions options = {},
                                          int attempts = 3, TmuxSession::Millis timeout = TmuxSession::Millis(300000));

// A key by its tmux name. Wine's console reads Home and End only in xterm's
// form (ESC [ H and ESC [ F), not in the form tmux sends for them (ESC [ 1 ~
// and ESC [ 4 ~, which arrive as no key at all): those two go as bytes.
void sendKeyToWine(TmuxSession& session, const std::string& keyName);

}  // namespace zk::test
