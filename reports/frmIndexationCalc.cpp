/*
 * Shows in a modal window how the indexation allowance of the active acquisition is reached. The
 * caller hands over the enhancement items, which are kept before the window is shown, because
 * loading it writes the grid's header and then runs the calculation. The calculation is worked
 * afresh, and its lines go into the grid while its end value and the gain before indexation feed
 * the three totals. The allowance shown is worked out here from those two figures.
 */
#include "reports/frmIndexationCalc.h"

#include "engine/clsAcquisition.h"
#include "engine/clsIndexation.h"
#include "engine/clsIndexationItem.h"
#include "entry/frmAcq.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/UiConstants.h"
#include "reports/IndexationOfAcquisition.h"
#include "reports/WorkingsFormat.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"

#include <algorithm>

namespace {

// The closing 0 in the mask makes a zero amount print as £0.
const QString kWhole = QStringLiteral("£###,###,##0");

} // namespace

// The function shares its name with the class, so the type has to be written with the class
// keyword.
class frmIndexationCalc &frmIndexationCalc()
{
    return ui::FormRegistry::instance<class frmIndexationCalc>();
}

frmIndexationCalc::frmIndexationCalc() : Form(QStringLiteral("frmIndexationCalc"))
{
    cmdOK.Click = [this] { Unload(); };
}

frmIndexationCalc::~frmIndexationCalc() = default;

void frmIndexationCalc::Design()
{
    setCaption(QStringLiteral("Indexation Calculation"));
    Move(0, 0, 8040, 5280);
    CentreOnScreen(*this);
    flxIndexation.Create(*this, 120, 120, 7680, 2415);
    flxIndexation.setFixedCols(0);
    flxIndexation.setCols(5);
    // Just the header row; ShowDetails appends the lines below it.
    flxIndexation.setRows(1);
    Label1.Create(*this, 120, 2700, 1500, 255);
    Label1.setCaption(QStringLiteral("Disposal Date:"));
    lblDisposalDate.Create(*this, 1680, 2700, 1500, 255);
    lblDispNote.Create(*this, 120, 3000, 7680, 495);
    lblDispNote.setCaption(QStringLiteral("Label3"));
    lblDispNote.setForeColor(ui::RGB(192, 0, 0));
    // Hidden, with a stand-by caption, until ShowDetails has a note to put in it.
    lblDispNote.setVisible(false);
    // Go by the captions here, not by the field names: lblIndexPoss holds the total indexation,
    // lblIndexAllow the gain or loss before the allowance, and lblTotal the allowance itself.
    const struct {
        ui::Label *caption;
        ui::Label *value;
        const char *text;
        double top;
    } totals[] = {{&Label5, &lblIndexPoss, "Total Indexation:", 3600},
                  {&Label3, &lblIndexAllow, "Gain/Loss before Indexation Allowance:", 3900},
                  {&Label2, &lblTotal, "Indexation Allowance:", 4200}};
    for (const auto &row : totals) {
        row.caption->Create(*this, 3120, row.top, 3000, 255);
        row.caption->setCaption(QLatin1String(row.text));
        row.value->Create(*this, 6200, row.top, 1600, 255);
        row.value->setAlignment(ui::vbRightJustify);
    }
    lblTotal.setFontBold(true);
    cmdOK.Create(*this, 120, 4200, 1215, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    // As default and cancel button it answers both Enter and Esc, so either key closes the window.
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void frmIndexationCalc::Form_Load()
{
    // The widths add up to 7600, which fits the grid's 7680 without scrolling sideways. The column
    // order must match the cells that ShowDetails joins into a line.
    const struct {
        const char *header;
        double width;
        int alignment;
    } columns[] = {{"Item", 1200, ui::flexAlignCenterCenter},
                   {"Acquisition Value", 1600, ui::flexAlignRightCenter},
                   {"Acquisition Date", 1600, ui::flexAlignRightCenter},
                   {"Indexation Factor", 1600, ui::flexAlignRightCenter},
                   {"Indexation Value", 1600, ui::flexAlignRightCenter}};
    for (int col = 0; col < 5; ++col) {
        flxIndexation.setTextMatrix(0, col, QLatin1String(columns[col].header));
        flxIndexation.setColWidth(col, columns[col].width);
        flxIndexation.setColAlignment(col, columns[col].alignment);
    }
    ShowDetails();
}

void frmIndexationCalc::showIndexationCalc(std::shared_ptr<clsExpenditures> enhExps)
{
    // Must precede Show, since ShowDetails reads the items while the window loads.
    objEnhancements = std::move(enhExps);
    Show(ui::vbModal);
}

// Needs an active acquisition, whose data is read straight away. It appends lines to the grid
// without clearing it, so it expects a grid holding just its header.
void frmIndexationCalc::ShowDetails()
{
    clsIndexation indexation;
    const clsAcquisition &acquisition = *ActiveDetails().ActiveAcquisition()->objAcq;
    // The fresh calculation gets its input here, so this comes before its workings and end value
    // are read.
    IndexationOfAcquisition::SetDetails(indexation, acquisition, objEnhancements.get());

    const vb::Date disposal = IndexationOfAcquisition::DisposalDate(acquisition);
    lblDisposalDate.setCaption(WorkingsFormat::DayText(disposal));
    const QString note = IndexationOfAcquisition::EndDateNote(disposal, QStringLiteral("\r\n"));
    if (!note.isEmpty()) {
        lblDispNote.setVisible(true);
        lblDispNote.setCaption(note);
    }

    for (const std::shared_ptr<clsIndexationItem> &line : indexation.IndexationWorkings()) {
        // A line without a positive factor is still listed, with N/A for both factor and indexed
        // value.
        const bool indexed = line->sngRPI > 0;
        // The tabs separate the cells of the new row, in the order of the header.
        flxIndexation.AddItem(
            QStringList{line->blnEnhancement ? QStringLiteral("Enhancement") : QStringLiteral("Acquisition"),
                        vb::Format(line->lngStartingValue, kWhole),
                        WorkingsFormat::DayText(vb::Date(line->dtAcquisitionDate)),
                        indexed ? vb::singleText(line->sngRPI) : QStringLiteral("N/A"),
                        indexed ? vb::Format(line->EndValue(), kWhole) : QStringLiteral("N/A")}
                .join(QLatin1Char('\t')));
    }

    const double gain = acquisition.GainBeforeIndexation(acquisition.FinalResultUsing82Value());
    lblIndexAllow.setCaption(vb::Format(gain, QStringLiteral("£###,###,###")));
    lblIndexPoss.setCaption(vb::Format(indexation.dblIndexationEndValue, QStringLiteral("£###,###,###")));
    // Indexation can reduce a gain to nothing but cannot create or increase a loss. A gain of
    // 10000 with indexation of 12000 allows 10000, with 3000 it allows 3000, and a loss of 2000
    // gives a negative minimum that is shown as £0.
    const double allowance = std::min(gain, indexation.dblIndexationEndValue);
    lblTotal.setCaption(vb::Format(allowance >= 0 ? allowance : 0.0, kWhole));
}
