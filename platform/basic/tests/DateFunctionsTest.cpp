/*
 * Checks calendar arithmetic on vb::Date values: building dates from parts, adding intervals,
 * counting boundaries and converting to and from QDate. Three tests are tables of cases written as
 * day/month/year text, where d() parses the inputs and text() renders the results, so they lean on
 * CDate and CStr as well. The last test works on raw serial numbers, whose whole part is the day
 * and whose fraction is the time.
 */
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

vb::Date d(const char *text)
{
    return vb::CDate(text);
}

QString text(vb::Date date)
{
    return vb::CStr(date);
}

} // namespace

TEST(DateFunctionsTest, DateSerialRollsMonthsAndDays)
{
    // Parts out of range carry over: month 13 of 2004 is January 2005, day 0 of March is the last
    // of February, and month -11 of 2010 counts back past December 2009 (month 0) to January 2009.
    // The years 2 and 98 read as 2002 and 1998.
    struct Case { int y, m, day; const char *expected; };
    const Case cases[] = {
        {2004, 2, 29, "29/02/2004"}, {2005, 2, 29, "01/03/2005"}, {2004, 13, 1, "01/01/2005"},
        {2004, 0, 1, "01/12/2003"}, {2004, 3, 0, "29/02/2004"}, {2004, 1, -1, "30/12/2003"},
        {2, 4, 6, "06/04/2002"}, {98, 4, 6, "06/04/1998"}, {2010, -11, 1, "01/01/2009"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(vb::DateSerial(c.y, c.m, c.day)), QString::fromLatin1(c.expected));
    EXPECT_THROW(vb::DateSerial(10000, 1, 1), vb::RuntimeError);
}

TEST(DateFunctionsTest, DateAddKeepsTheDayOrTakesTheMonthsLast)
{
    // Fractions round half to even: -1.5 days goes back two and 2.5 goes forward two, which
    // neither cutting off nor rounding away from zero would give for both.
    struct Case { const char *interval; double n; const char *from; const char *expected; };
    const Case cases[] = {
        {"yyyy", 1, "29/02/2004", "28/02/2005"}, {"yyyy", 4, "29/02/2004", "29/02/2008"},
        {"yyyy", -10, "29/02/2012", "28/02/2002"}, {"m", 1, "31/01/2005", "28/02/2005"},
        {"m", 1, "31/01/2004", "29/02/2004"}, {"M", -2, "31/12/2004", "31/10/2004"},
        {"m", 14, "15/11/2004", "15/01/2006"}, {"d", 1, "05/04/2008", "06/04/2008"},
        {"d", -1.5, "06/04/2008", "04/04/2008"}, {"d", 2.5, "06/04/2008", "08/04/2008"},
        {"ww", 2, "06/04/2008", "20/04/2008"}, {"q", 1, "30/11/2007", "29/02/2008"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(vb::DateAdd(QString::fromLatin1(c.interval), c.n, d(c.from))),
                  QString::fromLatin1(c.expected)) << c.interval << " " << c.n << " " << c.from;
    EXPECT_THROW(vb::DateAdd(QStringLiteral("x"), 1, d("01/01/2000")), vb::RuntimeError);
    // 2000 + 8000 is the year 10000, one past the last that a date can hold.
    EXPECT_THROW(vb::DateAdd(QStringLiteral("yyyy"), 8000, d("01/01/2000")), vb::RuntimeError);
}

TEST(DateFunctionsTest, DateDiffCountsBoundaries)
{
    // Counts boundaries crossed, not time elapsed, so one day over New Year is a whole "yyyy". "w"
    // differs: it counts full seven-day spans, and the 13 days here hold one.
    struct Case { const char *interval; const char *from; const char *to; int expected; };
    const Case cases[] = {
        {"d", "05/04/2008", "06/04/2008", 1}, {"d", "06/04/2008", "05/04/2008", -1},
        {"m", "31/01/2008", "01/02/2008", 1}, {"m", "01/01/2008", "31/01/2008", 0},
        {"yyyy", "31/12/2009", "01/01/2010", 1}, {"yyyy", "01/01/2009", "31/12/2009", 0},
        {"yyyy", "06/04/2010", "05/04/2000", -10}, {"w", "01/01/2008", "14/01/2008", 1},
        {"ww", "05/04/2008", "06/04/2008", 1}, // Saturday to Sunday crosses a week start
        {"ww", "06/04/2008", "12/04/2008", 0}, {"q", "31/03/2008", "01/04/2008", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::DateDiff(QString::fromLatin1(c.interval), d(c.from), d(c.to)), c.expected)
            << c.interval << " " << c.from << " " << c.to;
}

TEST(DateFunctionsTest, PartsWeekdaysAndQDate)
{
    const vb::Date date(37352.75); // Saturday 06/04/2002 18:00
    EXPECT_EQ(vb::Year(date), 2002);
    EXPECT_EQ(vb::Month(date), 4);
    EXPECT_EQ(vb::Day(date), 6);
    EXPECT_EQ(vb::Hour(date), 18);
    EXPECT_EQ(vb::Weekday(date), 7);
    EXPECT_EQ(vb::Weekday(d("07/04/2002")), 1);
    EXPECT_EQ(vb::Weekday(d("08/04/2002"), vb::vbMonday), 1);
    EXPECT_EQ(vb::toQDate(date), QDate(2002, 4, 6));
    EXPECT_EQ(vb::fromQDate(QDate(1900, 1, 1)).serial, 2);
    // Before day 0 (30/12/1899) the fraction still runs forward from midnight: -1.25 is one day
    // back, at 06:00.
    EXPECT_EQ(vb::toQDate(vb::Date(-1.25)), QDate(1899, 12, 29));
    EXPECT_EQ(vb::Hour(vb::Date(-1.25)), 6);
    EXPECT_EQ(vb::Today().serial, vb::fromQDate(QDate::currentDate()).serial);
    EXPECT_GE(vb::Now().serial, vb::Today().serial);
}
