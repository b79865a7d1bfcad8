/*
 * Holds the latest unsaved values of the running form and writes them to the recovery file on an
 * interruption. The mutex guards held_, because the interruption may arrive on another thread than
 * the form's.
 */
#include "entry/forms/form_recovery.h"

#include <cstdio>

#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::entry {

void FormKeeper::keep(const Recovery& recovery) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = recovery;
}

void FormKeeper::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.reset();
}

void FormKeeper::interrupted(int) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!held_ || held_->values.empty()) return;
    std::string error;
    // The lock stays held during the write, so a keep or clear from the form waits until the file
    // is finished.
    const bool written = writeRecovery(path_, *held_, error);
    // Once: a second interruption while this one writes finds nothing.
    held_.reset();
    // The error text is filled only by a failed write, so it is used only then.
    writeText(stderr, "zerkam15-entry: " + (written ? keptMessage(path_) : notKeptMessage(error)) + "\n");
}

std::string keptMessage(const std::string& path) {
    return fillIn(tr("the unsaved changes are kept in {0}"), {utf8::printable(path)});
}

std::string notKeptMessage(const std::string& reason) {
    return fillIn(tr("cannot keep the unsaved changes: {0}"), {reason});
}

}  // namespace zk::entry
