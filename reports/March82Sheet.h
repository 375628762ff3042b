#pragma once

#include <QString>
#include <functional>

namespace workbook {
class Sheet;
}
class frmPre1982;

// The sheet of the March 1982 printout.
namespace March82Sheet {

/**
 * Writes the comparison the window shows into the sheet of "March 82.xls", each figure as the window
 * shows it, under the client's name and reference. When the window says no gain or loss arises, the
 * sheet's note "tbNoCalc" takes that text and is printed. progress receives 35, 50, 70 and 80 as the
 * parts are written. Errors of the sheet (a name missing from it) go to the caller.
 */
void Write(workbook::Sheet &sheet, class frmPre1982 &comparison, const QString &clientName, const QString &clientRef,
           const std::function<void(int)> &progress);

} // namespace March82Sheet
