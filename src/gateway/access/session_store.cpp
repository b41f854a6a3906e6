/*
 * Opens, finds and ends sessions in a map keyed by the digest of the token's hex text. Expired
 * entries are removed only when a new session is opened; until then they stay in the map, so
 * find() tests the expiry itself.
 */
#include "gateway/access/session_store.h"

#include "gateway/access/sodium_ready.h"

#include <sodium.h>

namespace tarvo::gateway {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kDigestBytes = crypto_generichash_BYTES;
constexpr qsizetype kTokenTextLength = 2 * kTokenBytes;

// The digest a token is kept under; empty for a text that cannot be a token.
QByteArray tokenDigest(QByteArrayView token) {
    // A token has 2 * 32 = 64 characters, so a text of another length is turned away without
    // hashing. The digest covers the text as it stands, and since toHex() writes lower case, the
    // same token in upper case finds nothing.
    if (token.size() != kTokenTextLength || !sodiumReady()) return {};
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), kDigestBytes,
                       reinterpret_cast<const unsigned char*>(token.data()),
                       static_cast<unsigned long long>(token.size()), nullptr, 0);
    return digest;
}

} // namespace

SessionStore::SessionStore(AccessClock clock, std::chrono::seconds lifetime)
    : clock_(std::move(clock)), lifetime_(lifetime) {}

QByteArray SessionStore::open(const Identity& identity) {
    if (!sodiumReady()) return {};
    dropExpired();
    unsigned char random[kTokenBytes];
    randombytes_buf(random, sizeof random);
    QByteArray token = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    // sodium_memzero is used because a plain memset on a buffer that is not read again may be
    // optimised away.
    sodium_memzero(random, sizeof random);
    // The expiry is fixed here and find() does not extend it: with the default lifetime a session
    // ends 12 hours after opening, however much it is used.
    sessions_.insert(tokenDigest(token), Session{identity, clock_() + lifetime_});
    return token;
}

std::optional<Identity> SessionStore::find(QByteArrayView token) const {
    const QByteArray digest = tokenDigest(token);
    if (digest.isEmpty()) return std::nullopt;
    const auto it = sessions_.constFind(digest);
    if (it == sessions_.cend() || clock_() >= it->expires) return std::nullopt;
    return it->identity;
}

bool SessionStore::close(QByteArrayView token) {
    const QByteArray digest = tokenDigest(token);
    return !digest.isEmpty() && sessions_.remove(digest) > 0;
}

void SessionStore::dropExpired() {
    const auto now = clock_();
    sessions_.removeIf([now](const auto& entry) { return now >= entry.value().expires; });
}

} // namespace tarvo::gateway
