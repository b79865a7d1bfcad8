#pragma once
// The store's outcomes as the entry program tells them on row 25, in
// Hungarian (code page 852), each within the row's 80 columns.

#include "entry/data_store.h"
#include "text/cp852_text.h"

namespace zk::entry {

// Why the store is read-only: another entry program has the folder, or the
// lock file cannot be made there (a read-only folder).
Cp852View readOnlyMessage(const DataStore& store);
// A failed save; empty for a save that went well.
Cp852View saveFailureMessage(const SaveResult& result);
// A data file that cannot be opened for entry: refused by the loader, or
// unreadable; empty when it was opened or there is none.
Cp852View openFailureMessage(const OpenResult& result);
// What the journal said at open (one save ahead and settled, not matching
// the data file, damaged, unreadable); empty when it agrees.
Cp852View journalNoticeMessage(const DataStore& store);

}  // namespace zk::entry
