#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <cstdint>

namespace ui {
class Form;
class PictureBox;
}

// Small number, text, date and display helpers that many windows and classes call. None keeps
// state; errors of the runtime conversions (overflow, type mismatch) reach the caller.
namespace StandardFunctions {

// Returns the number followed by its English ordinal ending: 1st, 2nd, 3rd, 4th, 11th to 13th,
// 21st, 111th; 0 and negative multiples of ten have no ending ("0", "-10"), -1 gives "-1st".
QString OrdinalText(std::int32_t number);
// Returns the smallest whole number not below the value: 2.2 gives 3, -2.7 gives -2.
// Throws vb::RuntimeError 6 when that lies outside the 32-bit range.
std::int32_t RoundUpToLong(double value);
// Returns the text as a 32-bit whole number (a half to the even number), or 0 when it is not numeric.
// Throws vb::RuntimeError 6 for a numeric text outside the 32-bit range.
std::int32_t NumericToLong(const QString &text);
// Returns the text as a single, or 0 when it is not numeric.
float NumericToSingle(const QString &text);
// Returns the year in which the tax year holding the date began: 05/04/2008 gives 2007, 06/04/2008
// 2008. Throws vb::RuntimeError 13 when the text is no date.
std::int16_t TaxYearOf(const QString &dateText);
// Rounds a single up at a number of decimal places, working on its shortest text: 1.231 with 2
// places gives 1.24, -1.231 gives -1.22 (the cut moves towards zero), 2.01 with 0 places gives 3.
vb::Currency RoundUpCurrency(float value, std::int16_t places);
// The same for a figure in double precision, which keeps the pennies of large amounts.
vb::Currency RoundUpCurrency(double value, std::int16_t places);
// Rounds away an exponent form of the value's text, with 15 decimal places down to 1, so that a
// very small value becomes 0 or a short decimal; a very large value stays as it was.
void FixExponentForm(float &value);
// Returns the program's standard colour, RGB 6, 70, 141 (red in the low byte), as a variant.
vb::Variant StandardColour();
// Makes the picture box take the size of its picture, then gives the window the picture box's
// height and width.
void SizeFormToPicture(ui::Form &form, ui::PictureBox &picture);

} // namespace StandardFunctions
