#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace tarvo::testing {

// Checks a JSON answer against a schema of an OpenAPI 3 document: $ref,
// type, nullable, required, properties, additionalProperties, items and
// enum. The problems found, each with its JSON path; empty when it fits.
QStringList checkAgainstSchema(const QJsonObject& document, const QJsonValue& schema, const QJsonValue& value,
                               const QString& path = QStringLiteral("$"));

// The schema of the answer with status to method on path (an OpenAPI path
// template such as "/units/{name}"); null when the document has none.
QJsonValue answerSchema(const QJsonObject& document, const QString& path, const QString& method, int status);

} // namespace tarvo::testing
