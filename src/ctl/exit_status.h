#pragma once

namespace tarvo::ctl {

// The exit statuses of tarvo-ctl, the same for every command (listed in
// --help and in the manual page).
namespace exit_status {
inline constexpr int Ok = 0;
// Anything else went wrong: a file could not be read or written, a backup
// folder is incomplete, the unit's data could not be read.
inline constexpr int Failed = 1;
// The command line is wrong: an unknown command or option, a missing or bad
// argument, a password file others may read.
inline constexpr int Usage = 2;
// No unit could be reached: nobody listens or answers, another client holds
// the unit, the peer is no Tarvo, or the link was lost.
inline constexpr int CannotConnect = 3;
// The unit refused the password.
inline constexpr int LoginRefused = 4;
// The unit refused the command ("ERROR: ..."), or it was refused before
// anything was sent (a factory preset's name, a name the unit cannot take).
inline constexpr int UnitRefused = 5;
// The unit did not answer in time.
inline constexpr int Timeout = 6;
// The unit asked a question ("WARN ...", "QUES ...") and --confirm was not given.
inline constexpr int NeedsConfirmation = 7;
// SIGINT or SIGTERM ended the command (after logout and disconnect).
inline constexpr int Interrupted = 130;
} // namespace exit_status

} // namespace tarvo::ctl
