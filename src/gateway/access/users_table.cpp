/*
 * Turns the text of the users file into accounts and an account back into its line. parseUsers()
 * walks the lines, skips blanks and comments and gives the rest to parseAccountLine(), which
 * returns either an account or a reason. Reasons are collected with their line numbers instead of
 * stopping at the first, so one run shows every bad line.
 */
#include "gateway/access/users_table.h"

#include "gateway/access/password_hash.h"

#include <variant>

namespace tarvo::gateway {

namespace {

constexpr qsizetype kMaxUserNameLength = 64;
constexpr char kFieldSeparator = ':';
constexpr char kCommentMark = '#';

// Spelled out as ASCII ranges because QChar's own letter test would let in letters of every
// script. Leaving out ':' and '#' keeps a name from breaking the fields or making its line a
// comment.
bool userNameCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
           c == u'-' || c == u'@';
}

QString lineError(int number, const QString& what) { return QStringLiteral("line %1: %2").arg(number).arg(what); }

} // namespace

bool validUserName(QStringView user) {
    if (user.isEmpty() || user.size() > kMaxUserNameLength) return false;
    for (QChar c : user) {
        if (!userNameCharacter(c)) return false;
    }
    return true;
}

// Writes the form that parseAccountLine() reads, without checking it: the name has to satisfy
// validUserName() and the hash must hold no colon.
QByteArray usersLine(const UserAccount& account) {
    return account.user.toUtf8() + kFieldSeparator + roleName(account.role).toUtf8() + kFieldSeparator +
           account.passwordHash;
}

namespace {

// The account of one line that is no comment, or the reason it is none.
std::variant<UserAccount, QString> parseAccountLine(QByteArrayView line) {
    const qsizetype first = line.indexOf(kFieldSeparator);
    const qsizetype second = first < 0 ? -1 : line.indexOf(kFieldSeparator, first + 1);
    // Exactly two colons are allowed. An Argon2id text has none of its own, so a third means a
    // malformed line.
    if (second < 0 || line.indexOf(kFieldSeparator, second + 1) >= 0) {
        return QStringLiteral("expected user:role:hash");
    }
    UserAccount account;
    account.user = QString::fromUtf8(line.first(first));
    const auto role = parseRole(QString::fromUtf8(line.sliced(first + 1, second - first - 1)));
    // Only the hash is trimmed. A space around the name or the role stays in it and makes the line
    // an error.
    account.passwordHash = line.sliced(second + 1).trimmed().toByteArray();
    if (!validUserName(account.user)) {
        return QStringLiteral("the user name must be 1 to 64 letters, digits, '.', '_', '-' or '@'");
    }
    if (!role) return QStringLiteral("the role must be viewer, operator or engineer");
    if (!looksLikePasswordHash(account.passwordHash)) {
        return QStringLiteral("the hash is no Argon2id hash (make one with tarvo-gateway-passwd)");
    }
    account.role = *role;
    return account;
}

} // namespace

UsersParse parseUsers(QByteArrayView text) {
    UsersParse parse;
    int number = 0;
    // The bound is inclusive so that a start at the very end still gives one last empty line,
    // which is skipped. For "a\n" the lines start at 0 and 2, and the next start, 3, ends the
    // loop.
    for (qsizetype start = 0; start <= text.size();) {
        ++number;
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(kCommentMark)) continue;
        auto parsed = parseAccountLine(line);
        if (auto* reason = std::get_if<QString>(&parsed)) {
            parse.errors << lineError(number, *reason);
            continue;
        }
        auto& account = std::get<UserAccount>(parsed);
        // The first account of a name stays in the table and the later line becomes an error.
        // Names are compared with case, so "Ann" and "ann" are two users.
        if (parse.users.contains(account.user)) {
            parse.errors << lineError(number, QStringLiteral("the user %1 is named twice").arg(account.user));
            continue;
        }
        parse.users.insert(account.user, std::move(account));
    }
    return parse;
}

} // namespace tarvo::gateway
