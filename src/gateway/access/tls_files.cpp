/*
 * Turns two PEM files into a TLS configuration for a server, giving up at the first step that
 * fails. The result then holds no configuration but a reason, so callers test the optional first.
 */
#include "gateway/access/tls_files.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace tarvo::gateway {

namespace {

QSslKey readKey(const QByteArray& pem) {
    // QSslKey must be told the algorithm and is null when the PEM does not fit it, so each one is
    // tried in turn. No pass phrase is given, so an encrypted key stays null too.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull()) return key;
    }
    return {};
}

} // namespace

TlsFilesRead readTlsFiles(const QString& certificatePath, const QString& keyPath) {
    if (!QSslSocket::supportsSsl()) return {std::nullopt, QStringLiteral("this system offers no TLS library")};
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath, QSsl::Pem);
    // The list is empty both for a file that cannot be read and for one without a PEM certificate,
    // hence one message for both.
    if (chain.isEmpty()) {
        return {std::nullopt, QStringLiteral("cannot read a PEM certificate from %1").arg(certificatePath)};
    }
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        return {std::nullopt, QStringLiteral("cannot read the key %1: %2").arg(keyPath, keyFile.errorString())};
    }
    const QSslKey key = readKey(keyFile.readAll());
    if (key.isNull()) {
        return {std::nullopt, QStringLiteral("%1 holds no unencrypted PEM private key").arg(keyPath)};
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain); // the first is the server's own
    configuration.setPrivateKey(key);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    // Connecting clients are not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return {configuration, {}};
}

} // namespace tarvo::gateway
