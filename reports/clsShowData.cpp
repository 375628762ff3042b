/*
 * Fills a rate-table window from a fixed list of queries, so the text given as display type
 * selects an entry and never becomes part of the SQL. The entry found is read into the grid, with
 * year counts reworded where the entry asks for it, and then the open-ended dates are blanked and
 * the window is sized. The steps pass their results on through the grid and labels of the window,
 * so their order matters: rewording and blanking need the filled cells, and sizing needs the final
 * column widths. The window must be set before anything is displayed.
 */
#include "reports/clsShowData.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "reports/ShowDataForm.h"
#include "shell/ActiveDetails.h"
#include "startup/StandardFunctions.h"

#include <vector>

// One table the viewer knows: how it is read and shown.
struct RateTableView {
    // Compared exactly, including case, with the display type.
    const char *key;
    // The column aliases in the query become the header row of the grid.
    const char *sql;
    const char *title;
    // Number mask for the columns after the first; an empty mask leaves numbers as they stand.
    const char *format;
    // The years tables show their counts of years as periods between anniversaries.
    bool anniversaries;
    // Column widths in twips; none for the index, which keeps the grid's own widths and fixed column.
    std::vector<double> widths;
};

namespace {

// The list is built on the first call and lives until the program ends, so the pointers that
// FindView hands out stay valid.
const std::vector<RateTableView> &RateTables()
{
    static const std::vector<RateTableView> views = {
        {"Indexation", "SELECT * FROM tblIndexation ORDER BY Year DESC", "Indexation - Retail Prices Index", "0.00",
         false, {}},
        {"tblTaperNBacq050498",
         "SELECT dtLow AS [From], dtHigh as [To], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacq050498",
         "Non-business asset taper relief - from 18 March 1998 to 5 April 1998 inclusive", "0.0", false,
         {1400, 1400, 1400}},
        {"tblTaperNBacq170398",
         "SELECT dtLow AS [From], dtHigh as [To], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacq170398",
         "Non-business asset taper relief - acquisition before 18 March 1998", "0.0", false, {1400, 1400, 1400}},
        {"tblTaperNBacqLatest",
         "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacqLatest",
         "Non-business asset taper relief - acquisition after 5 April 1998", "", true, {5000, 1400}},
        {"tblTaperBdisp05042000acq050498",
         "SELECT AcquisitionLow AS [Acquisition From], AcquisitionHigh AS [Acquisition To], DisposalLow AS [Disposal "
         "From], DisposalHigh AS [Disposal To],  sngGainRelieved as [Gain Relieved (%)] FROM "
         "tblTaperBdisp05042000acq050498",
         "Business asset taper relief - disposal before 6 April 2000, acquisition on or before 5 April 1998", "0.0",
         false, {1500, 1500, 1500, 1500, 1400}},
        {"tblTaperBdisp05042000acqLatest",
         "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042000acqLatest",
         "Business asset taper relief - disposal before 6 April 2000, acquisition after 5 April 1998", "", true,
         {5000, 1400}},
        {"tblTaperBdisp05042002acq050498",
         "SELECT dtLow AS [Disposal From], dtHigh as [Disposal To], sngGainRelieved as [Gain Relieved (%)] FROM "
         "tblTaperBdisp05042002acq050498",
         "Business asset taper relief - disposal from 6 April 2000 to 5 April 2002 inclusive, acquisition on or "
         "before 5 April 1998",
         "0.0", false, {1200, 1200, 1400}},
        {"tblTaperBdisp05042002acqLatest",
         "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042002acqLatest",
         "Business asset taper relief - disposal 6 April 2000 to 5 April 2002 inclusive, acquisition after 5 April "
         "1998",
         "", true, {5000, 1400}},
        {"tblTaperBdispLatestacqLatest",
         "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdispLatestacqLatest",
         "Business asset taper relief - disposal on or after 6 April 2002", "", true, {5000, 1400}},
    };
    return views;
}

// Returns null for a name not in the list, which DisplayData turns into the error box.
const RateTableView *FindView(const QString &key)
{
    for (const RateTableView &view : RateTables())
        if (key == QLatin1String(view.key))
            return &view;
    return nullptr;
}

// The cell's text: empty for Null, the value as it stands or formatted with the mask.
QString CellText(const vb::Variant &value, const QString &format, bool formatted)
{
    // Tested first so that neither conversion below is handed a Null.
    if (value.isNull())
        return QString();
    // Dates and texts bypass the mask even in a formatted column; with the mask "0.0" the number
    // 20 becomes 20.0.
    if (!formatted || format.isEmpty() || !value.isNumber())
        return vb::CStr(value);
    return vb::Format(value, format);
}

} // namespace

void clsShowData::DisplayData()
{
    // After the box for an unknown name the steps below still run, on the grid as it stands.
    if (const RateTableView *view = FindView(strDisplayType))
        Load(*view);
    else
        ui::MsgBox(QStringLiteral("unknown data table (") + strDisplayType + QStringLiteral(")"), ui::vbCritical,
                   QStringLiteral("Internal Error"));
    SpecialCheck();
    SizeToTable();
    frmShow->lblInfo.setCaption(InfoText);
    try {
        frmShow->SetFocus();
    } catch (const vb::RuntimeError &) {
        // Not shown yet: the host gives it the focus when it shows it.
    }
}

