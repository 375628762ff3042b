#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class TextBox;
}

namespace StandardFunctions {

/**
 * Checks the text of a box, from the box's Change handler, and never changes a valid text. The
 * characters to disregard (each one character, removed with RemoveCharacter) and a leading minus sign
 * (when allowed) are left out of the test only. A lone "-" becomes "-0" with the 0 selected, so that the
 * next digit replaces it; a text that is not then a number becomes "0" (zero-if-invalid) or empty.
 * Example: "1,234" with "," disregarded stays "1,234"; "12a" becomes "".
 */
void ValidateNumericTextBox(ui::TextBox &box, bool allowMinus, const QStringList &disregard, bool zeroIfInvalid);
// The same with one text to disregard; an empty text disregards nothing.
void ValidateNumericTextBox(ui::TextBox &box, bool allowMinus = false, const QString &disregard = QString(),
                            bool zeroIfInvalid = false);

} // namespace StandardFunctions
