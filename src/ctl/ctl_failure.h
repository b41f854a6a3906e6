#pragma once
#include <cstdint>
#include <string>

namespace tarvo::ctl {

// Why a command could not be carried out: the exit status and the program's
// message for standard error.
struct CtlFailure {
    int status = 0;
    std::string message;
};

// The exit status a link result code stands for once a session is up: the
// unit's refusals, its questions, time-outs, a lost link; 0 for 0.
int exitStatusOfResult(int32_t result);

// The failure for a command the unit did not carry out: what was tried
// ("preset select") and the result code, in words.
CtlFailure unitFailure(const std::string& what, int32_t result);

// The failure of a connect (its result code) or of the login after it.
CtlFailure connectFailure(int32_t result);
CtlFailure loginFailure(int32_t result);

} // namespace tarvo::ctl
