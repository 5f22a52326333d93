/*
 * Converts a whole serial day number of either date system into a calendar date and weekday with
 * std::chrono.
 */
#include "workbook/serial_date.h"

#include <chrono>

namespace tabvane::workbook {

SerialDate dateOfSerial(long long days, bool system1904)
{
    using namespace std::chrono;
    if (!system1904 && days == 60)
        return {1900, 2, 29, 3};
    sys_days epoch = system1904 ? sys_days(year(1904) / 1 / 1) : sys_days(year(1899) / 12 / 30);
    // Before day 60 the count starts a day later: serial 1 is 1 January 1900, while serial 61,
    // counted from 30 December 1899, is 1 March 1900.
    if (!system1904 && days < 60)
        epoch += std::chrono::days(1);
    const sys_days when = epoch + std::chrono::days(days);
    const year_month_day date(when);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(weekday(when).c_encoding())};
}

}  // namespace tabvane::workbook
