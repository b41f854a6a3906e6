/*
 * Takes one tarvo-ctl call from its arguments to its exit status. Usage errors and requests for
 * help are settled before a session is made. Then the unit is resolved and opened if the command
 * needs one, the entry's run works through the CommandContext, and the session is closed before
 * the status is returned.
 */
#include "ctl/ctl_main_run.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <memory>

#include "connection/qt/keychain_credential_store.h"
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/ctl_help.h"
#include "ctl/exit_status.h"
#include "ctl/unit_session.h"
#include "platform/qt/shutdown_signals.h"

namespace tarvo::ctl {
namespace {

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Lets a signal that came while the main thread waited for the unit reach its handler.
void shutdownWatchPending() { QCoreApplication::processEvents(); }

} // namespace

int runCtl(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(args);
    // Made before the error check, so that a bad command line is also reported as JSON when --json
    // was parsed.
    const CtlOutput out(parsed.line.has("--json"));
    if (!parsed.error.empty()) return out.fail({exit_status::Usage, parsed.error});
    const CommandLine& line = parsed.line;

    if (line.words.empty() || line.word(0) == "help") {
        const CommandEntry* entry = line.words.size() > 1 ? findCommand(line.word(1)) : nullptr;
        print(entry ? commandHelp(*entry) : programHelp());
        // Asking for help ends with 0. A call without a command prints the same text but counts as
        // bad usage (2).
        return line.words.empty() && !line.has("--help") ? exit_status::Usage : exit_status::Ok;
    }
    const CommandEntry* entry = findCommand(line.word(0));
    if (!entry) return out.fail({exit_status::Usage, "no command " + line.word(0) + " (see tarvo-ctl --help)"});
    if (line.has("--help")) {
        print(commandHelp(*entry));
        return exit_status::Ok;
    }

    // Declared before the watcher and the context, whose lambdas hold it by reference.
    bool interrupted = false;
    ShutdownSignals shutdownWatch([&interrupted](int) { interrupted = true; });
    UnitSession session;
    CommandContext context{line, out, session, [&interrupted] { return interrupted; }};
    // A null needsUnit means the command needs a unit every time. For "diff a.prs b.prs" namesUnit
    // gives false and no connection is made.
    if (!entry->needsUnit || entry->needsUnit(line)) {
        std::unique_ptr<KeychainCredentialStore> store;
        if (line.value("--connection")) store = std::make_unique<KeychainCredentialStore>();
        const UnitAddressResult address = resolveUnitAddress(line, store.get());
        if (!address.error.empty()) return out.fail({exit_status::Usage, address.error});
        if (const auto failure = session.open(address.address)) return out.fail(*failure);
    }
    // A signal during the connect and login ends the call before the command.
    shutdownWatchPending();
    const int status = interrupted ? exit_status::Interrupted : entry->run(context);
    session.close();
    // Checked again after run, because a command may stop early and return Ok, as runMeters does;
    // the status must still be 130.
    if (interrupted) {
        out.note("interrupted: logged out and disconnected");
        return exit_status::Interrupted;
    }
    return status;
}

} // namespace tarvo::ctl
