#pragma once
#include <string>

namespace tarvo {

class CommandLineParser;
struct CommandLine;

// The command lines that print and end without a window (help, version,
// the list of saved connections, a bad command line): their exit status.
// Needs a QCoreApplication.
int runTextCommand(const CommandLineParser& parser, const CommandLine& line);

// Prints each saved connection of the file as "NAME<TAB>TARGET": exit 0,
// or 1 when the file cannot be read (or is cut short), saying why on
// standard error. A missing file lists nothing.
int listConnections(const std::string& path);

} // namespace tarvo
