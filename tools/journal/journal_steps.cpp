/*
 * Gives each step of a journal append its fixed English name, and "?" for any other value.
 */
#include "journal/journal_file.h"

namespace zk::journal {

const char* journalStepName(JournalStep step) {
    switch (step) {
        case JournalStep::Opened: return "journal opened";
        case JournalStep::Written: return "journal written";
        case JournalStep::Flushed: return "journal flushed";
    }
    return "?";
}

}  // namespace zk::journal
