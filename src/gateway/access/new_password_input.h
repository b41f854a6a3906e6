#pragma once
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>

namespace tarvo::gateway {

// Reads a new password from `in`, never from the command line. On a terminal
// it asks on `prompt` with the echo off, twice, and the two must match;
// otherwise it takes the first line (without its line end). An empty
// password is refused.
struct NewPasswordInput {
    std::optional<QByteArray> password;
    QString error;
};

NewPasswordInput readNewPassword(std::FILE* in, std::FILE* prompt);

// `tarvo-gateway --hash-password`: the hash of the password read from `in`,
// written as one line on `out`. The exit status: 0, or 1 with the reason on `err`.
int runHashPassword(std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace tarvo::gateway