void clsShowData::Load(const RateTableView &view)
{
    ui::Grid &grid = frmShow->flxMain;
    if (!view.widths.empty())
        grid.setFixedCols(0);
    FillGrid(QLatin1String(view.sql), QLatin1String(view.title), QLatin1String(view.format), false);
    // Needs the raw counts from FillGrid. The first column is loaded unformatted, so the counts
    // arrive as plain texts such as "1" and "5000", which the rewording compares literally.
    if (view.anniversaries)
        YearsToAnniversaryText();
    if (view.widths.empty())
        frmShow->setCaption(QLatin1String(view.title));
    // Stops at the shorter of the two, so a width without a column is ignored and a column without
    // a width keeps its own.
    for (int col = 0; col < static_cast<int>(view.widths.size()) && col < grid.Cols(); ++col)
        grid.setColWidth(col, view.widths[static_cast<size_t>(col)]);
}

// With blnFormatFirstColumn false the first column keeps its plain value: under the mask "0.00" a
// year stays 1998 and does not become 1998.00.
void clsShowData::FillGrid(const QString &strSQL, const QString &strTitle, const QString &strFormat,
                           bool blnFormatFirstColumn)
{
    ui::Grid &grid = frmShow->flxMain;
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(strSQL);
    grid.Clear();
    const int cols = rs.Fields().Count();
    // A table without rows shows its header row only.
    if (!rs.EOF_()) {
        // In a DAO-style recordset the record count is complete once the last record has been
        // visited, so the cursor goes to the end and back before the grid is sized.
        rs.MoveLast();
        rs.MoveFirst();
    }
    // One row more than the records, for the header: ten records give eleven rows.
    grid.setRows(static_cast<int>(rs.EOF_() ? 0 : rs.RecordCount()) + 1);
    grid.setCols(cols);
    for (int col = 0; col < cols; ++col)
        grid.setTextMatrix(0, col, rs.Fields(col).Name());
    for (int row = 1; !rs.EOF_(); ++row, rs.MoveNext())
        for (int col = 0; col < cols; ++col)
            grid.setTextMatrix(row, col,
                               CellText(rs.Fields(col).Value(), strFormat, col > 0 || blnFormatFirstColumn));
    // The label carries the title as well as the window, and SizeToTable later uses the label's
    // width as a lower limit.
    frmShow->lblSize.setCaption(strTitle);
    frmShow->setCaption(frmShow->lblSize.Caption());
    rs.Close();
}

// Compares cell texts, not dates, so the cells must hold exactly this day/month/year layout to be
// blanked. Just the first two columns are examined; further date columns are left as loaded.
void clsShowData::SpecialCheck()
{
    ui::Grid &grid = frmShow->flxMain;
    const QString openStart = QStringLiteral("01/01/1900");
    const QString openEnd = QStringLiteral("05/04/3000");
    for (int row = 1; row <= 2 && row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, 0) == openStart)
            grid.setTextMatrix(row, 0, QString());
    // A grid with nothing but its header gives 0 here, and the test below then leaves the header
    // alone.
    const int last = grid.Rows() - 1;
    if (last >= 1 && grid.Cols() > 1 && grid.TextMatrix(last, 1) == openEnd)
        grid.setTextMatrix(last, 1, QString());
}

// Each count is the anniversary that ends its period, so the rows must be in ascending order.
// Counts 1, 2, 3 and 5000 become up to the day before the 1st, from the 1st to the day before the
// 2nd, from the 2nd to the day before the 3rd, and on or after the 3rd.
void clsShowData::YearsToAnniversaryText()
{
    ui::Grid &grid = frmShow->flxMain;
    qint32 previous = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString text = grid.TextMatrix(row, 0);
        // The first period starts at the acquisition itself; the general wording would make it
        // start from anniversary 0.
        if (text == QStringLiteral("1")) {
            grid.setTextMatrix(row, 0, QStringLiteral("Up to day before 1st anniversary of acquisition date"));
            previous = 1;
        } else if (text == QStringLiteral("5000")) {
            // 5000 marks the open-ended last period, so its text is built from the count of the
            // row before.
            grid.setTextMatrix(row, 0, QStringLiteral("On or after ") + StandardFunctions::OrdinalText(previous) +
                                           QStringLiteral(" anniversary"));
        } else {
            const qint32 years = vb::CLng(vb::Variant(text));
            // Remembered for an open-ended row that may follow.
            previous = years;
            grid.setTextMatrix(row, 0, QStringLiteral("From ") + StandardFunctions::OrdinalText(years - 1) +
                                           QStringLiteral(" anniversary to day before ") +
                                           StandardFunctions::OrdinalText(years) + QStringLiteral(" anniversary"));
        }
    }
}

// The grid can shrink here but does not grow back, so a window reused for a wider table keeps the
// narrower grid.
void clsShowData::SizeToTable()
{
    ui::Grid &grid = frmShow->flxMain;
    // Three columns of 1400 give 4450, which becomes the grid's width if the grid was wider.
    double total = 250;
    for (int col = 0; col < grid.Cols(); ++col)
        total += grid.ColWidth(col);
    // A narrow table shrinks the grid; a wide one keeps the grid's width and scrolls.
    if (total < grid.Width())
        grid.setWidth(total);
    frmShow->setWidth(grid.Width() + grid.Left() + 200);
    // Keeps a long title from being cut off above a narrow table: a title label 6000 wide makes
    // the window at least 7500 wide.
    if (frmShow->Width() < frmShow->lblSize.Width() + 1500)
        frmShow->setWidth(frmShow->lblSize.Width() + 1500);
}
