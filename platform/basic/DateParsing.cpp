#include "platform/basic/DateParsing.h"

#include "platform/basic/DateFunctions.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace vb {

std::optional<Date> readDateText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([0-9]{1,2})\s*[/-]\s*([0-9]{1,2})\s*[/-]\s*([0-9]{4}|[0-9]{2})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year <= 29 ? 2000 : 1900;
    if (year < 100)
        return std::nullopt;
    const QDate day(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!day.isValid())
        return std::nullopt;
    return fromQDate(day);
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
