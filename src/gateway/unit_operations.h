#pragma once
#include <QJsonObject>

#include "gateway/api_reply.h"

namespace tarvo {
class Panel;
}

namespace tarvo::gateway {

// What the API does on a unit, run on the unit's thread with its panel.
// Each answers with the reply to send; the unit's refusals come back as
// errors with the unit's own message.

// {"presets":[{"number","name","algorithm","user","onAir"}...]}
ApiReply listPresets(Panel& panel);
// body {"number": N} or {"name": "..."}, "confirm": bool. 409 with the
// unit's question when it asks about unsaved changes and confirm is not true.
ApiReply selectPreset(Panel& panel, const QJsonObject& body);
// A parameter by id or caption: its position and the label the panel shows.
ApiReply readParameter(Panel& panel, const QString& control);
// body {"position": N} or {"label": "+1.5dB"} (or "value": either).
ApiReply writeParameter(Panel& panel, const QString& control, const QJsonObject& body, QJsonObject* oldValue);

} // namespace tarvo::gateway
