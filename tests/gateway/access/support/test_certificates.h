#pragma once
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>

namespace tarvo::testing {

// A certificate authority and a server certificate for 127.0.0.1 that it
// signed, made with `openssl` in a folder of their own for one test.
class TestCertificates {
public:
    TestCertificates();

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    QString authorityCertificate() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    QString serverCertificate() const { return dir_.filePath(QStringLiteral("server.pem")); }
    QString serverKey() const { return dir_.filePath(QStringLiteral("server.key")); }
    QSslCertificate authority() const;

private:
    bool run(const QStringList& arguments);

    QTemporaryDir dir_;
    QString error_;
};

} // namespace tarvo::testing
