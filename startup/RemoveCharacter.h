#pragma once

#include <QString>

namespace StandardFunctions {

// Removes every occurrence of character (one character, case-sensitive) from text. A character
// text of any other length leaves text as it is and shows "String must be a single character".
void RemoveCharacter(QString &text, const QString &character);

} // namespace StandardFunctions
