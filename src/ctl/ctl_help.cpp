/*
 * Builds the help texts from two fixed blocks, the options and the exit statuses, and from the
 * synopsis and help that each CommandEntry carries. programHelp puts the synopsis of the entries
 * from commandEntries before the blocks, while commandHelp puts one entry's own text there. Both
 * only return a string, which runCtl prints on standard output. A new command appears in the list
 * as soon as commandEntries gives it.
 */
#include "ctl/ctl_help.h"

#include "ctl/command_entry.h"

namespace tarvo::ctl {
namespace {

// Used by both help texts, so a change here shows in the help of every command. The block ends
// with a line break, so the single "\n" added after it makes a blank line.
constexpr const char* kUnitOptions =
    "Naming the unit:\n"
    "  --connection NAME     a saved connection of the desktop program; its password\n"
    "                        comes from the credential store.\n"
    "  --connections FILE    the saved connections file (default: the desktop\n"
    "                        program's, ~/.local/share/Tarvo/connect.dat).\n"
    "  --target TARGET       tcp://ADDRESS[:PORT], comN: or NUMBER@comN:\n"
    "  --password-stdin      read the password from the first line of standard input.\n"
    "  --password-file FILE  read it from the first line of FILE, which only its owner\n"
    "                        may read. A password is never given on the command line.\n"
    "\n"
    "Common options:\n"
    "  --json                one JSON object a result on standard output.\n"
    "  --confirm             answer the unit's questions (\"WARN ...\", \"QUES ...\") with\n"
    "                        yes; without it a question ends the command, unanswered.\n"
    "  --help                this text, or a command's own (tarvo-ctl COMMAND --help).\n";

// The numbers are typed by hand and must match the constants in exit_status.h; a change there does
// not reach this text.
constexpr const char* kExitStatuses =
    "Exit statuses:\n"
    "  0    success\n"
    "  1    failed otherwise (a file could not be read or written, ...)\n"
    "  2    bad usage (unknown command or option, bad argument, readable password file)\n"
    "  3    cannot connect (nobody listens or answers, the unit is busy with another\n"
    "       client, the peer is no Tarvo, the link was lost)\n"
    "  4    login refused (wrong password)\n"
    "  5    refused by the unit (\"ERROR: ...\", e.g. a factory preset saved, a name in use)\n"
    "  6    time-out: the unit did not answer in time\n"
    "  7    the unit asked a question and --confirm was not given\n"
    "  130  ended by SIGINT or SIGTERM (after logout and disconnect)\n";

} // namespace

std::string programHelp() {
    std::string text = "Usage: tarvo-ctl (--connection NAME | --target TARGET) [options] COMMAND ...\n\n"
                       "Works one Tarvo from the command line: connects, logs in, does one job,\n"
                       "logs out and disconnects.\n\nCommands:\n";
    for (const CommandEntry* entry : commandEntries()) text += "  " + std::string(entry->synopsis) + "\n";
    text += "\n";
    text += kUnitOptions;
    text += "\n";
    text += kExitStatuses;
    return text;
}

std::string commandHelp(const CommandEntry& entry) {
    std::string text = "Usage: tarvo-ctl [options] " + std::string(entry.synopsis) + "\n\n";
    // An entry's help, such as that of kDiffCommand, ends without a line break, so two follow: one
    // ends its last line, the other leaves a blank line.
    text += entry.help;
    text += "\n\n";
    text += kUnitOptions;
    text += "\n";
    text += kExitStatuses;
    return text;
}

} // namespace tarvo::ctl
