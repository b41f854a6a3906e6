#pragma once
#include <QString>
#include <memory>

#include "link/secret_text.h"

namespace tarvo::gateway {

struct UnitConfig;

// A unit's password, read from its file or systemd credential: the secret,
// or the reason it could not be had (that reason never holds the secret).
struct PasswordReading {
    std::unique_ptr<SecretText> secret; // null on failure
    QString problem;
};

// password_file=PATH: a regular file that neither group nor others may read
// or write (like ssh's key files). password_credential=ID: the file ID in
// $CREDENTIALS_DIRECTORY (credentialsDir), same rules. One trailing line end
// is dropped.
PasswordReading readUnitPassword(const UnitConfig& unit, const QString& credentialsDir);

} // namespace tarvo::gateway
