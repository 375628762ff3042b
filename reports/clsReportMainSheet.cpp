// The sheet "Main" of the main disposal report: the amounts of the computation as the acquisition
// window shows them, the enhancement and indexation lines, and the tax lines.
#include "reports/clsReport.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "engine/clsIndexation.h"
#include "engine/clsIndexationItem.h"
#include "entry/HostMainWindow.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "shell/ActiveDetails.h"
#include "startup/modSetupGlobal.h"

namespace {

// Dates are compared as day numbers counted from 30/12/1899, so 30041 is 31/03/1982 and 40351 is
// 22/06/2010.
constexpr qint32 k31March1982 = 30041;
constexpr qint32 kIndexationEnd = 35886;  // 01/04/1998
constexpr qint32 k22June2010 = 40351;
constexpr int kColumnB = 2, kColumnC = 3, kColumnD = 4, kColumnE = 5, kColumnF = 6, kColumnG = 7;

// Carries a caption to the sheet as the string the window shows, separators included; nothing is
// converted to a number here.
vb::Variant text(const QString &s)
{
    return vb::Variant(s);
}

// "£50,000 Pelmar at 10%" reads as "Pelmar at 10% on £50,000 ": the rate first, then the amount.
QString turnedCaption(const QString &caption)
{
    const QString t = caption.trimmed();
    // Position counted from 1, hence the p - 1 below. In "£50,000 Pelmar at 10%" it is 9: the text
    // from index 8 is "Pelmar at 10%", and the 8 characters before it are "£50,000 " with its
    // space, which ends the turned caption.
    const int p = t.indexOf(QStringLiteral("Pelmar")) + 1;
    return t.mid(p - 1) + QStringLiteral(" on ") + t.left(p - 1);
}

// When the 1982 value is used, items dated before 31/03/1982 are left out, and one dated on that
// very day (30041) stays in. WriteEnhancementLines uses this test both to make room and to write,
// so the two passes agree on what is listed.
bool listedItem(const clsExpenditure &item, bool blnUsing82)
{
    return !blnUsing82 || vb::CLng(vb::Variant(item.expenditureDate())) >= k31March1982;
}

} // namespace

