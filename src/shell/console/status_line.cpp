#include "shell/console/status_line.h"

namespace zk {

Cp852Text makeStatusLine() {
    Cp852Text line = "Zerkam 15 kiértékelés"_cp852;
    line.resize(67);
    line += "2002.07.29."_cp852;
    return line;
}

}  // namespace zk
