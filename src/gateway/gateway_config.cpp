/*
 * Turns the INI file into a list of checked units and a list of problems, going on after a bad
 * value so that one reading names as many problems as it can. readGatewayConfig() first refuses a
 * file it cannot take as plain INI text, then reads [server], then each [unit.NAME] group through
 * readUnit(). The helpers share one problems list, and readUnit() knows a good unit by that list
 * not having grown. A bad [server] clears serverUsable, while a bad unit is only left out.
 */
#include "gateway/gateway_config.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>
#include <optional>
#include <string>

#include "gateway/unit_target.h"
#include "platform/streamed_setting_values.h"
#include "platform/whole_file.h"

namespace tarvo::gateway {

namespace {

constexpr const char* kUnitGroupPrefix = "unit.";
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 4;
// Indexed by level, so Engineer is 4; a new level needs kHighestLevel raised with it.
constexpr std::array<const char*, kHighestLevel + 1> kLevelNames = {"None", "Basic", "Operator", "Supervisor",
                                                                    "Engineer"};
constexpr qsizetype kLongestUnitName = 64;
constexpr double kLongestIdleSeconds = 86400;

// A unit name is used in URLs, metric labels and log lines: printable, no
// slash, no quote or backslash, not empty.
bool isUsableUnitName(const QString& name) {
    // The comparison with trimmed() refuses spaces at either end; spaces inside a name pass, as
    // isPrint() accepts them.
    if (name.isEmpty() || name.size() > kLongestUnitName || name.trimmed() != name) return false;
    for (QChar c : name) {
        if (!c.isPrint() || c == u'/' || c == u'"' || c == u'\\') return false;
    }
    return true;
}

// An absent key leaves out at its default and counts as success. False means that a value is
// present but does not parse; out is then untouched.
bool readDouble(QSettings& s, const char* key, double& out, QStringList& problems, const QString& where) {
    if (!s.contains(key)) return true;
    bool ok = false;
    const double v = s.value(key).toString().toDouble(&ok);
    if (!ok) {
        problems << QStringLiteral("%1: %2 is not a number").arg(where, QString::fromLatin1(key));
        return false;
    }
    out = v;
    return true;
}

bool readBool(QSettings& s, const char* key, bool& out, QStringList& problems, const QString& where) {
    if (!s.contains(key)) return true;
    const QString v = s.value(key).toString().trimmed().toLower();
    if (v == u"true" || v == u"yes" || v == u"1") {
        out = true;
    } else if (v == u"false" || v == u"no" || v == u"0") {
        out = false;
    } else {
        problems << QStringLiteral("%1: %2 must be true or false").arg(where, QString::fromLatin1(key));
        return false;
    }
    return true;
}

// The [server] group; false when the service cannot listen as it says.
bool readServer(QSettings& s, ServerAccessConfig& server, QStringList& problems) {
    server = readServerAccessConfig(s);
    if (server.error.isEmpty()) return true;
    problems << QStringLiteral("[server] %1").arg(server.error);
    return false;
}

// Goes on after a problem, so one reading lists what is wrong with the whole unit. The unit is
// filled in either way, and the caller must drop it when this returns false.
bool readUnit(QSettings& s, const QString& group, UnitConfig& unit, QStringList& problems) {
    const QString where = QStringLiteral("[%1]").arg(group);
    const size_t before = static_cast<size_t>(problems.size());
    // Cuts off the five characters of the prefix: unit.studio gives studio.
    unit.name = group.mid(static_cast<qsizetype>(qstrlen(kUnitGroupPrefix)));
    if (!isUsableUnitName(unit.name))
        problems << QStringLiteral("%1: a unit name is 1 to 64 printable characters without / \" or \\").arg(where);
    // From here on keys are relative to the group. A return before endGroup() would make the next
    // group be looked up inside this one.
    s.beginGroup(group);
    unit.target = s.value("target").toString().trimmed();
    if (const auto target = linkTargetFor(unit.target.toStdString()))
        unit.linkTarget = QString::fromStdString(*target);
    else
        problems << QStringLiteral("%1: target must be a.b.c.d[:port], com<n>: or <number>@com<n>: (not \"%2\")")
                        .arg(where, unit.target);
    // Without the key the level stays 1. levelFromText() gives 0 for a text it does not know,
    // which is no valid level for a unit.
    if (s.contains("level")) {
        unit.level = levelFromText(s.value("level").toString());
        if (unit.level == 0)
            problems << QStringLiteral("%1: level must be 1 to 4 or Basic, Operator, Supervisor, Engineer").arg(where);
    }
    unit.passwordFile = s.value("password_file").toString();
    unit.passwordCredential = s.value("password_credential").toString();
    // Equal when both are empty or both are set, so this asks for exactly one of the two.
    if (unit.passwordFile.isEmpty() == unit.passwordCredential.isEmpty())
        problems << QStringLiteral("%1: give either password_file or password_credential").arg(where);
    // The key alone is the problem; its value is kept out of the message, which may end up in a
    // log.
    if (s.contains("password"))
        problems << QStringLiteral("%1: a password is never written in the config; use password_file or "
                                   "password_credential")
                        .arg(where);
    readBool(s, "on_demand", unit.onDemand, problems, where);
    // The range is checked only when the value parsed, so a bad number gives one problem and not
    // two. With the key absent the default of 60 passes.
    if (readDouble(s, "on_demand_idle_seconds", unit.onDemandIdleSeconds, problems, where) &&
        (unit.onDemandIdleSeconds < 1 || unit.onDemandIdleSeconds > kLongestIdleSeconds))
        problems << QStringLiteral("%1: on_demand_idle_seconds must be 1 to 86400").arg(where);
    readDouble(s, "alarm_link_down_seconds", unit.alarms.linkDownSeconds, problems, where);
    readDouble(s, "alarm_silence_db", unit.alarms.silenceDb, problems, where);
    readDouble(s, "alarm_silence_seconds", unit.alarms.silenceSeconds, problems, where);
    readDouble(s, "alarm_clip_db", unit.alarms.clipDb, problems, where);
    readDouble(s, "alarm_clock_offset_seconds", unit.alarms.clockOffsetSeconds, problems, where);
    s.endGroup();
    return static_cast<size_t>(problems.size()) == before;
}

} // namespace

// A number is tried first: 3 gives 3, and 7 gives 0 without a look at the names. The search by
// name starts at Basic, so None gives 0 as well.
int levelFromText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok) return n >= kLowestLevel && n <= kHighestLevel ? n : 0;
    for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
        if (t.compare(QLatin1String(kLevelNames[static_cast<size_t>(level)]), Qt::CaseInsensitive) == 0) return level;
    }
    return 0;
}

