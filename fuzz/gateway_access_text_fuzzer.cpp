// The gateway's users file and its request credentials (Cookie and
// Authorization values) from arbitrary bytes: nothing crashes; every account
// read has a valid name and an Argon2id hash text, and writing the accounts
// back as lines reads the same accounts again; a session token from a cookie
// never holds the cookie separator, and a bearer token never holds a space.
#include "gateway/access/password_hash.h"
#include "gateway/access/presented_token.h"
#include "gateway/access/users_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tarvo::gateway;

void checkUsers(QByteArrayView text) {
    const UsersParse parse = parseUsers(text);
    QByteArray lines;
    for (const UserAccount& account : parse.users) {
        if (!validUserName(account.user) || !looksLikePasswordHash(account.passwordHash)) std::abort();
        lines += usersLine(account) + '\n';
    }
    const UsersParse again = parseUsers(lines);
    if (!again.errors.isEmpty() || again.users.size() != parse.users.size()) std::abort();
    for (const UserAccount& account : parse.users) {
        const UserAccount read = again.users.value(account.user);
        if (read.role != account.role || read.passwordHash != account.passwordHash) std::abort();
    }
}

void checkCredentials(QByteArrayView text) {
    const QByteArray session = sessionTokenFromCookie(text);
    if (session.contains(';')) std::abort();
    const QByteArray bearer = bearerToken(text);
    if (bearer.contains(' ') || (!bearer.isEmpty() && !text.trimmed().startsWith("Bearer ") &&
                                 !text.trimmed().toByteArray().toLower().startsWith("bearer "))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkUsers(text);
    checkCredentials(text);
    return 0;
}
