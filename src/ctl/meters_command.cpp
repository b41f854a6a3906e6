// "meters": readings of the unit's meters.
#include <QDeadlineTimer>
#include <QThread>
#include <charconv>

#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/meter_names.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"

namespace tarvo::ctl {
namespace {

// The unit reports its meters about 30 times a second; a reading is taken this often.
constexpr int kReadingPeriodMs = 100;
// A meter cell the unit has not reported yet.
constexpr int32_t kNotReported = 65535;

// One cell still at the marker is enough to keep runMeters waiting. A reading of 0 counts as
// reported.
bool reported(Link& link) {
    for (const MeterName& m : kMeterNames)
        if (link.meter(m.reading) == kNotReported) return false;
    return true;
}

int runMeters(CommandContext& c) {
    int count = 1;
    if (const auto given = c.line.value("--count")) {
        const char* end = given->data() + given->size();
        // The number must use up the whole text: "5" passes, while "5x" stops at the x and is
        // refused. So are "0" and a number too large for int.
        if (const auto [p, ec] = std::from_chars(given->data(), end, count); ec != std::errc() || p != end || count < 1)
            return c.usage("--count needs a number from 1");
    }
    // Options and their values are not among the words, so "meters --count 5" still has just one.
    if (c.line.words.size() != 1) return c.usage("meters takes no argument");
    Link& link = c.session.link();
    QDeadlineTimer deadline(kReportWaitMs);
    while (!reported(link)) {
        // A lost link ends the wait at once instead of at the deadline, with the same status 6.
        if (deadline.hasExpired() || !link.isConnected())
            return c.out.fail({exit_status::Timeout, "meters: the unit sent no meter readings in time"});
        // Looks again every 100 / 5 = 20 ms, so the first reading follows soon after the last cell
        // is filled.
        QThread::msleep(kReadingPeriodMs / 5);
    }
    for (int i = 0; i < count && !c.interrupted(); ++i) {
        // The pause stands between readings and not before the first: three readings take two
        // pauses, about 200 ms.
        if (i > 0) QThread::msleep(kReadingPeriodMs);
        c.session.pumpEvents();
        QJsonObject json;
        std::string text;
        for (const MeterName& m : kMeterNames) {
            const int32_t value = link.meter(m.reading);
            json[QString::fromUtf8(m.name.data(), static_cast<qsizetype>(m.name.size()))] = value;
            text += std::string(text.empty() ? "" : " ") + std::string(m.name) + "=" + std::to_string(value);
        }
        c.out.line(text);
        c.out.object(json);
    }
    return exit_status::Ok;
}

} // namespace

const CommandEntry kMetersCommand{"meters", "meters [--count N]",
                                  "Shows N readings of the unit's meters (default 1), a tenth of a second apart:\n"
                                  "input and output levels, gain reduction, the bands and the clipper.",
                                  nullptr, runMeters};

} // namespace tarvo::ctl