// The order matters. The single amounts go to named cells first, then the enhancement and
// indexation lines insert rows, and the taper and claims sections follow. Code running after an
// insertion has to find its rows by name again, since a row number kept from before may be out of
// date.
void clsReport::WriteMainSheet(frmAcq &AcqForm)
{
    // Starts as an empty list so that WriteIndexationLines has something to refer to when there is
    // no enhancement expenditure or the acquisition holds no list.
    auto enhancements = std::make_shared<clsExpenditures>();
    workbook::Sheet &sheet = SelectSheet(QStringLiteral("Main"));
    const bool blnUsing82 = AcqForm.objAcq->FinalResultUsing82Value();

    Status(QStringLiteral("Creating report: Writing client details..."), 18);
    sheet.range(QStringLiteral("ClientName")).setValue(text(QStringLiteral("Client Name: ") + AcqForm.cmbClientName.Text()));
    sheet.range(QStringLiteral("ClientRef")).setValue(text(QStringLiteral("Client Reference: ") + AcqForm.cmbClientRef.Text()));
    WriteDescription(AcqForm);

    Status(QStringLiteral("Creating report: Writing basic data..."), 20);
    sheet.range(QStringLiteral("Proceeds")).setValue(text(AcqForm.txtProceeds.Text()));
    sheet.range(QStringLiteral("ProceedsText")).setValue(text(AcqForm.lblProceeds[0].Caption()));
    sheet.range(QStringLiteral("IncDisposal")).setValue(text(AcqForm.txtDispIncidental.Text()));
    sheet.range(QStringLiteral("NetProceeds")).setValue(text(AcqForm.lblNetProceeds[1].Caption()));
    sheet.range(QStringLiteral("AcqCost")).setValue(text(AcqForm.lblAcquisitionCost[1].Caption()));
    sheet.range(QStringLiteral("AcquisitionText")).setValue(text(AcqForm.lblAcquisitionCost[0].Caption()));
    sheet.range(QStringLiteral("IncAcq")).setValue(text(AcqForm.lblIncidentalAcquisitionCosts[1].Caption()));
    sheet.range(QStringLiteral("TotalEnExp")).setValue(text(AcqForm.lblEnhancementExpenditure.Caption()));

    Status(QStringLiteral("Creating report: Writing enhancement expenditure..."), 30);
    // Taken from the label, so the report follows the total on the screen. It decides twice: here
    // whether the enhancement rows stay visible, and further down whether their lines are written.
    const qint32 enhancementTotal = vb::CLng(vb::Variant(AcqForm.lblEnhancementExpenditure.Caption()));
    if (enhancementTotal != 0)
        sheet.range(QStringLiteral("TotalEnExp")).setValue(text(AcqForm.lblEnhancementExpenditure.Caption()));
    else
        HideRows(sheet.range(QStringLiteral("EnExpStart")).row() - 1, sheet.range(QStringLiteral("TotalEnExp")).row());
    sheet.range(QStringLiteral("ExpSub")).setValue(text(AcqForm.lblAcqSubTotal[1].Caption()));
    sheet.range(QStringLiteral("GainB4IA")).setValue(text(AcqForm.lblGainB4IndexAllow[1].Caption()));

    const QString allowance = AcqForm.lblIndexationAllowance[1].Caption();
    // The numeric test has to stand before the conversion, so that a caption that is no number
    // never reaches CLng. Such a caption leaves the section visible and is written as it stands.
    if (modSetupGlobal::blnPost2008AcqPre1998
        || (vb::IsNumeric(vb::Variant(allowance)) && vb::CLng(vb::Variant(allowance)) == 0)) {
        // The hidden block reaches from two rows above the first indexation line to one row below
        // the gain after indexation, taking in the rows around the lines as well.
        HideRows(sheet.range(QStringLiteral("IndexStart")).row() - 2, sheet.range(QStringLiteral("TotalIndexGain")).row() + 1);
    } else {
        sheet.range(QStringLiteral("TotalIndex")).setValue(text(allowance));
        sheet.range(QStringLiteral("TotalIndexGain")).setValue(text(AcqForm.lblIndexGain[1].Caption()));
    }
    const QString end = vb::Format(vb::Variant(vb::Date(kIndexationEnd)), QStringLiteral("mm/yy"));
    const QString label = blnUsing82
        ? QStringLiteral("Total Indexation (03/82) to ") + end + QStringLiteral(")")
        : QStringLiteral("Total Indexation (")
            + vb::Format(ActiveDetails().ActiveAcquisition()->objAcq->acquisitionDate(), QStringLiteral("mm/yy"))
            + QStringLiteral(" to ") + end + QStringLiteral(")");
    // The label shares the row of the total, in column B, and is written whether or not that row
    // has been hidden.
    sheet.cells(sheet.range(QStringLiteral("TotalIndex")).row(), kColumnB).setValue(text(label));

    const QString relief = AcqForm.txtRelief.Text();
    // A blank relief box is written as the number 0 and not as an empty text.
    sheet.range(QStringLiteral("TotalRelief")).setValue(relief.trimmed().isEmpty() ? vb::Variant(std::int32_t(0)) : text(relief));
    sheet.range(QStringLiteral("GainB4Taper")).setValue(text(AcqForm.lblGainBeforeTaper[1].Caption()));
    sheet.range(QStringLiteral("TotalTaper")).setValue(text(AcqForm.lblTaperRelief[1].Caption()));
    sheet.range(QStringLiteral("Losses")).setValue(text(AcqForm.lblLoses[1].Caption()));
    sheet.range(QStringLiteral("ChargeGain")).setValue(text(AcqForm.lblChargeableGain[1].Caption()));
    sheet.range(QStringLiteral("LessAnnualEx")).setValue(text(AcqForm.lblAnnualExemption[1].Caption()));
    sheet.range(QStringLiteral("GainTax")).setValue(text(AcqForm.lblGainTaxable[1].Caption()));
    WriteTaxLines(AcqForm);
    sheet.range(QStringLiteral("DueDate")).setValue(text(AcqForm.lblDueDate[1].Caption()));

    if (enhancementTotal != 0) {
        // The list is replaced just when there is a list to take; the empty one made at the start
        // remains otherwise and gives no lines.
        if (AcqForm.objAcq->expenditures())
            enhancements = AcqForm.objAcq->expenditures();
        WriteEnhancementLines(*enhancements, blnUsing82);
    }
    // Runs without enhancements too, because the acquisition cost has an indexation line of its
    // own.
    WriteIndexationLines(AcqForm, *enhancements);

    Status(QStringLiteral("Creating report: Writing taper relief data..."), 60);
    // Turns the text of a date box into a date by way of its day number.
    const auto day = [](const prjDateTB::DateText &box) { return vb::Date(box.CActualDateLong(box.Text())); };
    WriteTaperSection(vb::CLng(vb::Variant(AcqForm.lblGainBeforeTaper[1].Caption())),
                      vb::CDbl(vb::Variant(AcqForm.lblLoses[1].Caption())), day(AcqForm.dtxAcquisition),
                      day(AcqForm.dtxDisposal), *AcqForm.AssetStatuses());

    Status(QStringLiteral("Creating report: Writing claims data..."), 70);
    CreateClaimsSection(*AcqForm.objAcq->TheClaims());

    Status(QStringLiteral("Creating report: Formatting report..."), 80);
    // Has to stay last: inserted and hidden rows and the height of the description all shift where
    // the automatic breaks fall.
    SetPageBreaks();
}

