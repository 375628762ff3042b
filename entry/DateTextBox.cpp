/*
 * Reads typed text as a date, and reports, converts or range-checks the result. Text,
 * IsActualDate, CActualDateLong and CheckDateRange all go through dateOf, so they agree on what
 * counts as a date. No parsed date is stored, so a changed pivot applies from the next call.
 */
#include "entry/DateTextBox.h"

#include "platform/basic/DateParsing.h"
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"

#include <QRegularExpression>
#include <cmath>

DateTextBox::DateTextBox(ui::Form *form, QString name, int index) : ui::TextBox(form, std::move(name), index) {}

void DateTextBox::setLast21stCenturyYear(int year)
{
    if (year >= 0 && year <= 99)
        m_pivot = year;
}

std::optional<vb::Date> DateTextBox::dateOf(const QString &text) const
{
    // Checks shape only: separators may differ, as in 1/2-2003, and a three-digit year fails.
    static const QRegularExpression parts(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[/.\\-]\\s*(\\d{1,2})\\s*[/.\\-]\\s*(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch match = parts.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int year = match.captured(3).toInt();
    // With the pivot at 29, "29" gives 2029 and "30" gives 1930.
    if (match.captured(3).size() == 2)
        year += year <= m_pivot ? 2000 : 1900;
    // Padding keeps a typed 0029 from reaching the parser as a two-digit 29.
    return vb::readDateText(match.captured(1) + QLatin1Char('/') + match.captured(2) + QLatin1Char('/') +
                            QString::number(year).rightJustified(4, QLatin1Char('0')));
}

QString DateTextBox::Text() const
{
    const std::optional<vb::Date> date = dateOf(TypedText());
    return date ? vb::Format(*date, QStringLiteral("dd/mm/yyyy")) : QString();
}

bool DateTextBox::IsActualDate(const QString &DateString) const
{
    return dateOf(DateString).has_value();
}

qint32 DateTextBox::CActualDateLong(const QString &DateString) const
{
    const std::optional<vb::Date> date = dateOf(DateString);
    if (!date)
        vb::RuntimeError::raise(vb::ErrTypeMismatch);
    return static_cast<qint32>(std::floor(date->serial));
}

void DateTextBox::CheckDateRange()
{
    const std::optional<vb::Date> date = dateOf(TypedText());
    // Incomplete text raises neither error, so callers must test for it separately.
    if (!date)
        return;
    const double day = std::floor(date->serial);
    if (day > std::floor(m_maximum.serial))
        raise(DateTooHighError);
    else if (day < std::floor(m_minimum.serial))
        raise(DateTooLowError);
}
