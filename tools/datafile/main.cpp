// zerkam15-datafile: reads and writes the viewer's data file "15korvex.dat"
// as JSON, and lists what the viewer would refuse in one.

#include "datafile/datafile_program.h"
#include "shell/program_main.h"

int main(int argc, char** argv) { return zk::programMain(argc, argv, zk::datafile::datafileMain); }