// Appends the window's text to what the Description cell already holds, then fixes the visible
// cells of that row as plain values and restyles the part after the label.
void clsReport::WriteDescription(frmAcq &AcqForm)
{
    workbook::Sheet &sheet = ActiveSheet();
    QString description = AcqForm.txtDescription.Text();
    if (description.isEmpty()) {
        sheet.range(QStringLiteral("DescVis")).setValue(text(QString()));
        return;
    }
    // Carriage returns go first, so that a Windows line end becomes one line feed. Each further
    // line is then indented by three spaces: "a\r\nb" ends as "a", a line break and "   b".
    description.remove(QLatin1Char('\r'));
    description.replace(QLatin1Char('\n'), QStringLiteral("\n   "));
    workbook::Range target = sheet.range(QStringLiteral("Description"));
    // The cell's present text is kept in front, so this must run once for each fresh working copy;
    // a second run would append the description again.
    target.setValue(text(target.text() + description));
    target.autoFitRows();
    // The visible copy becomes a plain value, so that part of its text can take its own style.
    const int row = target.row();
    workbook::Range shown = sheet.area(QStringLiteral("B%1:F%1").arg(row));
    // Copying the cells onto themselves replaces what they calculate with the result. It must
    // follow the filling of Description, or the old result would be kept.
    shown.copyValuesTo(shown);
    sheet.columns(kColumnG, kColumnG).setColumnWidth(0);
    // The style starts at position 14, which leaves the label in front as the template has it. The
    // length is that of the whole text, enough to reach its end.
    sheet.range(QStringLiteral("DescVis"))
        .setCharactersFontStyle(14, int(sheet.range(QStringLiteral("Description")).text().size()), QStringLiteral("Regular"));
}

// Makes room first and writes afterwards, one row for each listed item with the date in B and the
// amount in C.
void clsReport::WriteEnhancementLines(const clsExpenditures &enhancements, bool blnUsing82)
{
    workbook::Sheet &sheet = ActiveSheet();
    const ExpenditureCollection &items = enhancements.expenditures();
    // The layout is taken to have two rows ready, so rows are inserted from the third item on:
    // five listed items need three more. Items that listedItem leaves out get none, and there is
    // still at least one row for each line written.
    if (items.size() > 2) {
        for (int position = 3; position <= items.size(); ++position)
            if (listedItem(*items[position - 1], blnUsing82))
                sheet.insertRows(sheet.range(QStringLiteral("EnExpStart")).row() + 1);
    }
    // The insertions are made below this row, inside the block, so the first line still goes where
    // the name points.
    int row = sheet.range(QStringLiteral("EnExpStart")).row();
    for (const auto &item : items) {
        if (!listedItem(*item, blnUsing82))
            continue;
        // The date is written as formatted text, day first, and not as a date value.
        sheet.cells(row, kColumnB).setValue(text(vb::Format(vb::Variant(item->expenditureDate()), QStringLiteral("dd/mm/yyyy"))));
        sheet.cells(row, kColumnC).setValue(item->expenditureValue());
        ++row;
    }
}

