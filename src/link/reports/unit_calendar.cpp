#include "link/reports/unit_calendar.h"

namespace tarvo {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

} // namespace

UnitCalendar unitTimeToCalendar(uint32_t seconds) {
    UnitCalendar c;
    uint32_t days = seconds / 86400;
    uint32_t rest = seconds % 86400;
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest % 3600 / 60);
    c.second = static_cast<int>(rest % 60);

    // A 32-bit count spans at most 49711 days (until 2106), so walking whole
    // years and then months is short and keeps the leap rules plain.
    int year = 1970;
    while (true) {
        uint32_t yearDays = isLeapYear(year) ? 366 : 365;
        if (days < yearDays) break;
        days -= yearDays;
        ++year;
    }
    int month = 1;
    while (days >= static_cast<uint32_t>(daysInMonth(year, month))) {
        days -= static_cast<uint32_t>(daysInMonth(year, month));
        ++month;
    }
    c.year = year;
    c.month = month;
    c.day = static_cast<int>(days) + 1;
    return c;
}

} // namespace tarvo
