#pragma once

namespace tarvo {

// tarvo-remote from its command line to its exit status: the text commands
// without a window, else the demo unit, the log for support, the settings
// and the saved connections, then the shell.
int runProgram(int argc, char** argv);

} // namespace tarvo
