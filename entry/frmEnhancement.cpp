// The enhancement expenditure dialog's life cycle, its entry area and the storing of the items.
#include "entry/frmEnhancement.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "entry/frmAcq.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"
#include "startup/modSetupGlobal.h"

#include <cmath>
#include <optional>

namespace {

// A date serial counted in days; 31/03/1982 is 30041 and is the last day refused.
constexpr double kApril1982 = 30042; // 01/04/1982

QString dayText(vb::Date date)
{
    return vb::Format(vb::Date(std::floor(date.serial)), QStringLiteral("dd/mm/yyyy"));
}

// The amount box's text as a number; nothing for a text that is no number.
std::optional<double> amountOf(const QString &text)
{
    return vb::parseNumericText(text);
}

void refuseAmount()
{
    ui::MsgBox(QStringLiteral("The amount of enhancement expenditure must be a number of pounds, such as 1,250."),
               ui::vbExclamation);
}

} // namespace

// The function has the same name as the class and hides it, so the type must be written with the
// word class in front wherever both are visible.
class frmEnhancement &frmEnhancement()
{
    return ui::FormRegistry::instance<class frmEnhancement>();
}

frmEnhancement::frmEnhancement() : Form(QStringLiteral("frmEnhancement"))
{
    // A failing handler shows the error box; the dialog and the window behind it stay.
    setGuardsHandlers(true);
    BindEvents();
}

frmEnhancement::~frmEnhancement() = default;

