#pragma once

namespace tarvo::ctl {

// The whole program after QCoreApplication is made: reads the command line,
// opens a session when the command needs one, runs the command, closes the
// session (also after SIGINT or SIGTERM) and returns the exit status.
int runCtl(int argc, char** argv);

} // namespace tarvo::ctl
