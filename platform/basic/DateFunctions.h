#pragma once

#include "platform/basic/Variant.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace vb {

// First day of the week for Weekday and DateDiff("ww").
enum FirstDayOfWeek : int {
    vbSunday = 1, vbMonday, vbTuesday, vbWednesday, vbThursday, vbFriday, vbSaturday
};

// Returns the calendar day of a date (its time of day ignored); 30/12/1899 for day 0.
QDate toQDate(Date date);
// Returns the day number of a calendar day. Throws RuntimeError 5 for an invalid QDate.
Date fromQDate(const QDate &date);
// Returns the date as a point on a straight time line: the runtime stores 29/12/1899 06:00 as -1.25,
// so negative days carry their time of day as a positive fraction.
double timeLine(Date date);
// The inverse of timeLine.
Date fromTimeLine(double value);

/**
 * Returns the date of a year, month and day as DateSerial does: a year 0 to 29 is 2000 to 2029 and
 * 30 to 99 is 1930 to 1999; months and days outside their range roll into the neighbouring months
 * and years (month 13 is January of the next year, day 0 the last day of the month before).
 * Throws RuntimeError 5 when the result lies outside 01/01/100 to 31/12/9999.
 */
Date DateSerial(int year, int month, int day);

/**
 * Adds whole intervals to a date as DateAdd does: "d", "y" and "w" days, "ww" weeks, "m" months,
 * "q" quarters, "yyyy" years, "h", "n", "s" hours, minutes, seconds (letter case ignored). The number
 * is rounded half to even first. Moving by months or years keeps the day, and a day the target month
 * does not have (29 February, a 31st) becomes its last day: DateAdd("yyyy", 1, 29/02/2004) is
 * 28/02/2005. Throws RuntimeError 5 for another interval or a result outside the date range.
 */
Date DateAdd(const QString &interval, double number, Date date);

/**
 * Counts the interval boundaries between two dates as DateDiff does: "d"/"y" midnights, "w" whole
 * weeks, "ww" first days of the week, "m" month ends, "q" quarter ends, "yyyy" year ends, "h", "n",
 * "s" hour, minute, second boundaries. DateDiff("yyyy", 31/12/2009, 01/01/2010) is 1. Negative when
 * the second date is the earlier. Throws RuntimeError 5 for another interval, 6 beyond 32 bits.
 */
std::int32_t DateDiff(const QString &interval, Date date1, Date date2,
                      FirstDayOfWeek firstDay = vbSunday);

int Year(Date date);
int Month(Date date);
int Day(Date date);
// Returns the day of the week, 1 for the first day given (Sunday by default) to 7.
int Weekday(Date date, FirstDayOfWeek firstDay = vbSunday);
int Hour(Date date);
int Minute(Date date);
int Second(Date date);

// Returns the current local date and time, to the second.
Date Now();
// Returns today's date with no time of day.
Date Today();

} // namespace vb
