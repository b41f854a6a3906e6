/*
 * Makes and checks password hashes with libsodium. The hash text carries its own salt and cost
 * settings, so nothing else has to be stored beside it. Making and checking both need
 * sodiumReady() first.
 */
#include "gateway/access/password_hash.h"

#include "gateway/access/sodium_ready.h"

#include <sodium.h>

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kHashPrefix = "$argon2id$";

} // namespace

// Empty on failure, which callers must check. Each call draws a new salt, so the same password
// gives different texts; compare with passwordMatches, not with ==.
QByteArray hashPassword(const QByteArray& password) {
    if (!sodiumReady()) return {};
    char text[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(text, password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return QByteArray(text);
}

bool passwordMatches(const QByteArray& password, const QByteArray& hash) {
    if (!sodiumReady() || !looksLikePasswordHash(hash)) return false;
    // crypto_pwhash_str_verify reads a NUL-terminated string; QByteArray keeps one.
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

// Looks at the outer form only. The size must leave room for the final NUL, and a NUL inside would
// make libsodium read a shorter text than the one held here.
bool looksLikePasswordHash(QByteArrayView hash) {
    return hash.startsWith(kHashPrefix) && hash.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES) &&
           !hash.contains('\0');
}

} // namespace tarvo::gateway