// Unlike levelFromText() this accepts 0 and gives None; outside 0 to 4 the text is empty.
QString levelName(int level) {
    if (level < 0 || level > kHighestLevel) return QString();
    return QString::fromLatin1(kLevelNames[static_cast<size_t>(level)]);
}

ConfigReading readGatewayConfig(const QString& path) {
    ConfigReading reading;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable()) {
        reading.problems << QStringLiteral("%1: cannot read the config file").arg(path);
        reading.serverUsable = false;
        return reading;
    }
    // Qt would decode such a value from a binary stream, where a damaged
    // length asks for gigabytes; the file is the administrator's, so it is
    // refused rather than mended.
    std::string text;
    if (whole_file::read(QFile::encodeName(path).toStdString(), text)) {
        if (const std::optional<size_t> line = platform::firstStreamedValueLine(text)) {
            reading.problems << QStringLiteral(
                                    "%1: line %2: a value in Qt's binary form (such as @Variant(...)) is not "
                                    "read; write it as plain text")
                                    .arg(path)
                                    .arg(*line);
            reading.serverUsable = false;
            return reading;
        }
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        reading.problems << QStringLiteral("%1: not a valid INI file").arg(path);
        reading.serverUsable = false;
        return reading;
    }
    // The units are read even when [server] is unusable, so that their problems are reported in
    // the same run.
    reading.serverUsable = readServer(s, reading.config.server, reading.problems);
    for (const QString& group : s.childGroups()) {
        if (group == u"server") continue;
        if (!group.startsWith(QLatin1String(kUnitGroupPrefix))) {
            reading.problems << QStringLiteral("[%1]: unknown group (expected [server] or [unit.NAME])").arg(group);
            continue;
        }
        UnitConfig unit;
        if (readUnit(s, group, unit, reading.problems)) reading.config.units.push_back(unit);
    }
    return reading;
}

} // namespace tarvo::gateway
