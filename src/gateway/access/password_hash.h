#pragma once
#include <QByteArray>
#include <QString>

namespace tarvo::gateway {

// Argon2id password hashes in their self-describing text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), with the interactive cost
// limits: about a tenth of a second and 64 MiB for each hash or check.

// The longest password taken (at login and when one is set), in UTF-8 bytes.
inline constexpr qsizetype kMaxPasswordBytes = 1024;

// The hash of `password`; empty when the hash could not be made (out of memory).
QByteArray hashPassword(const QByteArray& password);

// Whether `password` matches `hash`. A malformed hash matches nothing.
bool passwordMatches(const QByteArray& password, const QByteArray& hash);

// Whether `hash` looks like a hash this gateway makes (for the users file check).
bool looksLikePasswordHash(QByteArrayView hash);

} // namespace tarvo::gateway
