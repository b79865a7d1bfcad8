#pragma once
// The folder's lock, as the entry program names it: the journal's layer
// holds it, since zerkam15-datafile restore takes it too.

#include "journal/folder_lock.h"

namespace zk::entry {

using journal::FolderLock;
using journal::LockFileName;
using journal::LockOutcome;
using journal::LockPatience;
using journal::probeFolderLock;

}  // namespace zk::entry
