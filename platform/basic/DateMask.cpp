/*
 * Writes a date as text under a mask. compileMask cuts the mask into segments, and
 * masktext::readOnce keeps the result, so a repeated mask is not read again. A DateWriter then
 * walks the segments from left to right, copying literals and turning runs of letters into parts
 * of the date. The order of the segments matters, because an "m" means minutes or month depending
 * on the part before it.
 */
#include "platform/basic/DateMask.h"

#include "platform/basic/DateFunctions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/MaskText.h"

#include <charconv>
#include <memory>

namespace vb::datemask {

namespace {

// The English names the British settings give.
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because it is indexed by Weekday(date) - 1, and Weekday counts from Sunday
// unless told otherwise.
const char *const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Characters refused here, such as "/" and ":", end up as literal text and are written unchanged.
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
    // Shifting the day of the year by the weekday of 1 January lines the weeks up on Sundays. In
    // 2010, 1 January is a Friday (6), so 2 January gives (1 + 5) / 7 + 1 = 1 and Sunday 3 January
    // gives (2 + 5) / 7 + 1 = 2.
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
        // One quoted or escaped character is enough to stop the marker from matching, so a quoted
        // "am/pm" stays plain text.
        for (qsizetype k = 0; k < m.size() && same; ++k)
            same = !chars[i + k].literal && chars[i + k].c.toLower() == QLatin1Char(m[k]);
        if (same)
            return m.size();
    }
    return 0;
}

// One piece of a mask as the writer takes it: literal text, a run of one part letter, or an
// AM/PM marker.
struct Segment {
    enum Kind { Literal, Part, Marker } kind = Literal;
    QString text;     // Literal
    QChar letter;     // Part: the letter as written; Marker: its first letter
    int count = 0;    // Part: the run's length; Marker: the marker's length
};

// A date mask read once: its pieces, whether it shows a twelve-hour clock, and whether it has
// date or time parts at all.
struct CompiledMask {
    QList<Segment> segments;
    bool twelveHour = false;
    bool dateParts = false;
};

// Makes two passes: the first sets the flags for the whole mask, the second builds the segments.
// "dd/mm" becomes a part d of length 2, a literal "/" and a part m of length 2. The flags belong
// to the mask as a whole since a marker usually follows the hour it changes.
CompiledMask compileMask(const QString &mask)
{
    CompiledMask c;
    const QList<masktext::MaskChar> chars = masktext::readMask(mask);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (amPmAt(chars, i) > 0)
            c.twelveHour = true;
        if (!chars[i].literal && isPartLetter(chars[i].c))
            c.dateParts = true;
    }
    for (qsizetype i = 0; i < chars.size();) {
        const masktext::MaskChar &m = chars[i];
        // The marker is tried before the part letters; otherwise the "m" in "am/pm" would be read
        // as a month or minute part.
        if (const qsizetype marker = amPmAt(chars, i)) {
            c.segments.append({Segment::Marker, QString(), m.c, int(marker)});
            i += marker;
        } else if (!m.literal && isPartLetter(m.c)) {
            qsizetype run = 1;
            // Letter case does not break a run: "Dd" is one part of length 2.
            while (i + run < chars.size() && !chars[i + run].literal && chars[i + run].c.toLower() == m.c.toLower())
                ++run;
            c.segments.append({Segment::Part, QString(), m.c, int(run)});
            i += run;
        } else {
            // Neighbouring literal characters share one segment, so the writer appends them in one
            // go.
            if (c.segments.isEmpty() || c.segments.last().kind != Segment::Literal)
                c.segments.append({Segment::Literal, QString(), QChar(), 0});
            c.segments.last().text += m.c;
            ++i;
        }
    }
    return c;
}

std::shared_ptr<const CompiledMask> compiled(const QString &mask)
{
    return masktext::readOnce<CompiledMask>(mask, compileMask);
}

// Appends a number of at least `width` digits, with leading zeros.
void appendPadded(QString &out, int value, int width)
{
    // Room for any 32-bit int with its sign. std::to_chars writes no terminating zero, so the end
    // pointer marks where the digits stop.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto n = end - digits; n < width; ++n)
        out += u'0';
    for (const char *d = digits; d != end; ++d)
        out += QLatin1Char(*d);
}

