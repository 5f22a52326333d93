#pragma once

namespace tabvane::workbook {

// A day and time from a spreadsheet's serial number (days since its epoch,
// the time of day its fraction).
struct SerialDate {
    int year = 1900;
    int month = 1;  // 1 to 12
    int day = 1;  // 1 to 31
    int weekday = 0;  // 0 Sunday to 6 Saturday
};

// The 1900 date system counts 29 February 1900, which never was, as day 60
// (a Lotus habit kept for its files): days before it are one day later than
// the calendar says. The 1904 system counts from 1 January 1904.
SerialDate dateOfSerial(long long days, bool system1904);

}  // namespace tabvane::workbook
