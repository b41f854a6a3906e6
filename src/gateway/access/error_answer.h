#pragma once
#include <QHttpServerResponse>
#include <QString>

namespace tarvo::gateway {

// The gateway's error answer: {"error":{"code":CODE,"message":MESSAGE}} with `status`.
QHttpServerResponse errorAnswer(QHttpServerResponse::StatusCode status, const QString& code, const QString& message);

} // namespace tarvo::gateway
