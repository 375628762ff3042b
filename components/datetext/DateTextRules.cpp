/*
 * Reads texts as dates and writes day numbers back as text, keeping no state between calls.
 * Readings end in generalDate; the functions that take a separator can first turn its first
 * character into "/", which is how dotted dates are read. formattedText joins the two directions:
 * it reads a text, through digitLayout if need be, and hands the day number to writeDate. Failure
 * is reported softly, by an empty result or the unchanged text, except in actualDateLong, which
 * raises.
 */
#include "components/datetext/DateTextRules.h"

#include "platform/basic/DateFunctions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/RuntimeError.h"

#include <cmath>

namespace prjDateTB::DateTextRules {

namespace {

bool allDigits(const QString &text)
{
    // An empty text passes this loop; digitLayout turns it down by its length.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString withSlashes(const QString &text, const QString &seperatorInDate)
{
    QString replaced = text;
    if (!seperatorInDate.isEmpty())
        replaced.replace(seperatorInDate.at(0), QLatin1Char('/'));
    return replaced;
}

} // namespace

std::optional<vb::Date> generalDate(const QString &text)
{
    return vb::readDateText(text);
}

bool isActualDate(const QString &text, const QString &seperatorInDate)
{
    if (generalDate(text))
        return true;
    return !seperatorInDate.isEmpty() && generalDate(withSlashes(text, seperatorInDate)).has_value();
}

std::int32_t actualDateLong(const QString &text, const QString &seperatorInDate)
{
    const std::optional<vb::Date> date = generalDate(withSlashes(text, seperatorInDate));
    if (!date)
        vb::RuntimeError::raise(vb::ErrTypeMismatch);
    return static_cast<std::int32_t>(std::lround(date->serial));
}

QString digitLayout(const QString &text, bool fourDigitYear)
{
    if (!allDigits(text) || text.size() != (fourDigitYear ? 8 : 6))
        return text;
    // mid(4) takes whatever year is left, so one line serves both lengths: "120304" gives
    // "12/03/04" and "12032004" gives "12/03/2004".
    return text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4);
}

QString writeDate(std::int32_t dayNumber, QChar seperator, bool fourDigitYear)
{
    const vb::Date date(dayNumber);
    // Padding to four digits keeps right(2) correct for the short form: 2004 gives "04".
    const QString year = QString::number(vb::Year(date)).rightJustified(4, u'0');
    return QStringLiteral("%1%2%3%4%5")
        .arg(vb::Day(date), 2, 10, QLatin1Char('0'))
        .arg(seperator)
        .arg(vb::Month(date), 2, 10, QLatin1Char('0'))
        .arg(seperator)
        .arg(fourDigitYear ? year : year.right(2));
}

QString formattedText(const QString &text, const QString &displayFormat)
{
    std::optional<vb::Date> date = generalDate(text);
    if (!date && allDigits(text))
        date = generalDate(digitLayout(text, text.size() == 8));
    // The separator is taken from the third character of the format, so a format that is not ten
    // characters long, such as an empty one, leaves the text as it is.
    if (!date || displayFormat.size() != 10)
        return text;
    return writeDate(static_cast<std::int32_t>(std::lround(date->serial)), displayFormat.at(2));
}

QString maskOf(std::int32_t seperator)
{
    const QChar d(seperator);
    return QStringLiteral("##") + d + QStringLiteral("##") + d + QStringLiteral("####");
}

QString displayFormatOf(std::int32_t seperator)
{
    const QChar d(seperator);
    return QStringLiteral("dd") + d + QStringLiteral("mm") + d + QStringLiteral("yyyy");
}

} // namespace prjDateTB::DateTextRules
