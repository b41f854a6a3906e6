/*
 * Puts code and message under one "error" key, so that clients can read every answer built here in
 * the same way.
 */
#include "gateway/access/error_answer.h"

#include <QJsonObject>

namespace tarvo::gateway {

QHttpServerResponse errorAnswer(QHttpServerResponse::StatusCode status, const QString& code, const QString& message) {
    const QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), error}}, status);
}

} // namespace tarvo::gateway
