#pragma once
#include "gateway/access/support/http_exchange.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::testing {

// POST /api/v1/login with `user` and `password`; `wantsToken` asks for the bearer token in the answer.
inline HttpAnswer logIn(const QString& loginUrl, const QString& user, const QByteArray& password,
                        bool wantsToken = false, std::optional<QSslConfiguration> tls = std::nullopt) {
    QJsonObject fields{{QStringLiteral("user"), user}, {QStringLiteral("password"), QString::fromUtf8(password)}};
    if (wantsToken) fields.insert(QStringLiteral("token"), true);
    return exchange({"POST", loginUrl, QJsonDocument(fields).toJson(QJsonDocument::Compact), {}, std::move(tls)});
}

inline QByteArray bearer(const HttpAnswer& login) {
    return "Bearer " + login.json().value(QStringLiteral("token")).toString().toLatin1();
}

} // namespace tarvo::testing
