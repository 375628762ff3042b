#pragma once

#include <QString>

class ShowDataForm;
struct RateTableView;

/**
 * Shows one rate table of the database read-only in a rate-table window: the retail prices index
 * ("Indexation") or one of the eight taper tables, named by the table itself. Only the tables of its
 * own list can be shown, each with its fixed query, title, number format and column widths; any
 * other name gives an "Internal Error" box and loads nothing.
 *
 *     data.SetForm(window);
 *     data.DisplayType("tblTaperNBacqLatest");
 *     data.DisplayData();
 *
 * Database errors go to the caller.
 */
class clsShowData {
public:
    // The text of the window's information line under the grid.
    QString InfoText;

    void DisplayType(const QString &Value) { strDisplayType = Value; }
    const QString &DisplayType() const { return strDisplayType; }
    // Keeps the window whose grid, labels, caption and width the class fills.
    void SetForm(ShowDataForm &ShowDataForm) { frmShow = &ShowDataForm; }
    // Loads the table of DisplayType into the grid, blanks the open-ended dates, sizes the window to
    // the table and its title, and writes the information line.
    void DisplayData();
    // Blanks the start date 01/01/1900 in the first two rows and the end date 05/04/3000 in the last.
    void SpecialCheck();

private:
    void Load(const RateTableView &view);
    void FillGrid(const QString &strSQL, const QString &strTitle, const QString &strFormat, bool blnFormatFirstColumn);
    void YearsToAnniversaryText();
    void SizeToTable();

    QString strDisplayType;
    ShowDataForm *frmShow = nullptr;
};
