/*
 * Reads the users file into a table, and rewrites it when one account is set. Both ways put an
 * existing file through modeProblem() first, and failures come back as text, with empty text for
 * success. Reading hands the content to parseUsers(), while storing works on the raw lines, so
 * comments and other users' lines are carried over unparsed.
 */
#include "gateway/access/users_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarvo::gateway {

namespace {

constexpr qint64 kMaxUsersFileBytes = 1 << 20;
constexpr mode_t kGroupOrOtherAccess = S_IRWXG | S_IRWXO;

// The file's refusal for its mode, or empty when it is a regular file that
// only its owner can read and write.
QString modeProblem(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return QStringLiteral("cannot read the users file %1: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(info.st_mode)) return QStringLiteral("the users file %1 is no regular file").arg(path);
    if ((info.st_mode & kGroupOrOtherAccess) != 0) {
        return QStringLiteral("the users file %1 can be read by its group or by others (mode %2); it holds "
                              "password hashes: make it readable by its owner only (chmod 600 %1)")
            .arg(path)
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return {};
}

} // namespace

UsersFileRead readUsersFile(const QString& path) {
    if (const QString problem = modeProblem(path); !problem.isEmpty()) return {std::nullopt, problem};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, QStringLiteral("cannot read the users file %1: %2").arg(path, file.errorString())};
    }
    // Asks for one byte more than allowed, so that a file of exactly 1 MiB passes and a larger one
    // shows itself without being read whole.
    const QByteArray text = file.read(kMaxUsersFileBytes + 1);
    if (text.size() > kMaxUsersFileBytes) {
        return {std::nullopt, QStringLiteral("the users file %1 is larger than 1 MiB").arg(path)};
    }
    UsersParse parse = parseUsers(text);
    // One bad line refuses the whole file; the accounts that did parse are dropped with it.
    if (!parse.errors.isEmpty()) {
        return {std::nullopt, QStringLiteral("the users file %1 has errors: %2").arg(path, parse.errors.join(u"; "))};
    }
    return {std::move(parse.users), {}};
}

QString storeUserAccount(const QString& path, const UserAccount& account) {
    QByteArray text;
    if (QFile::exists(path)) {
        if (const QString problem = modeProblem(path); !problem.isEmpty()) return problem;
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            return QStringLiteral("cannot read the users file %1: %2").arg(path, old.errorString());
        }
        text = old.readAll();
    }
    const QByteArray line = usersLine(account);
    // The colon belongs to the prefix: without it, storing "ann" would also overwrite the line of
    // "anna".
    const QByteArray ownPrefix = account.user.toUtf8() + ':';
    QByteArrayList lines = text.isEmpty() ? QByteArrayList() : text.split('\n');
    // A text that ends in a line end splits into one empty piece too many ("a\nb\n" gives "a", "b"
    // and ""). It is removed, or a new account would be added after a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    bool replaced = false;
    for (QByteArray& existing : lines) {
        if (existing.startsWith(ownPrefix)) {
            existing = line;
            replaced = true;
        }
    }
    if (!replaced) lines << line;

    QSaveFile file(path);
    // Without this, QSaveFile may write straight into the old file when it cannot create one
    // beside it, and a failure halfway would leave a damaged users file.
    file.setDirectWriteFallback(false);
    // The permissions are narrowed before any content is written, so the hashes do not sit in a
    // file that others can read.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return QStringLiteral("cannot write the users file %1: %2").arg(path, file.errorString());
    }
    // The result needs no test here: QSaveFile remembers a failed write, and commit() then returns
    // false and leaves the old file in place.
    file.write(lines.join('\n') + '\n');
    if (!file.commit()) return QStringLiteral("cannot write the users file %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace tarvo::gateway
