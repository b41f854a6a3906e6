// "time set" and "date set": the unit's clock, by default to the host's local time.
#include <QDate>
#include <QTime>
#include <cstdio>

#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/schedule_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/result_codes.h"

namespace tarvo::ctl {
namespace {

// The unit's clock counts from 1 January 1970.
constexpr int kFirstYear = 1970;

int finish(CommandContext& c, const std::string& what, const std::string& value, int32_t code) {
    if (code != result::Ok) return c.out.fail(unitFailure(what, code));
    c.out.line(what + ": " + value);
    c.out.object({{"command", QString::fromStdString(what)}, {"value", QString::fromStdString(value)}});
    return exit_status::Ok;
}

int runTime(CommandContext& c) {
    if (c.line.word(1) != "set" || c.line.words.size() > 3) return c.usage("time needs set [HH:MM:SS]");
    int hour = 0, minute = 0, second = 0;
    if (c.line.words.size() == 3) {
        if (!parseTimeOfDay(c.line.word(2), hour, minute, second)) return c.usage("times are written HH:MM[:SS]");
    } else {
        const QTime now = QTime::currentTime();
        hour = now.hour();
        minute = now.minute();
        second = now.second();
    }
    const int32_t code = c.session.link().setTime(hour, minute, second);
    return finish(c, "time set", timeOfDayText(hour, minute, second), code);
}

int runDate(CommandContext& c) {
    if (c.line.word(1) != "set" || c.line.words.size() > 3) return c.usage("date needs set [YYYY-MM-DD]");
    QDate date = QDate::currentDate();
    if (c.line.words.size() == 3) {
        date = QDate::fromString(QString::fromStdString(c.line.word(2)), Qt::ISODate);
        if (!date.isValid()) return c.usage("dates are written YYYY-MM-DD");
    }
    if (date.year() < kFirstYear) return c.usage("the unit's calendar starts in " + std::to_string(kFirstYear));
    const int32_t code = c.session.link().setDate(date.year(), date.month(), date.day());
    return finish(c, "date set", date.toString(Qt::ISODate).toStdString(), code);
}

} // namespace

const CommandEntry kTimeCommand{"time", "time set [HH:MM:SS]",
                                "Sets the unit's clock to the time given, or to the host's local time.", nullptr,
                                runTime};

const CommandEntry kDateCommand{"date", "date set [YYYY-MM-DD]",
                                "Sets the unit's date to the date given, or to the host's local date.", nullptr,
                                runDate};

} // namespace tarvo::ctl
