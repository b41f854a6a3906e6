/*
 * Copies a connected unit's latest reports from the link and panel into a UnitStatus for
 * publishing. Missing data is kept apart from zero: without a clock or meters the optional is
 * cleared, and a reduction meter without a reading is left out. The version and preset name are
 * converted from Windows-1252 to UTF-8 on the way.
 */
#include "gateway/unit_status_reader.h"

#include <array>
#include <string>

#include "gateway/meter_scale.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/text_codec.h"

namespace tarvo::gateway {

namespace {

constexpr int kEpochYear = 1970;

void readClock(const Link& link, const QDateTime& now, UnitStatus& status) {
    int h = 0, m = 0, s = 0, y = 0, mo = 0, d = 0;
    // A year of 1970 or earlier counts as no clock, just as a failed read does.
    if (link.unitTime(h, m, s) != result::Ok || link.unitDate(y, mo, d) != result::Ok || y <= kEpochYear) {
        status.unitClock.reset();
        return;
    }
    const QDateTime unit(QDate(y, mo, d), QTime(h, m, s), Qt::LocalTime);
    if (!unit.isValid()) {
        status.unitClock.reset();
        return;
    }
    status.unitClock = unit;
    // Positive when the unit is ahead: unit 12:00:05 against host 12:00:02 gives 3.0.
    status.clockOffsetSeconds = static_cast<double>(now.msecsTo(unit)) / 1000.0;
}

void readMeters(const Link& link, UnitStatus& status) {
    const int32_t inL = link.meter(InputLeft);
    // A negative value is taken as no reading, and the left input decides this for the whole set.
    if (inL < 0) {
        status.meters.reset();
        return;
    }
    MeterLevels levels;
    const int32_t inR = link.meter(InputRight);
    levels.inputLeft = levelDb(inL);
    levels.inputRight = levelDb(inR);
    levels.inputOver = ((inL | inR) & kMeterOverFlag) != 0;
    levels.outputLeft = levelDb(link.meter(OutputLeft));
    levels.outputRight = levelDb(link.meter(OutputRight));
    for (const GainReductionMeter& g : kGainReductionMeters) {
        const int32_t r = link.meter(g.reading);
        if (r >= 0) levels.gainReduction.emplace_back(QString::fromLatin1(g.name), gainReductionDb(g, r));
    }
    status.meters = std::move(levels);
}

} // namespace

void readLinkStatus(const Link& link, const Panel& panel, const QDateTime& now, UnitStatus& status) {
    status.style = QString::fromStdString(link.unitStyle());
    std::array<uint8_t, 9> bytes{};
    std::string version;
    status.version =
        link.versionData(bytes, version) > 0 ? QString::fromStdString(platform::cp1252ToUtf8(version)) : QString();
    status.level = panel.security().level();
    readClock(link, now, status);
    std::string name;
    // Entry 0 is the preset on air, its number being the return value.
    status.presetNumber = link.presetEntry(0, &name, nullptr);
    status.presetName = QString::fromStdString(platform::cp1252ToUtf8(name));
    status.presetModified = panel.presetModified();
    readMeters(link, status);
}

} // namespace tarvo::gateway
