// Saving from a form: the store's outcome told on row 25, and the reload
// offered when another program saved the file since it was read.

#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"

namespace zk::entry {

SaveAnswer saveDocument(EntryContext& context, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    const SaveResult result = context.store.save();
    if (result.ok()) return SaveAnswer::Saved;
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    if (result.failure == SaveFailure::ChangedOnDisk &&
        askYesNo(tk, "Betöltsem újra az adatállományt? (i/n)"_cp852, restore)) {
        const OpenResult reopened = context.store.reload();
        if (!reopened.ok()) tk.showMessage(StatusRow, openFailureMessage(reopened), restore, ColourScheme::Alert);
        return SaveAnswer::Reloaded;
    }
    return SaveAnswer::Failed;
}

}  // namespace zk::entry
