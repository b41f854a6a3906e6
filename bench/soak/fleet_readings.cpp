/*
 * Merges two replies of the gateway into one map keyed by unit name: the JSON gives state and
 * meters, the metrics text gives the link numbers. Neither reader clears the map, so they can run
 * in either order, and a number that is not reported stays at kAbsent in a new entry.
 */
#include "soak/fleet_readings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace tarvo::soak {

namespace {

constexpr const char* kUnitLabel = "unit=\"";

struct MetricField {
    const char* name;
    // A pointer to member, so that one loop can store a sample in whichever field its metric name
    // selects.
    double UnitReading::*field;
};

constexpr MetricField kMetricFields[] = {
    {"tarvo_link_connects_total", &UnitReading::connects},
    {"tarvo_link_losses_total", &UnitReading::losses},
    {"tarvo_link_up", &UnitReading::linkUp},
    {"tarvo_seconds_since_report", &UnitReading::sinceReport},
};

// The value of unit="..." in a label set, escapes undone; false without one.
bool unitLabel(const QByteArray& labels, std::string& unit) {
    const qsizetype start = labels.indexOf(kUnitLabel);
    // The match has to start the set or follow a comma; otherwise subunit="U01" would pass for a
    // unit label.
    if (start < 0 || (start > 0 && labels[start - 1] != ',')) return false;
    unit.clear();
    for (qsizetype i = start + static_cast<qsizetype>(std::char_traits<char>::length(kUnitLabel)); i < labels.size();
         ++i) {
        const char c = labels[i];
        if (c == '"') return true;
        if (c == '\\' && i + 1 < labels.size()) {
            // Skips the backslash and takes the next character as it is, so an escaped quote does
            // not end the value; only \n turns into another character, a newline.
            const char escaped = labels[++i];
            unit += escaped == 'n' ? '\n' : escaped;
        } else {
            unit += c;
        }
    }
    return false;
}

} // namespace

bool readUnitsJson(const QByteArray& body, FleetReadings& readings) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject() || !doc.object().value("units").isArray()) return false;
    for (const QJsonValue& value : doc.object().value("units").toArray()) {
        const QJsonObject unit = value.toObject();
        const std::string name = unit.value("name").toString().toStdString();
        // Units read before a nameless one stay in readings even though the result is false.
        if (name.empty()) return false;
        UnitReading& reading = readings[name];
        reading.state = unit.value("link").toObject().value("state").toString().toStdString();
        reading.hasMeters = unit.value("meters").isObject();
    }
    return true;
}

bool readMetricsText(const QByteArray& text, FleetReadings& readings) {
    bool any = false;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype open = line.indexOf('{');
        // The last brace is taken, so a } inside a label value does not cut the set short.
        const qsizetype close = line.lastIndexOf('}');
        if (open <= 0 || close < open) continue;
        const QByteArray name = line.left(open);
        for (const MetricField& metric : kMetricFields) {
            if (name != metric.name) continue;
            std::string unit;
            bool parsed = false;
            const double value = line.mid(close + 1).trimmed().toDouble(&parsed);
            // For tarvo_link_connects_total{unit="U01"} 3, the text after the brace trims to 3 and
            // connects of U01 becomes 3. Both parts are checked before readings is touched, so a
            // bad line adds no entry.
            if (!unitLabel(line.mid(open + 1, close - open - 1), unit) || !parsed) continue;
            readings[unit].*metric.field = value;
            any = true;
        }
    }
    return any;
}

} // namespace tarvo::soak