class DateWriter {
public:
    // Holds the mask by reference, so the compiled mask must outlive the writer.
    DateWriter(Date date, const CompiledMask &mask) : m_date(date), m_mask(mask) {}
    QString write();

private:
    void part(QString &out, QChar letter, int count);
    QString hourText(int count) const;
    int day() { return m_day ? m_day : (m_day = Day(m_date)); }
    int month() { return m_month ? m_month : (m_month = Month(m_date)); }
    int year() { return m_year ? m_year : (m_year = Year(m_date)); }

    Date m_date;
    const CompiledMask &m_mask;
    // True from an hour part until the next part of any kind. Literals and markers leave it alone,
    // so the ":" in "hh:mm" does not turn the minutes into a month.
    bool m_afterHour = false;
    // The calendar parts, worked out once a write (0 until then: no date has a day, month or year 0).
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
};

QString DateWriter::hourText(int count) const
{
    int hour = Hour(m_date);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    if (m_mask.twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    return count >= 2 ? twoDigits(hour) : QString::number(hour);
}

void DateWriter::part(QString &out, QChar letter, int count)
{
    // The flag is taken and cleared before the switch, so that it reaches just the next part; in
    // "hh:nn mm" the "mm" is the month again.
    const bool afterHour = m_afterHour;
    m_afterHour = false;
    switch (letter.toLower().unicode()) {
    case u'd':
        switch (count) {
        case 1: appendPadded(out, day(), 1); return;
        case 2: appendPadded(out, day(), 2); return;
        case 3: out += QString::fromLatin1(kWeekdays[Weekday(m_date) - 1]).left(3); return;
        case 4: out += QString::fromLatin1(kWeekdays[Weekday(m_date) - 1]); return;
        case 5: out += shortDate(m_date); return;
        default:
            out += twoDigits(day()) + u' ' + QString::fromLatin1(kMonths[month() - 1]) + u' ' + QString::number(year());
            return;
        }
    case u'm':
        // Three or more letters still give the month name, even after an hour.
        if (afterHour && count <= 2) {
            out += count == 2 ? twoDigits(Minute(m_date)) : QString::number(Minute(m_date));
            return;
        }
        switch (count) {
        case 1: appendPadded(out, month(), 1); return;
        case 2: appendPadded(out, month(), 2); return;
        case 3: out += QString::fromLatin1(kMonths[month() - 1]).left(3); return;
        default: out += QString::fromLatin1(kMonths[month() - 1]); return;
        }
    case u'y':
        // A single "y" is the day of the year: 1 February is 31 days after 1 January, so it gives
        // 32. Three letters or more give the four-digit year.
        if (count == 1)
            out += QString::number(DateDiff(QStringLiteral("d"), DateSerial(year(), 1, 1), m_date) + 1);
        else if (count == 2)
            appendPadded(out, year() % 100, 2);
        else
            appendPadded(out, year(), 4);
        return;
    case u'h':
        m_afterHour = true;
        out += hourText(count);
        return;
    case u'n': out += count >= 2 ? twoDigits(Minute(m_date)) : QString::number(Minute(m_date)); return;
    case u's': out += count >= 2 ? twoDigits(Second(m_date)) : QString::number(Second(m_date)); return;
    case u'w': out += QString::number(count >= 2 ? weekOfYear(m_date) : Weekday(m_date)); return;
    case u'q': out += QString::number((month() - 1) / 3 + 1); return;
    // "c" is the one letter left, as isPartLetter admits no others; the length of its run makes no
    // difference.
    default: out += generalDateText(m_date); return; // "c"
    }
}

QString DateWriter::write()
{
    QString out;
    out.reserve(16);
    for (const Segment &segment : m_mask.segments) {
        switch (segment.kind) {
        case Segment::Literal: out += segment.text; break;
        case Segment::Part: part(out, segment.letter, segment.count); break;
        case Segment::Marker: {
            // Taken from the 24-hour clock, so noon is PM and midnight AM. Of the markers only
            // "a/p" has length 3, and it gives a single letter.
            const bool pm = Hour(m_date) >= 12;
            // The marker's case chooses the case of the text.
            QString text = segment.count == 3 ? (pm ? QStringLiteral("P") : QStringLiteral("A"))
                                              : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
            out += segment.letter.isLower() ? text.toLower() : text;
            break;
        }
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
    // This pointer keeps the compiled mask alive while the writer refers to it, even if the table
    // of masks is cleared.
    const std::shared_ptr<const CompiledMask> c = compiled(mask);
    return DateWriter(date, *c).write();
}

} // namespace vb::datemask
