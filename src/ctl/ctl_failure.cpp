/*
 * Turns link result codes into the exit status and message a command ends with. unitFailure joins
 * the status from exitStatusOfResult with the words from resultWords. connectFailure fixes the
 * status at 3 and rewords two codes, and loginFailure settles three codes itself before it passes
 * the rest to unitFailure. No state is kept, so the functions can be called in any order.
 */
#include "ctl/ctl_failure.h"

#include "ctl/exit_status.h"
#include "link/result_codes.h"

namespace tarvo::ctl {
namespace {

// Codes without a case, Ok among them, read "it failed"; the number that unitFailure and
// connectFailure append still tells them apart.
const char* resultWords(int32_t code) {
    switch (code) {
    case result::Refused: return "the link to the unit is closed";
    case result::WrongPassword: return "the unit refused the password";
    case result::Timeout: return "the unit did not answer in time";
    case result::InvalidArgument: return "the unit cannot take this argument";
    case result::ErrorReply: return "the unit refused it";
    case result::NeedsConfirmation: return "the unit asks for a confirmation; repeat with --confirm";
    case result::AlgorithmRefused: return "the unit refused it (ERROR: Algorithm)";
    case result::LinkLost: return "the link to the unit was lost";
    case result::UnitBusy: return "another client holds the unit";
    case result::UnsupportedStyle: return "the peer is not a Tarvo of a supported style";
    case result::ThreadNotRunning: return "the link is not running";
    default: return "it failed";
    }
}

} // namespace

// WrongPassword, UnitBusy and UnsupportedStyle have no case here and give Failed (1). Their
// statuses 4 and 3 come from loginFailure and connectFailure.
int exitStatusOfResult(int32_t code) {
    switch (code) {
    case result::Ok: return exit_status::Ok;
    case result::Timeout: return exit_status::Timeout;
    case result::NeedsConfirmation: return exit_status::NeedsConfirmation;
    case result::ErrorReply:
    case result::AlgorithmRefused:
    case result::InvalidArgument: return exit_status::UnitRefused;
    case result::Refused:
    case result::LinkLost:
    case result::NotConnected:
    case result::ThreadNotRunning: return exit_status::CannotConnect;
    default: return exit_status::Failed;
    }
}

// With "preset save" and Timeout this gives status 6 and "preset save: the unit did not answer in
// time", followed by the code in brackets.
CtlFailure unitFailure(const std::string& what, int32_t code) {
    return {exitStatusOfResult(code), what + ": " + resultWords(code) + " (" + std::to_string(code) + ")"};
}

CtlFailure connectFailure(int32_t code) {
    // Every failed connect means no unit is reachable: nobody listens (-1),
    // nobody answers the echo (-3), the unit is busy (-24), a modem failure.
    return {exit_status::CannotConnect, std::string("cannot connect: ") +
                                            (code == result::Refused   ? "nobody is listening there"
                                             : code == result::Timeout ? "nobody answers there"
                                                                       : resultWords(code)) +
                                            " (" + std::to_string(code) + ")"};
}

CtlFailure loginFailure(int32_t code) {
    if (code == result::WrongPassword) return {exit_status::LoginRefused, "login refused: wrong password"};
    // Taken out before unitFailure, which would give an unsupported style status 1 instead of 3.
    if (code == result::UnsupportedStyle) return connectFailure(code);
    if (code == result::Timeout) return {exit_status::Timeout, "login: the unit did not answer in time"};
    return unitFailure("login", code);
}

} // namespace tarvo::ctl
