#pragma once
#include <QJsonObject>
#include <QString>

namespace tarvo::gateway {

// HTTP status codes the API answers with.
namespace http_status {
inline constexpr int Ok = 200;
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int Forbidden = 403;
inline constexpr int NotFound = 404;
inline constexpr int MethodNotAllowed = 405;
inline constexpr int Conflict = 409;
inline constexpr int UnprocessableByUnit = 422;
inline constexpr int UpgradeRequired = 426;
inline constexpr int ServiceUnavailable = 503;
} // namespace http_status

// One answer of the API: a status and a JSON body.
struct ApiReply {
    int status = http_status::Ok;
    QJsonObject body;

    static ApiReply ok(QJsonObject body) { return {http_status::Ok, std::move(body)}; }
    // {"error":{"code":code,"message":message}}
    static ApiReply error(int status, const char* code, const QString& message);
};

} // namespace tarvo::gateway