void frmEnhancement::BindEvents()
{
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdDelete.On(&ui::Control::Click, [this](int Index) { cmdDelete_Click(Index); });
    dtxEnhance.Change = [this] { CheckIfCanAdd(); };
    dtxEnhance.DateTooHighError = [this] { dtxEnhance_DateTooHighError(); };
    dtxEnhance.DateTooLowError = [this] { dtxEnhance_DateTooLowError(); };
    dtxEnhance.Validate = [this](bool &Cancel) { dtxEnhance_Validate(Cancel); };
    // Entering the box forgets an earlier refusal, which would otherwise hold the focus at the
    // next attempt to leave.
    dtxEnhance.GotFocus = [this] { blnKeepDateFocus = false; };
    txtEnhance.Change = [this] { txtEnhance_Change(); };
    txtEnhance.GotFocus = [this] { txtEnhance_GotFocus(); };
    txtEnhance.LostFocus = [this] { txtEnhance_LostFocus(); };
    flxEnhance.Scroll = [this] { flxEnhance_Scroll(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

// ---- Public members ----

void frmEnhancement::PassVariables(vb::Date dtAcquisition, vb::Date dtDisposal, std::shared_ptr<clsExpenditures> expends)
{
    // The limits must be in place before the dialog is shown, because the modal Show does not
    // return until the dialog is closed.
    dtxEnhance.setMinimumDate(dtAcquisition);
    dtxEnhance.setMaximumDate(dtDisposal);
    showExpenditures(std::move(expends));
}

void frmEnhancement::showExpenditures(std::shared_ptr<clsExpenditures> EnhExp)
{
    objExpenditures = std::move(EnhExp);
    Show(ui::vbModal);
}

void frmEnhancement::CheckIfCanAdd()
{
    // Tests just that both boxes are filled; whether the amount is a number is decided in
    // AddEntry.
    cmdAdd.setEnabled(!dtxEnhance.Text().isEmpty() && !txtEnhance.Text().isEmpty());
}

// ---- Life cycle ----

void frmEnhancement::Form_Load()
{
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    flxEnhance.setColWidth(0, 1500);
    flxEnhance.setColWidth(1, 2000);
    flxEnhance.setTextMatrix(0, 0, QStringLiteral("Date"));
    flxEnhance.setTextMatrix(0, 1, QStringLiteral("Value"));
    // Bold type applies to the current cell, so the header cells are selected in turn. The current
    // cell must still be in row 0 when CellTop is read below, since its offset is used as the
    // thickness of the grid's border.
    flxEnhance.setRow(0);
    for (int col = 0; col < 2; ++col) {
        flxEnhance.setCol(col);
        flxEnhance.setCellFontBold(true);
    }
    flxEnhance.setColAlignment(1, ui::flexAlignRightCenter);
    // Six item rows as high as a Delete button fill the list; the scroll bar has room beside them.
    const double frame = flxEnhance.CellTop();
    // (A pixel or two spare, so that six rows never show a scroll bar.)
    flxEnhance.setHeight(2 * frame + flxEnhance.RowHeight(0) + 6 * ButtonHeight() + 30);
    flxEnhance.setWidth(2 * frame + flxEnhance.ColWidth(0) + flxEnhance.ColWidth(1) + 300);
    // The first Delete button lines up with the first item row, just under the header.
    cmdDelete[0].Move(flxEnhance.Left() + flxEnhance.Width() + 50, flxEnhance.Top() + frame + flxEnhance.RowHeight(0));
    blnChanged = false;
    blnItemsShown = false;
    strLastAmount.clear();
}

void frmEnhancement::Form_Activate()
{
    // The dialog can be activated more than once, and the flag keeps the items from being listed
    // again. Without a collection the flag stays unset, so a later activation can still fill the
    // list.
    if (blnItemsShown || !objExpenditures)
        return;
    blnItemsShown = true;
    // Rows are added directly, not through AddEntry, so filling the list does not count as a
    // change by the user.
    for (const std::shared_ptr<clsExpenditure> &item : objExpenditures->expenditures())
        AddListRow(dayText(item->expenditureDate()), item->expenditureValue());
}

void frmEnhancement::Form_Unload(bool &Cancel)
{
    if (!dtxEnhance.Text().isEmpty() && !txtEnhance.Text().isEmpty()) {
        const int answer = ui::MsgBox(QStringLiteral("The enchancement you have entered data for has not been added.\r\n"
                                                     "Do you wish to add it before leaving this section?"),
                                      ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton3,
                                      QStringLiteral("Save Data"));
        // Yes adds the entry and stores the whole list again, because cmdOK_Click has stored it
        // without this entry and cmdCancel_Click has not stored it at all. If the amount is
        // refused, the dialog stays open. No lets the dialog close and drops the entry.
        if (answer == ui::vbYes) {
            if (AddEntry())
                StoreItems();
            else
                Cancel = true;
        } else if (answer == ui::vbCancel) {
            Cancel = true;
        }
    }
    // The dialog is opened only from the active acquisition window; the flag goes to it also when
    // the closing is cancelled.
    if (modSetupGlobal::objActiveDetails)
        if (frmAcq *window = modSetupGlobal::objActiveDetails->ActiveAcquisition(); window && window->objAcq)
            window->objAcq->blnExpenditureChanged = blnChanged;
}

// ---- Entry area ----

void frmEnhancement::cmdAdd_Click()
{
    AddEntry();
}

bool frmEnhancement::AddEntry()
{
    const std::optional<double> amount = amountOf(txtEnhance.Text());
    if (!amount) {
        refuseAmount();
        return false;
    }
    AddListRow(dtxEnhance.Text(), *amount);
    // Emptying the boxes runs their Change handlers, which disable the Add button and clear the
    // remembered amount. It also means that Form_Unload finds no entry left to ask about.
    dtxEnhance.setText(QString());
    txtEnhance.setText(QString());
    blnChanged = true;
    return true;
}

void frmEnhancement::txtEnhance_Change()
{
    // A text that is no number is refused as it is typed: the box keeps its last amount.
    const QString text = txtEnhance.Text();
    if (!text.isEmpty() && !amountOf(text)) {
        refuseAmount();
        // Setting the text runs this handler again. That ends at once, since strLastAmount holds
        // either nothing or a text that was accepted: after "12", typing "12x" brings back "12".
        txtEnhance.setText(strLastAmount);
        return;
    }
    strLastAmount = text;
    CheckIfCanAdd();
}

void frmEnhancement::txtEnhance_GotFocus()
{
    txtEnhance.setSelStart(0);
    txtEnhance.setSelLength(static_cast<int>(txtEnhance.Text().size()));
}

void frmEnhancement::txtEnhance_LostFocus()
{
    // Pounds and pence as typed: a figure with pennies is never shown rounded to the pound.
    const std::optional<double> amount = amountOf(txtEnhance.Text());
    // Compares the amount in pence with the rounded pounds in pence: 1250 gives 125000 on both
    // sides and is shown as 1,250, while 1250.5 gives 125050 against 125100 and is shown as
    // 1,250.50.
    if (!amount || std::round(*amount * 100) == std::round(*amount) * 100) {
        txtEnhance.setText(vb::Format(txtEnhance.Text(), QStringLiteral("###,#")));
        return;
    }
    txtEnhance.setText(vb::Format(std::round(*amount * 100) / 100, QStringLiteral("#,##0.00")));
}

void frmEnhancement::dtxEnhance_Validate(bool &Cancel)
{
    // If the user has just declined a limit date, the flag is already set and the 1982 check is
    // skipped, so one date does not bring up two messages.
    if (!blnKeepDateFocus)
        RefusePre1982Date();
    Cancel = blnKeepDateFocus;
    blnKeepDateFocus = false;
}

void frmEnhancement::dtxEnhance_DateTooHighError()
{
    OfferLimit(QStringLiteral("Enchancement expenditure date is post the disposal date of; "), dtxEnhance.MaximumDate());
}

void frmEnhancement::dtxEnhance_DateTooLowError()
{
    OfferLimit(QStringLiteral("Enchancement expenditure date is prior to the acquisition date of; "),
               dtxEnhance.MinimumDate());
}

void frmEnhancement::OfferLimit(const QString &prompt, vb::Date limit)
{
    const int answer = ui::MsgBox(prompt + dayText(limit) + QStringLiteral(".\r\nDo you wish to use this date?"),
                                  ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Date entry error"));
    // Accepting the limit leaves the flag unset, so the 1982 check still applies to it: an
    // acquisition date in 1975 taken over here is refused by RefusePre1982Date.
    if (answer == ui::vbYes)
        dtxEnhance.setText(dayText(limit));
    else
        blnKeepDateFocus = true;
}

void frmEnhancement::RefusePre1982Date()
{
    const QString text = dtxEnhance.Text();
    if (text.isEmpty() || dtxEnhance.CActualDateLong(text) >= kApril1982)
        return;
    ui::MsgBox(QStringLiteral("Enhancements made prior to the 1st April 1982 should be entered as part of the acquisition cost"),
               ui::vbInformation + ui::vbOKOnly, QStringLiteral("Pre April 1982"));
    dtxEnhance.setText(QString());
    blnKeepDateFocus = true;
}

// ---- List and buttons ----

void frmEnhancement::cmdDelete_Click(int Index)
{
    // The button's index counts down from the current row index: with that at 3, button 2 deletes
    // row 5.
    DeleteListRow(CurrentRowIndex() + Index);
    blnChanged = true;
}

void frmEnhancement::cmdOK_Click()
{
    // Storing comes first, as Form_Unload stores nothing unless a pending entry is added.
    StoreItems();
    Unload();
}

void frmEnhancement::cmdCancel_Click()
{
    Unload();
}

// Rebuilds the items from the text in the grid, so what the cells show is what gets stored. They
// are new objects that receive a date and an amount and nothing else from the old ones.
void frmEnhancement::StoreItems()
{
    ExpenditureCollection items;
    // Row 0 is the header, so the items run from 1 up to and including ItemRows().
    for (int row = 1; row <= ItemRows(); ++row) {
        auto item = std::make_shared<clsExpenditure>();
        item->expenditureDate(vb::Date(dtxEnhance.CActualDateLong(flxEnhance.TextMatrix(row, 0))));
        item->expenditureValue(amountOf(flxEnhance.TextMatrix(row, 1)).value_or(0));
        items.append(item);
    }
    // The list is handed over in one call after the loop; with no collection passed in, nothing is
    // stored.
    if (objExpenditures)
        objExpenditures->expenditures(items);
}
