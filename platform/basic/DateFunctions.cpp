/*
 * Does date arithmetic on day numbers counted from 30/12/1899. Stored dates before day 0 carry
 * their time of day away from zero, so calculations pass through timeLine first and come back
 * through fromTimeLine, mostly inside checkedDate, which also enforces the date range. Month and
 * year work is left to QDate. Differences and the parts of a date rest on secondsOf, so that day,
 * hour, minute and second agree with one another.
 */
#include "platform/basic/DateFunctions.h"

#include "platform/basic/RuntimeError.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kFirstDay = -657434; // 01/01/100
constexpr double kLastDay = 2958465;  // 31/12/9999
constexpr std::int64_t kSecondsPerDay = 86400;

// Divides rounding down, where C++ rounds towards zero: floorDiv(-1, 12) is -1, not 0. Seconds
// before day 0 need this to fall into the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

Date checkedDate(double timeLineValue)
{
    // Written as a negated range test so that NaN is refused too. The upper bound is open at the
    // day after the last, which lets 31/12/9999 keep a time of day.
    if (!(timeLineValue >= kFirstDay && timeLineValue < kLastDay + 1))
        RuntimeError::raise(ErrInvalidCall);
    return fromTimeLine(timeLineValue);
}

// The day and month moved to a year and month; a day the target month lacks becomes its last day.
Date addMonths(Date date, std::int64_t months)
{
    const QDate day = toQDate(date);
    // Months counted from year 0, so one division gives year and month: 31/01/2004 plus 1 is
    // 24049, year 2004 and month 2, and the day is cut to 29.
    const std::int64_t total = std::int64_t(day.year()) * 12 + (day.month() - 1) + months;
    const std::int64_t year = floorDiv(total, 12);
    if (year < 100 || year > 9999)
        RuntimeError::raise(ErrInvalidCall);
    const int month = int(total - year * 12) + 1;
    const QDate first(int(year), month, 1);
    const QDate target(int(year), month, std::min(day.day(), first.daysInMonth()));
    const double line = timeLine(date);
    const double timeOfDay = line - std::floor(line);
    return checkedDate(fromQDate(target).serial + timeOfDay);
}

std::int64_t secondsOf(Date date)
{
    // Rounding absorbs the error of holding a time as a fraction of a day; 23:59:59.6 becomes
    // midnight of the next day.
    return std::llround(timeLine(date) * double(kSecondsPerDay));
}

std::int64_t dayOf(Date date)
{
    return floorDiv(secondsOf(date), kSecondsPerDay);
}

int secondOfDay(Date date)
{
    return int(secondsOf(date) - dayOf(date) * kSecondsPerDay);
}

// 0 for the first day of the week.
int weekdayIndex(std::int64_t day, FirstDayOfWeek firstDay)
{
    const int sundayBased = int(((day - 1) % 7 + 7) % 7); // day 1, 31/12/1899, was a Sunday
    return ((sundayBased - (int(firstDay) - 1)) % 7 + 7) % 7;
}

std::int32_t checkedLong(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        RuntimeError::raise(ErrOverflow);
    return std::int32_t(value);
}

} // namespace

QDate toQDate(Date date)
{
    // Truncation, not floor: the stored -1.25 belongs to day -1, and floor would give -2.
    return kDayZero.addDays(static_cast<qint64>(std::trunc(date.serial)));
}

Date fromQDate(const QDate &date)
{
    if (!date.isValid())
        RuntimeError::raise(ErrInvalidCall);
    return Date(static_cast<double>(kDayZero.daysTo(date)));
}

double timeLine(Date date)
{
    const double day = std::trunc(date.serial);
    const double fraction = date.serial - day;
    // -1.25 splits into day -1 and fraction -0.25 and becomes -0.75, a quarter of a day after day
    // -1 begins.
    return date.serial < 0 && fraction != 0 ? day - fraction : date.serial;
}

Date fromTimeLine(double value)
{
    const double day = std::floor(value);
    const double fraction = value - day;
    return Date(day < 0 && fraction > 0 ? day - fraction : value);
}

Date DateSerial(int year, int month, int day)
{
    std::int64_t y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    const std::int64_t total = y * 12 + (std::int64_t(month) - 1);
    const std::int64_t first = floorDiv(total, 12);
    // Wider than the final range, because the day can still bring the result back: year 10000,
    // month 1, day 0 is 31/12/9999. checkedDate makes the exact test.
    if (first < 0 || first > 10000)
        RuntimeError::raise(ErrInvalidCall);
    const QDate start(int(first), int(total - first * 12) + 1, 1);
    return checkedDate(fromQDate(start).serial + (double(day) - 1));
}

