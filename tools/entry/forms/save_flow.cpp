// Saving from a form: the store's outcome told on row 25, and what the
// judge can do when the data file changed behind the program's back. The
// competition held in memory is never dropped unasked: reading the file
// again is offered only when a data file stands there (and the question
// says that the unsaved changes go), writing the one in memory whenever
// its place can take a file.

#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"

namespace zk::entry {

namespace {

SaveAnswer overwrite(EntryContext& context, Cp852View question, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    if (!askYesNo(tk, question, restore)) return SaveAnswer::Failed;
    SaveOptions options;
    options.overwrite = true;
    const SaveResult result = context.store.save(options);
    if (result.ok()) return SaveAnswer::Saved;
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    return SaveAnswer::Failed;
}

}  // namespace

SaveAnswer saveDocument(EntryContext& context, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    const SaveResult result = context.store.save();
    if (result.ok()) return SaveAnswer::Saved;
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    switch (result.failure) {
        case SaveFailure::ChangedOnDisk:
            if (context.store.dataFileToReload() &&
                askYesNo(tk, "Betöltsem újra az adatállományt? A mentetlen változások elvesznek. (i/n)"_cp852,
                         restore)) {
                const OpenResult reopened = context.store.reload();
                if (!reopened.ok()) tk.showMessage(StatusRow, openFailureMessage(reopened), restore, ColourScheme::Alert);
                return SaveAnswer::Reloaded;
            }
            return overwrite(context, "Felülírjam a memóriában levő versennyel? (i/n)"_cp852, restore);
        case SaveFailure::DataFileGone:
            return overwrite(context, "Kiírjam a memóriában levő versenyt új adatállományba? (i/n)"_cp852, restore);
        case SaveFailure::DataFileReplaced:
            // A file the loader refuses can be written over; a folder, a
            // FIFO or a device is for the judge to take away first.
            if (result.kind == files::FileKind::Regular) {
                return overwrite(context, "Felülírjam a memóriában levő versennyel? (i/n)"_cp852, restore);
            }
            return SaveAnswer::Failed;
        default:
            return SaveAnswer::Failed;
    }
}

}  // namespace zk::entry
