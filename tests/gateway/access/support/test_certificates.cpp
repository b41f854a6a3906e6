/*
 * Runs `openssl` three times to make a short-lived authority, a server key with its signing
 * request, and the certificate signed from both. The last step needs the files of the first two,
 * so the chain stops at the first failure and leaves its message in error_; callers check ok()
 * before they use the paths. The files go away with the object, since dir_ is a temporary folder.
 */
#include "gateway/access/support/test_certificates.h"

#include <QFile>
#include <QProcess>

namespace tarvo::testing {

namespace {

constexpr int kOpensslWaitMs = 60000;

} // namespace

TestCertificates::TestCertificates() {
    const QString ca = authorityCertificate();
    const QString caKey = dir_.filePath(QStringLiteral("ca.key"));
    const QString request = dir_.filePath(QStringLiteral("server.csr"));
    const QString extensions = dir_.filePath(QStringLiteral("server.ext"));
    // Carries the IP address as a subject alternative name, because clients match the address they
    // connect to against it.
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n") < 0) {
        error_ = QStringLiteral("cannot write %1").arg(extensions);
        return;
    }
    // Flushes the text to disk before openssl reads it.
    ext.close();
    run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", caKey,
         "-out", ca, "-days", "2", "-subj", "/CN=Tarvo test authority"}) &&
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", serverKey(),
             "-out", request, "-subj", "/CN=127.0.0.1"}) &&
        run({"x509", "-req", "-in", request, "-CA", ca, "-CAkey", caKey, "-CAcreateserial", "-out", serverCertificate(),
             "-days", "2", "-extfile", extensions});
}

bool TestCertificates::run(const QStringList& arguments) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Covers a program that cannot start, one that runs past the limit, a crash and a nonzero exit
    // code.
    if (!openssl.waitForFinished(kOpensslWaitMs) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl %1 failed: %2 %3")
                     .arg(arguments.first(), openssl.errorString(), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

// Gives a null certificate when the file is missing or holds none.
QSslCertificate TestCertificates::authority() const {
    const auto certificates = QSslCertificate::fromPath(authorityCertificate());
    return certificates.isEmpty() ? QSslCertificate() : certificates.first();
}

} // namespace tarvo::testing
