#pragma once
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace tarvo::gateway {

// The server's TLS set-up from a PEM certificate chain and its PEM private
// key (RSA or EC); TLS 1.2 or newer.
struct TlsFilesRead {
    std::optional<QSslConfiguration> configuration; // nullopt when the files cannot be used
    QString error;                                  // why, naming the file
};

TlsFilesRead readTlsFiles(const QString& certificatePath, const QString& keyPath);

} // namespace tarvo::gateway
