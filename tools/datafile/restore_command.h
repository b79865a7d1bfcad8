#pragma once
// zerkam15-datafile restore DIR/ --to N [--station NAME]: the data file
// written as it stood after entry N of the folder's journal, atomically,
// under the folder's lock, the file it replaces kept as the backup, the
// restore itself journalled.

#include <string>
#include <vector>

namespace zk::datafile {

int restoreCommand(const std::vector<std::string>& args);

}  // namespace zk::datafile
