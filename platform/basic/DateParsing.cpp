#include "platform/basic/DateParsing.h"

#include "platform/basic/DateFunctions.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace vb {

namespace {

// The blanks a date may have around its parts: space, tab, line feed, vertical tab, form feed
// and carriage return.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the digits at pos (moving it on); returns their count and their value.
int readDigits(const QString &text, qsizetype &pos, int &value)
{
    int count = 0;
    value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (count < 9)
            value = value * 10 + (text[pos].unicode() - u'0');
        ++count;
        ++pos;
    }
    return count;
}

void skipBlanks(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
}

// Reads "d/m/" of a date (either part one or two digits, "/" or "-" after each, blanks around).
bool readPart(const QString &text, qsizetype &pos, int &value)
{
    skipBlanks(text, pos);
    const int count = readDigits(text, pos, value);
    if (count < 1 || count > 2)
        return false;
    skipBlanks(text, pos);
    if (pos >= text.size() || (text[pos] != u'/' && text[pos] != u'-'))
        return false;
    ++pos;
    return true;
}

} // namespace

// Day, month and year of one or two digits each and a year of two or four, read by hand: the
// acquisition window reads its two dates many times on every keystroke.
std::optional<Date> readDateText(const QString &text)
{
    qsizetype pos = 0;
    int day = 0, month = 0, year = 0;
    if (!readPart(text, pos, day) || !readPart(text, pos, month))
        return std::nullopt;
    skipBlanks(text, pos);
    const int yearDigits = readDigits(text, pos, year);
    if (yearDigits != 2 && yearDigits != 4)
        return std::nullopt;
    skipBlanks(text, pos);
    if (pos != text.size())
        return std::nullopt;
    if (yearDigits == 2)
        year += year <= 29 ? 2000 : 1900;
    if (year < 100)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return fromQDate(date);
}

QString generalDateText(Date date)
{
    const double line = timeLine(date);
    auto seconds = static_cast<qint64>(std::llround((line - std::floor(line)) * 86400.0));
    double day = std::floor(line);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += 1;
    }
    const QString time = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    if (day == 0)
        return time;
    const QString dayText = toQDate(Date(day)).toString(QStringLiteral("dd/MM/yyyy"));
    return seconds == 0 ? dayText : dayText + u' ' + time;
}

} // namespace vb
