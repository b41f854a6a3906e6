/*
 * Answers API requests on a unit by checking the input, calling the unit's link or panel, and
 * turning the outcome into an ApiReply. Presets go through the link, parameters through the
 * panel's control table and values. Requests pass connected() before they touch the unit, so one
 * without a logged-in session gets "unavailable" instead of old data. After a successful preset
 * change the panel's own record is brought into line, since the published status reads its
 * modified flag from there.
 */
#include "gateway/unit_operations.h"

#include <QJsonArray>
#include <string>

#include "gateway/control_lookup.h"
#include "gateway/json_fields.h"
#include "link/commands/preset_replies.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/text_codec.h"

namespace tarvo::gateway {

namespace {

constexpr const char* kAlgorithmRefused = "ERROR: Algorithm";
// Far above any preset list; the link checks the real count.
constexpr int kHighestPresetNumber = 100000;
// The unit's values are 0 to 32767.
constexpr int kHighestPosition = 32767;

// The unit's texts are Windows-1252; without this step letters beyond ASCII would come out wrong
// in the JSON.
QString fromUnit(const std::string& bytes) { return QString::fromStdString(platform::cp1252ToUtf8(bytes)); }

// An open transport is not enough: the login must have succeeded too, which the panel keeps as its
// session result.
bool connected(Panel& panel) {
    return panel.link() && panel.link()->isConnected() && panel.sessionResult() == result::Ok;
}

ApiReply notConnected() {
    return ApiReply::error(http_status::ServiceUnavailable, "unavailable",
                           QStringLiteral("the gateway is not logged in to the unit"));
}

// A timeout, a lost link or a refused one becomes "unavailable", which a client may try again
// later; any other code counts as the unit's refusal. The text in what opens the message.
ApiReply linkFailure(int32_t code, const char* what) {
    if (code == result::Timeout || code == result::LinkLost || code == result::Refused)
        return ApiReply::error(http_status::ServiceUnavailable, "unavailable",
                               QStringLiteral("%1: the unit did not answer (%2)").arg(QLatin1String(what)).arg(code));
    return ApiReply::error(http_status::UnprocessableByUnit, "refused_by_unit",
                           QStringLiteral("%1 failed (%2)").arg(QLatin1String(what)).arg(code));
}

QJsonObject parameterJson(Panel& panel, const ControlMatch& control) {
    const int position = panel.getValue(control.controlId);
    QJsonObject out{{"control", control.controlId},
                    {"caption", control.caption},
                    {"position", position},
                    {"positions", control.positions}};
    // A position without a label, such as 5 where there are three labels, gives null instead of an
    // index past the list.
    out.insert("label", position >= 0 && position < control.labels.size() ? QJsonValue(control.labels[position])
                                                                          : QJsonValue(QJsonValue::Null));
    return out;
}

} // namespace

ApiReply listPresets(Panel& panel) {
    if (!connected(panel)) return notConnected();
    Link& link = *panel.link();
    // Entry 0 stands for the preset on air and returns its number; the list itself starts at 1.
    const int onAir = link.presetEntry(0, nullptr, nullptr);
    QJsonArray list;
    std::string name, algorithm;
    // Runs until an entry returns 0, which marks the end of the list.
    for (int k = 1; link.presetEntry(k, &name, &algorithm) != 0; ++k) {
        list.append(QJsonObject{{"number", k},
                                {"name", fromUnit(name)},
                                {"algorithm", fromUnit(algorithm)},
                                {"user", link.isUserPreset(k)},
                                {"onAir", k == onAir}});
    }
    return ApiReply::ok({{"presets", list}});
}

ApiReply selectPreset(Panel& panel, const QJsonObject& body) {
    if (!connected(panel)) return notConnected();
    Link& link = *panel.link();
    int number = 0;
    // A numeric "number" wins when both keys are given; a "number" of another type is passed over
    // in favour of "name".
    if (body.value("number").isDouble()) {
        const std::optional<int> n = wholeNumber(body.value("number"), 1, kHighestPresetNumber);
        if (!n)
            return ApiReply::error(http_status::BadRequest, "bad_request",
                                   QStringLiteral("number must be a whole number from 1"));
        number = *n;
    } else if (body.value("name").isString()) {
        // findPreset gets the name in the unit's own encoding, the reverse of fromUnit.
        const std::string name = platform::utf8ToCp1252(body.value("name").toString().toStdString());
        number = link.findPreset(name);
        if (number <= 0)
            return ApiReply::error(http_status::NotFound, "not_found",
                                   QStringLiteral("no preset is named \"%1\"").arg(body.value("name").toString()));
    } else {
        return ApiReply::error(http_status::BadRequest, "bad_request",
                               QStringLiteral("give \"number\" (1 or more) or \"name\" (text)"));
    }
    // Rejected rather than read as false: toBool would turn the text "true" into false, and the
    // client would get a conflict it thought it had confirmed.
    if (body.contains("confirm") && !body.value("confirm").isBool())
        return ApiReply::error(http_status::BadRequest, "bad_request", QStringLiteral("confirm must be true or false"));
    const bool confirm = body.value("confirm").toBool(false);
    // The unit asks only when changes would be lost, so the change is
    // confirmed only once it has asked; a confirmation given beforehand
    // would wait for a question that never comes.
    int32_t r = link.selectPreset(number, false);
    if (r == result::NeedsConfirmation && confirm) r = link.selectPreset(number, true);
    if (r == result::NeedsConfirmation)
        return ApiReply::error(http_status::Conflict, "conflict",
                               QString::fromLatin1(preset_reply::kLoseChanges.data(),
                                                   static_cast<qsizetype>(preset_reply::kLoseChanges.size())));
    if (r == result::AlgorithmRefused)
        return ApiReply::error(http_status::UnprocessableByUnit, "refused_by_unit", QLatin1String(kAlgorithmRefused));
    // kHighestPresetNumber lets through numbers beyond the unit's list; the link turns them down
    // here.
    if (r == result::InvalidArgument)
        return ApiReply::error(http_status::NotFound, "not_found", QStringLiteral("no preset %1").arg(number));
    if (r == result::ErrorReply)
        return ApiReply::error(http_status::ServiceUnavailable, "unavailable",
                               QStringLiteral("the unit's preset list has not come yet"));
    if (r != result::Ok) return linkFailure(r, "preset change");
    // The panel is told now and not left to the next preset report, so a status published right
    // after this job already shows the preset as unmodified.
    panel.setPresetModified(false);
    panel.setCurrentPreset(number);
    std::string name;
    link.presetEntry(number, &name, nullptr);
    return ApiReply::ok({{"preset", QJsonObject{{"number", number}, {"name", fromUnit(name)}, {"modified", false}}}});
}

// The control is looked up before the connection is checked, so an unknown one gives not_found
// even while the unit is off line.
ApiReply readParameter(Panel& panel, const QString& control) {
    const ControlLookup found = findControl(panel.controlTable(), control);
    if (!found.match) return ApiReply::error(http_status::NotFound, "not_found", found.problem);
    if (!connected(panel)) return notConnected();
    return ApiReply::ok(parameterJson(panel, *found.match));
}

ApiReply writeParameter(Panel& panel, const QString& control, const QJsonObject& body, QJsonObject* oldValue) {
    const ControlLookup found = findControl(panel.controlTable(), control);
    if (!found.match) return ApiReply::error(http_status::NotFound, "not_found", found.problem);
    const ControlMatch& c = *found.match;
    // The key only sets precedence: position, then label, then value. The type of what it holds
    // decides the reading, so {"position": "+1.5dB"} is taken as a label too.
    const QJsonValue given = body.contains("position") ? body.value("position")
                             : body.contains("label")  ? body.value("label")
                                                       : body.value("value");
    std::optional<int> position;
    if (given.isDouble()) {
        // With 4 positions the range is 0 to 3; a control without a position count takes the
        // unit's full range.
        position = wholeNumber(given, 0, c.positions > 0 ? c.positions - 1 : kHighestPosition);
    } else if (given.isString()) {
        position = positionFor(c, given.toString());
    }
    if (!position)
        return ApiReply::error(http_status::BadRequest, "bad_request",
                               QStringLiteral("give \"position\" (0 to %1) or \"label\" (one of the panel's labels)")
                                   .arg(c.positions - 1));
    if (!connected(panel)) return notConnected();
    // Taken before setValue, or the caller would be given the new value as the old one.
    if (oldValue) *oldValue = parameterJson(panel, c);
    panel.setValue(c.controlId, *position);
    if (panel.widget(c.controlId)) {
        panel.setWidgetValue(c.controlId, *position);
        panel.drawPanel();
    }
    // Read back from the panel instead of echoing the request, in the same form as readParameter's
    // reply.
    return ApiReply::ok(parameterJson(panel, c));
}

} // namespace tarvo::gateway
