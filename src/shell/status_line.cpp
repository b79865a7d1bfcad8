#include "shell/status_line.h"

#include "text/cp852.h"

namespace zk {

std::string makeStatusLine() {
    std::string line = cp852::fromUtf8("Zerkam 15 kiértékelés");
    line.append(67 - line.size(), ' ');
    line += "2002.07.29.";
    return line;
}

}  // namespace zk
