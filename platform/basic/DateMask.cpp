#include "platform/basic/DateMask.h"

#include "platform/basic/DateFunctions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/MaskText.h"

#include <memory>

namespace vb::datemask {

namespace {

// The English names the British settings give.
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char *const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool isPartLetter(QChar c)
{
    const QChar l = c.toLower();
    return l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'w' ||
           l == u'q' || l == u'c';
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString shortDate(Date date)
{
    return twoDigits(Day(date)) + u'/' + twoDigits(Month(date)) + u'/' +
           QString::number(Year(date)).rightJustified(4, u'0');
}

// Week of the year, the week holding 1 January being week 1.
int weekOfYear(Date date)
{
    const Date first = DateSerial(Year(date), 1, 1);
    const int dayOfYear = DateDiff(QStringLiteral("d"), first, date) + 1;
    return (dayOfYear - 1 + Weekday(first) - 1) / 7 + 1;
}

// Returns the length of an "AM/PM", "A/P" or "AMPM" marker at i, or 0.
qsizetype amPmAt(const QList<masktext::MaskChar> &chars, qsizetype i)
{
    for (const QLatin1StringView m : {QLatin1StringView("am/pm"), QLatin1StringView("a/p"), QLatin1StringView("ampm")}) {
        if (i + m.size() > chars.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < m.size() && same; ++k)
            same = !chars[i + k].literal && chars[i + k].c.toLower() == QLatin1Char(m[k]);
        if (same)
            return m.size();
    }
    return 0;
}

// A date mask read once: its characters, whether it shows a twelve-hour clock, and whether it
// has date or time parts at all.
struct CompiledMask {
    QList<masktext::MaskChar> chars;
    bool twelveHour = false;
    bool dateParts = false;
};

CompiledMask compileMask(const QString &mask)
{
    CompiledMask c;
    c.chars = masktext::readMask(mask);
    for (qsizetype i = 0; i < c.chars.size(); ++i) {
        if (amPmAt(c.chars, i) > 0)
            c.twelveHour = true;
        if (!c.chars[i].literal && isPartLetter(c.chars[i].c))
            c.dateParts = true;
    }
    return c;
}

std::shared_ptr<const CompiledMask> compiled(const QString &mask)
{
    return masktext::readOnce<CompiledMask>(mask, compileMask);
}

class DateWriter {
public:
    DateWriter(Date date, const CompiledMask &mask) : m_date(date), m_chars(mask.chars), m_twelveHour(mask.twelveHour) {}
    QString write();

private:
    qsizetype amPmAt(qsizetype i) const { return datemask::amPmAt(m_chars, i); }
    QString part(QChar letter, int count);
    QString hourText(int count) const;

    Date m_date;
    const QList<masktext::MaskChar> &m_chars;
    bool m_twelveHour = false;
    bool m_afterHour = false;
};

QString DateWriter::hourText(int count) const
{
    int hour = Hour(m_date);
    if (m_twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    return count >= 2 ? twoDigits(hour) : QString::number(hour);
}

QString DateWriter::part(QChar letter, int count)
{
    const bool afterHour = m_afterHour;
    m_afterHour = false;
    switch (letter.toLower().unicode()) {
    case u'd':
        switch (count) {
        case 1: return QString::number(Day(m_date));
        case 2: return twoDigits(Day(m_date));
        case 3: return QString::fromLatin1(kWeekdays[Weekday(m_date) - 1]).left(3);
        case 4: return QString::fromLatin1(kWeekdays[Weekday(m_date) - 1]);
        case 5: return shortDate(m_date);
        default:
            return twoDigits(Day(m_date)) + u' ' + QString::fromLatin1(kMonths[Month(m_date) - 1]) + u' ' +
                   QString::number(Year(m_date));
        }
    case u'm':
        if (afterHour && count <= 2)
            return count == 2 ? twoDigits(Minute(m_date)) : QString::number(Minute(m_date));
        switch (count) {
        case 1: return QString::number(Month(m_date));
        case 2: return twoDigits(Month(m_date));
        case 3: return QString::fromLatin1(kMonths[Month(m_date) - 1]).left(3);
        default: return QString::fromLatin1(kMonths[Month(m_date) - 1]);
        }
    case u'y':
        if (count == 1)
            return QString::number(DateDiff(QStringLiteral("d"), DateSerial(Year(m_date), 1, 1), m_date) + 1);
        if (count == 2)
            return twoDigits(Year(m_date) % 100);
        return QString::number(Year(m_date)).rightJustified(4, u'0');
    case u'h':
        m_afterHour = true;
        return hourText(count);
    case u'n': return count >= 2 ? twoDigits(Minute(m_date)) : QString::number(Minute(m_date));
    case u's': return count >= 2 ? twoDigits(Second(m_date)) : QString::number(Second(m_date));
    case u'w': return QString::number(count >= 2 ? weekOfYear(m_date) : Weekday(m_date));
    case u'q': return QString::number((Month(m_date) - 1) / 3 + 1);
    default: return generalDateText(m_date); // "c"
    }
}

QString DateWriter::write()
{
    QString out;
    for (qsizetype i = 0; i < m_chars.size();) {
        const masktext::MaskChar &m = m_chars[i];
        if (const qsizetype marker = amPmAt(i)) {
            const bool pm = Hour(m_date) >= 12;
            const QChar first = m.c; // the marker's case chooses the case of the text
            QString text = marker == 3 ? (pm ? QStringLiteral("P") : QStringLiteral("A"))
                                       : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
            out += first.isLower() ? text.toLower() : text;
            i += marker;
        } else if (!m.literal && isPartLetter(m.c)) {
            qsizetype run = 1;
            while (i + run < m_chars.size() && !m_chars[i + run].literal &&
                   m_chars[i + run].c.toLower() == m.c.toLower())
                ++run;
            out += part(m.c, int(run));
            i += run;
        } else {
            out += m.c;
            ++i;
        }
    }
    return out;
}

} // namespace

bool hasDateParts(const QString &mask)
{
    return compiled(mask)->dateParts;
}

QString formatDate(Date date, const QString &mask)
{
    const std::shared_ptr<const CompiledMask> c = compiled(mask);
    return DateWriter(date, *c).write();
}

} // namespace vb::datemask
