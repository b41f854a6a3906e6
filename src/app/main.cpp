#include "app/program.h"

// Tarvo Remote: the front panel of a Tarvo audio processor on the desktop.
// tarvo-remote --help lists its options.
int main(int argc, char** argv) { return tarvo::runProgram(argc, argv); }
