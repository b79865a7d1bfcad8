#pragma once
// Nothing typed is lost without a word: while a form runs, the entry
// program holds what it has unsaved (told by the form before every key
// read), and when the program is ended from outside (Ctrl-C, the terminal
// or console window closed, a request to terminate: tui/interruption.h) it
// writes that into the recovery file beside the data file and says so on
// standard error. The next start offers it back.

#include <mutex>
#include <optional>
#include <string>

#include "entry/forms/recovery_file.h"
#include "tui/interruption.h"

namespace zk::entry {

class FormKeeper : public InterruptionHandler {
public:
    explicit FormKeeper(std::string path) : path_(std::move(path)) {}

    // The form being run and what it holds unsaved.
    void keep(const Recovery& recovery);
    // Nothing unsaved (the form saved, or closed).
    void clear();
    // Writes what is held, if anything, and says where on standard error;
    // from the program's own thread or, on Windows, the console's
    // control thread.
    void interrupted(int exitCode) override;

    const std::string& path() const { return path_; }

private:
    std::mutex mutex_;
    std::optional<Recovery> held_;
    std::string path_;
};

// The message on standard error after keeping (UTF-8, without the
// program's name): where the values are, or why they could not be kept.
std::string keptMessage(const std::string& path);
std::string notKeptMessage(const std::string& reason);

}  // namespace zk::entry