Date DateAdd(const QString &interval, double number, Date date)
{
    const double rounded = std::nearbyint(number);
    if (!(std::fabs(rounded) <= 2147483647.0))
        RuntimeError::raise(ErrOverflow);
    const auto n = static_cast<std::int64_t>(rounded);
    const QString i = interval.toLower();
    const double line = timeLine(date);
    // Days are added on the time line so that the time of day survives crossing day 0: 29/12/1899
    // 06:00 plus 1 is -0.75 + 1 = 0.25, 06:00 on day 0.
    if (i == u"d" || i == u"y" || i == u"w")
        return checkedDate(line + double(n));
    if (i == u"ww")
        return checkedDate(line + double(n) * 7);
    if (i == u"m")
        return addMonths(date, n);
    if (i == u"q")
        return addMonths(date, n * 3);
    if (i == u"yyyy")
        return addMonths(date, n * 12);
    if (i == u"h" || i == u"n" || i == u"s") {
        const std::int64_t unit = i == u"h" ? 3600 : i == u"n" ? 60 : 1;
        return checkedDate(double(secondsOf(date) + n * unit) / double(kSecondsPerDay));
    }
    RuntimeError::raise(ErrInvalidCall);
}

std::int32_t DateDiff(const QString &interval, Date date1, Date date2, FirstDayOfWeek firstDay)
{
    const QString i = interval.toLower();
    const std::int64_t days = dayOf(date2) - dayOf(date1);
    if (i == u"d" || i == u"y")
        return checkedLong(days);
    if (i == u"w")
        return checkedLong(days / 7);
    if (i == u"ww") {
        const std::int64_t start1 = dayOf(date1) - weekdayIndex(dayOf(date1), firstDay);
        const std::int64_t start2 = dayOf(date2) - weekdayIndex(dayOf(date2), firstDay);
        return checkedLong((start2 - start1) / 7);
    }
    // Going through dayOf puts a time that rounds up to midnight in the new day's month and year.
    const QDate d1 = toQDate(fromTimeLine(double(dayOf(date1))));
    const QDate d2 = toQDate(fromTimeLine(double(dayOf(date2))));
    if (i == u"m")
        return checkedLong((d2.year() - d1.year()) * 12 + (d2.month() - d1.month()));
    if (i == u"q")
        return checkedLong((d2.year() - d1.year()) * 4 + ((d2.month() - 1) / 3 - (d1.month() - 1) / 3));
    if (i == u"yyyy")
        return checkedLong(d2.year() - d1.year());
    if (i == u"h" || i == u"n" || i == u"s") {
        const std::int64_t unit = i == u"h" ? 3600 : i == u"n" ? 60 : 1;
        // Rounding both sides down before subtracting counts boundaries: 09:59 to 10:01 is one
        // hour, though two minutes apart.
        return checkedLong(floorDiv(secondsOf(date2), unit) - floorDiv(secondsOf(date1), unit));
    }
    RuntimeError::raise(ErrInvalidCall);
}

int Year(Date date)
{
    return toQDate(fromTimeLine(double(dayOf(date)))).year();
}

int Month(Date date)
{
    return toQDate(fromTimeLine(double(dayOf(date)))).month();
}

int Day(Date date)
{
    return toQDate(fromTimeLine(double(dayOf(date)))).day();
}

int Weekday(Date date, FirstDayOfWeek firstDay)
{
    return weekdayIndex(dayOf(date), firstDay) + 1;
}

int Hour(Date date)
{
    return secondOfDay(date) / 3600;
}

int Minute(Date date)
{
    return secondOfDay(date) / 60 % 60;
}

int Second(Date date)
{
    return secondOfDay(date) % 60;
}

Date Now()
{
    // The clock is read once, so date and time belong to the same moment. Milliseconds are
    // dropped, not rounded, so the result is not ahead of the clock.
    const QDateTime now = QDateTime::currentDateTime();
    const int seconds = now.time().msecsSinceStartOfDay() / 1000;
    return Date(fromQDate(now.date()).serial + double(seconds) / double(kSecondsPerDay));
}

Date Today()
{
    return fromQDate(QDate::currentDate());
}

} // namespace vb
