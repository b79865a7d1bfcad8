#include "shell/program_main.h"

#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "text/messages.h"

namespace zk {

int programMain(int argc, char** argv, const ProgramBody& body) {
    useBinaryStandardStreams();
    initMessages();
    return body(programArguments(argc, argv));
}

}  // namespace zk