// Works the indexation out afresh from the acquisition, and compares the result with the gain on
// the window to choose the remark beside it.
void clsReport::WriteIndexationLines(frmAcq &AcqForm, const clsExpenditures &enhancements)
{
    Status(QStringLiteral("Creating report: Writing indexation data..."), 45);
    workbook::Sheet &sheet = ActiveSheet();
    clsIndexation indexation;
    const clsAcquisition &acq = *AcqForm.objAcq;
    const db::Database &database = ActiveDetails().dbMain;
    // Three bases are possible. With the 1982 value or a rebasing, the elected value is indexed
    // from 31/03/1982. With the 1982 calculation alone, the cost with incidentals is indexed from
    // that same day. Otherwise the cost is indexed from the acquisition date. The narrower
    // condition must be tested first, as the second would also accept its cases.
    if (acq.ShouldUse1982Calculation(false) && (acq.IndexationAllowanceBasedOn1982Value() || acq.blnRebase)) {
        indexation.SetDetails(database, acq.Enhancement.get(), vb::CDate(acq.DisposalDate()),
                              vb::CDbl(vb::Variant(acq.Election1982Value())), vb::Date(k31March1982), &enhancements, true);
    } else if (acq.ShouldUse1982Calculation(false)) {
        indexation.SetDetails(database, acq.Enhancement.get(), vb::CDate(acq.DisposalDate()),
                              acq.AcquisitionCostAndIncidental(), vb::Date(k31March1982), &enhancements, false);
    } else {
        // This branch reads the active acquisition and not the window passed in, so the caller
        // must pass the active window, as MainReport requires.
        const clsAcquisition &active = *ActiveDetails().ActiveAcquisition()->objAcq;
        indexation.SetDetails(database, active.Enhancement.get(), vb::CDate(active.DisposalDate()),
                              active.AcquisitionCostAndIncidental(), vb::CDate(active.acquisitionDate()), &enhancements,
                              false);
    }
    // The workings are asked for before the end value is read, the same order as in
    // WriteIndexationSheet.
    const IndexationWorkingsCollection lines = indexation.IndexationWorkings();
    const double g = vb::CLng(vb::Variant(AcqForm.lblGainB4IndexAllow[1].Caption()));
    const double a = indexation.dblIndexationEndValue;
    // With an allowance of 5,000, a result of -2,000 gets the remark about increasing a loss and a
    // gain of 3,000 the one about creating a loss. A gain of 8,000 gets no remark, and the cell
    // stays as it was.
    if (a > 0 && g < 0)
        sheet.range(QStringLiteral("IndexComments")).setValue(text(QStringLiteral("(Indexation cannot increase a loss)")));
    else if (a > g)
        sheet.range(QStringLiteral("IndexComments")).setValue(text(QStringLiteral("(Indexation cannot create a loss)")));
    // As with the enhancement lines, two rows are taken as ready and more are inserted from the
    // third line on, here for lines with a positive end value.
    if (lines.size() > 2) {
        for (int position = 3; position <= lines.size(); ++position)
            if (lines[position - 1]->EndValue() > 0)
                sheet.insertRows(sheet.range(QStringLiteral("IndexStart")).row() + 1);
    }
    int row = sheet.range(QStringLiteral("IndexStart")).row();
    for (const auto &line : lines) {
        // The same condition as in the insertion pass; changing one without the other would leave
        // gaps or overwrite the rows that follow.
        if (line->EndValue() <= 0)
            continue;
        sheet.cells(row, kColumnB).setValue(text(line->blnEnhancement ? QStringLiteral("Enhancement") : QStringLiteral("Acquisition")));
        sheet.cells(row, kColumnC).setValue(line->lngStartingValue);
        sheet.cells(row, kColumnD).setValue(vb::Date(line->dtAcquisitionDate));
        // The factor is held in single precision, so it is rounded to three places to keep stray
        // digits such as 0.233999997 out of the sheet.
        sheet.cells(row, kColumnE).setValue(vb::Round(line->sngRPI, 3));
        sheet.cells(row, kColumnF).setValue(line->EndValue());
        ++row;
    }
}

