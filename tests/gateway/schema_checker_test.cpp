// The test's own schema checker finds what does not fit.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "gateway/support/schema_checker.h"

namespace tarvo::testing {
namespace {

// Thing brings together the rules under test: required names, an enum, a nullable string, an array
// whose items are reached by $ref, and a map typed by additionalProperties.
const char* kDocument = R"({"components":{"schemas":{
  "Thing":{"type":"object","required":["id","kind"],"properties":{
    "id":{"type":"integer"},"kind":{"type":"string","enum":["a","b"]},
    "note":{"type":"string","nullable":true},
    "items":{"type":"array","items":{"$ref":"#/components/schemas/Item"}},
    "map":{"type":"object","additionalProperties":{"type":"number"}}}},
  "Item":{"type":"object","required":["x"],"properties":{"x":{"type":"boolean"}}}}}})";

TEST(SchemaChecker, FindsEachKindOfMismatch) {
    const QJsonObject doc = QJsonDocument::fromJson(kDocument).object();
    // The check starts from a $ref, so every case also goes through the lookup in the document.
    const QJsonObject ref{{"$ref", "#/components/schemas/Thing"}};
    struct Case {
        const char* json;
        bool fits;
    };
    // Each case that must not fit breaks a single rule and is otherwise valid, so a rule that
    // stops working shows as one failing case. The last one shows that nullable lets null through
    // but not a number.
    const std::vector<Case> cases = {
        {R"({"id":1,"kind":"a"})", true},
        {R"({"id":1,"kind":"a","note":null,"items":[{"x":true}],"map":{"k":1.5}})", true},
        {R"({"kind":"a"})", false},
        {R"({"id":1.5,"kind":"a"})", false},
        {R"({"id":"1","kind":"a"})", false},
        {R"({"id":1,"kind":"c"})", false},
        {R"({"id":1,"kind":"a","items":[{"x":1}]})", false},
        {R"({"id":1,"kind":"a","items":[{}]})", false},
        {R"({"id":1,"kind":"a","map":{"k":"v"}})", false},
        {R"({"id":1,"kind":"a","note":5})", false},
    };
    for (const Case& c : cases) {
        const QStringList problems = checkAgainstSchema(doc, ref, QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(problems.isEmpty(), c.fits) << c.json << " " << problems.join("; ").toStdString();
    }
}

} // namespace
} // namespace tarvo::testing
