/*
 * Walks a schema and a JSON value side by side and collects what does not fit.
 * checkAgainstSchema() resolves a $ref, checks the value itself and then calls itself for
 * properties, array items and oneOf options, lengthening the path as it goes. answerSchema() finds
 * the schema to start from for an HTTP answer. Keywords the code does not read have no effect, and
 * a property that is neither listed nor covered by an additionalProperties schema passes.
 */
#include "gateway/support/schema_checker.h"

#include <QJsonArray>

namespace tarvo::testing {

namespace {

// "#/components/schemas/Item" is followed as the keys components, schemas and Item. A missing key
// gives an empty object further on, which the caller reports as no schema, and so does a reference
// that does not start with "#/". The limit of 16 steps ends a circle of references.
QJsonValue resolve(const QJsonObject& document, QJsonValue schema) {
    for (int depth = 0; depth < 16 && schema.toObject().contains("$ref"); ++depth) {
        const QString ref = schema.toObject().value("$ref").toString();
        if (!ref.startsWith(QStringLiteral("#/"))) return {};
        QJsonValue at = document;
        for (const QString& part : ref.mid(2).split(u'/')) at = at.toObject().value(part);
        schema = at;
    }
    return schema;
}

bool hasType(const QString& type, const QJsonValue& v) {
    if (type == u"object") return v.isObject();
    if (type == u"array") return v.isArray();
    if (type == u"string") return v.isString();
    if (type == u"boolean") return v.isBool();
    if (type == u"number") return v.isDouble();
    // JSON has one number type, so an integer is a number that survives the trip through qint64:
    // 2.0 fits, while 1.5 becomes 1 and does not.
    if (type == u"integer")
        return v.isDouble() && v.toDouble() == static_cast<double>(static_cast<qint64>(v.toDouble()));
    return false;
}

} // namespace

QStringList checkAgainstSchema(const QJsonObject& document, const QJsonValue& schemaRef, const QJsonValue& value,
                               const QString& path) {
    const QJsonObject schema = resolve(document, schemaRef).toObject();
    // Also reached for an empty schema, so an array whose schema has no items reports this for
    // each of its elements.
    if (schema.isEmpty()) return {path + QStringLiteral(": no schema")};
    // Has to come before the type check, as null fits none of the types hasType() knows.
    if (value.isNull() && schema.value("nullable").toBool()) return {};
    if (schema.contains("oneOf")) {
        // Exactly one option must fit. The options' own problems are dropped and only the count is
        // reported, so a value that fits two gives "fits 2 of oneOf". Keywords beside oneOf are
        // not looked at.
        int fits = 0;
        for (const QJsonValue& option : schema.value("oneOf").toArray())
            fits += checkAgainstSchema(document, option, value, path).isEmpty() ? 1 : 0;
        return fits == 1 ? QStringList{} : QStringList{path + QStringLiteral(": fits %1 of oneOf").arg(fits)};
    }
    QStringList problems;
    const QString type = schema.value("type").toString();
    // Stops here, since the checks below would add little about a value of the wrong type.
    if (!type.isEmpty() && !hasType(type, value)) return {path + QStringLiteral(": not of type ") + type};
    if (schema.contains("enum") && !schema.value("enum").toArray().contains(value))
        problems << path + QStringLiteral(": not one of the enum");
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (const QJsonValue& name : schema.value("required").toArray()) {
            if (!object.contains(name.toString())) problems << path + QStringLiteral(": lacks ") + name.toString();
        }
        const QJsonObject properties = schema.value("properties").toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Builds paths such as $.items[0].x, the index coming from the array branch below.
            const QString at = path + u'.' + it.key();
            if (properties.contains(it.key()))
                problems << checkAgainstSchema(document, properties.value(it.key()), it.value(), at);
            else if (schema.value("additionalProperties").isObject())
                problems << checkAgainstSchema(document, schema.value("additionalProperties"), it.value(), at);
        }
    }
    if (value.isArray()) {
        const QJsonArray items = value.toArray();
        for (qsizetype i = 0; i < items.size(); ++i)
            problems << checkAgainstSchema(document, schema.value("items"), items[i],
                                           path + QStringLiteral("[%1]").arg(i));
    }
    return problems;
}

// Statuses are looked up as text, such as "200", and method must be spelled as the document's key.
// A step that is missing gives an empty object, so the lookups after it find nothing. The response
// may itself be a $ref and is resolved here; the schema is returned unresolved, as
// checkAgainstSchema() does that.
QJsonValue answerSchema(const QJsonObject& document, const QString& path, const QString& method, int status) {
    const QJsonObject operation = document.value("paths").toObject().value(path).toObject().value(method).toObject();
    QJsonValue response = operation.value("responses").toObject().value(QString::number(status));
    response = resolve(document, response);
    return response.toObject().value("content").toObject().value("application/json").toObject().value("schema");
}

} // namespace tarvo::testing