// Takes rates and amounts from the window's labels and calculates no tax itself. The disposal date
// picks the layout, and from 22/06/2010 the visible labels pick the lines.
void clsReport::WriteTaxLines(frmAcq &AcqForm)
{
    workbook::Sheet &sheet = ActiveSheet();
    auto set = [&](const char *name, const vb::Variant &value) { sheet.range(QString::fromLatin1(name)).setValue(value); };
    // The total of one line as a number, as the layout formats it; a caption that is no number stays text.
    auto total = [&](const QString &caption) {
        set("PelmarTOT", vb::IsNumeric(vb::Variant(caption)) ? vb::Variant(vb::CDbl(vb::Variant(caption))) : text(caption));
        set("PelmarTOTDUE", text(QStringLiteral("Total Pelmar due")));
    };
    const double disposal = vb::CDate(vb::Variant(AcqForm.dtxDisposal.Text())).serial;
    // Strictly before: a disposal on 22/06/2010 itself goes on to the branches below. Earlier ones
    // have a single line, so the rows from the second line to the total are hidden.
    if (disposal < k22June2010) {
        set("Pelmar", text(AcqForm.lblPelmar[1].Caption()));
        set("PelmarTax", text(AcqForm.lblPelmar[0].Caption()));
        HideRows(sheet.range(QStringLiteral("Pelmar1")).row(), sheet.range(QStringLiteral("PelmarTOT")).row());
        return;
    }
    // Visibility is the signal for which rates apply, so a change to how the window shows these
    // labels also changes the report. With neither visible, no tax line is written or hidden.
    const bool second = AcqForm.lblPelmar10[3].Visible();
    const bool chosen = AcqForm.lblPelmar[1].Visible();
    if (second && chosen) {
        set("Pelmar", text(AcqForm.lblPelmar10[3].Caption()));
        set("PelmarTax", text(turnedCaption(AcqForm.lblPelmar10[2].Caption())));
        set("Pelmar1", text(AcqForm.lblPelmar[1].Caption()));
        set("PelmarTax1", text(turnedCaption(AcqForm.lblPelmar[0].Caption())));
        set("PelmarTOT", text(AcqForm.lblPelmar[2].Caption()));
        set("PelmarTOTDUE", text(QStringLiteral("Total Pelmar due")));
    } else if (second) {
        set("Pelmar", text(AcqForm.lblPelmar10[3].Caption()));
        set("PelmarTax", text(turnedCaption(AcqForm.lblPelmar10[2].Caption())));
        // Hides the unused second line alone; the total row stays and is filled next.
        HideRows(sheet.range(QStringLiteral("Pelmar1")).row(), 0);
        total(AcqForm.lblPelmar[2].Caption());
    } else if (chosen) {
        set("Pelmar", text(AcqForm.lblPelmar[1].Caption()));
        set("PelmarTax", text(AcqForm.lblPelmar[0].Caption()));
        // The one line is the total. On 22/06/2010 the window still shows a single rate and leaves
        // its total label as it was (£0, or an earlier date's total).
        total(AcqForm.lblPelmar[1].Caption());
        HideRows(sheet.range(QStringLiteral("Pelmar1")).row(), 0);
    }
}

// A last row below the first means one row: (12, 0) hides row 12, while (12, 15) hides rows 12 to
// 15. Rows are hidden and not deleted, so the names in them can still be looked up.
void clsReport::HideRows(int FirstRow, int LastRow)
{
    workbook::Sheet &sheet = ActiveSheet();
    sheet.rows(FirstRow, LastRow < FirstRow ? FirstRow : LastRow).setRowsHidden(true);
}
