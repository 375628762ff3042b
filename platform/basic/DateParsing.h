#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <optional>

namespace vb {

/**
 * Reads a text as a date as the runtime does under British settings: day, month and year in that
 * order, separated by "/" or "-", blanks allowed at either end and around each part, day and month
 * of one or two digits, the year of two or four digits; a two-digit year 00 to 29 is 2000 to 2029,
 * 30 to 99 is 1930 to 1999. The day must exist (29 February only in leap years).
 * "06/04/2002" and " 6 - 4 - 02 " give day 37352; "12.03.2004", "31/02/2004" and "2004/03/12" give
 * nothing.
 */
std::optional<Date> readDateText(const QString &text);

/**
 * Returns the runtime's general text of a date: "dd/mm/yyyy" for a whole day, "HH:mm:ss" alone for a
 * time on day 0, both for a day with a time; day 0 with no time gives "00:00:00".
 */
QString generalDateText(Date date);

} // namespace vb
