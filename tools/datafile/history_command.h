#pragma once
// zerkam15-datafile history DIR/ [--format text|csv] [--team NAME] [--day N]:
// the changes of the folder's journal, entry by entry.

#include <string>
#include <vector>

namespace zk::datafile {

// args as main has them, the command first; the exit status.
int historyCommand(const std::vector<std::string>& args);

// The folder of a data file's path (with its separator; empty for the
// current one), where its journal and backup are.
std::string folderOfDataFile(const std::string& dataFile);

}  // namespace zk::datafile
