/*
 * Wraps a status, a Latin-1 code and a message into the nested error body.
 */
#include "gateway/api_reply.h"

namespace tarvo::gateway {

ApiReply ApiReply::error(int status, const char* code, const QString& message) {
    return {status, QJsonObject{{"error", QJsonObject{{"code", QString::fromLatin1(code)}, {"message", message}}}}};
}

} // namespace tarvo::gateway
