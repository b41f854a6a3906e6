/*
 * Finds the file that holds a unit's password, by path or as a credential, and reads it under
 * strict limits: a regular file, closed to group and others, with a password of 1 to 256 bytes. A
 * failure comes back as a null secret with a problem text, a success as a secret with an empty
 * text.
 */
#include "gateway/password_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "gateway/gateway_config.h"

namespace tarvo::gateway {

namespace {

constexpr mode_t kGroupOrOthers = S_IRWXG | S_IRWXO;
constexpr size_t kLongestPassword = 256;

// A credential id names one file of the credentials folder and nothing else.
bool isPlainName(const QString& id) { return !id.isEmpty() && !id.contains(u'/') && id != u"." && id != u".."; }

PasswordReading failed(QString problem) { return {nullptr, std::move(problem)}; }

PasswordReading readSecretFile(const QString& path) {
    const QByteArray native = path.toLocal8Bit();
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failed(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // Looks at the open descriptor and not the path, so the tests apply to the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("%1: not a regular file").arg(path));
    }
    // One bit for group or others is enough: 0640 is refused, 0600 passes.
    if ((st.st_mode & kGroupOrOthers) != 0) {
        ::close(fd);
        return failed(QStringLiteral("%1: permissions %2 are too open; the password file must be readable by its "
                                     "owner only (chmod 600)")
                          .arg(path)
                          .arg(st.st_mode & 0777, 4, 8, QLatin1Char('0')));
    }
    auto secret = std::make_unique<SecretText>();
    // Two bytes over the limit leave room for \r\n after a password of 256 bytes, and 257 bytes
    // with a line end still show as too long.
    std::string text(kLongestPassword + 2, '\0');
    ssize_t got = 0;
    size_t total = 0;
    while (total < text.size() && (got = ::read(fd, text.data() + total, text.size() - total)) > 0)
        total += static_cast<size_t>(got);
    ::close(fd);
    text.resize(total);
    // Takes off one line end at most, \n before \r; spaces stay part of the password.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const bool usable = !text.empty() && text.size() <= kLongestPassword && got >= 0;
    if (usable) secret->assign(text);
    std::fill(text.begin(), text.end(), '\0');
    if (!usable) return failed(QStringLiteral("%1: empty, too long or unreadable password").arg(path));
    return {std::move(secret), QString()};
}

} // namespace

// readUnit() passes only units with exactly one of the two sources set; with both, the file would
// win.
PasswordReading readUnitPassword(const UnitConfig& unit, const QString& credentialsDir) {
    if (!unit.passwordFile.isEmpty()) return readSecretFile(unit.passwordFile);
    if (!isPlainName(unit.passwordCredential))
        return failed(QStringLiteral("password_credential must name one file of $CREDENTIALS_DIRECTORY"));
    if (credentialsDir.isEmpty())
        return failed(QStringLiteral("password_credential=%1 needs $CREDENTIALS_DIRECTORY (LoadCredential= in the "
                                     "service)")
                          .arg(unit.passwordCredential));
    return readSecretFile(credentialsDir + u'/' + unit.passwordCredential);
}

} // namespace tarvo::gateway
