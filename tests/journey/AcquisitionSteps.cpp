/*
 * Drives the acquisition window and its dialogs with simulated keys and clicks, as steps that a
 * journey test strings together. The small helpers each end in settle(), so that the next action
 * meets a window that has handled the last one. typeNewAcquisition fills in a new record, and
 * changeAcquisition then edits the same fields, relying on what the first one left behind. Both
 * register a handler with ModalScript before pressing the button that opens the dialog, and the
 * handler closes it with OK.
 */
#include "tests/journey/AcquisitionSteps.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "entry/frmClaims.h"
#include "entry/frmEnhancement.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextBox.h"
#include "startup/modSetupGlobal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace pelmartest::steps {

void settle()
{
    // Handles the events that are already pending; it does not wait for later ones such as timers.
    QCoreApplication::processEvents();
}

void type(ui::Control &box, const QString &text)
{
    box.SetFocus();
    // A control may wrap its line edit in another widget; the keys must then go to the inner edit.
    // Without one, the control's own widget gets them.
    QWidget *edit = box.widget()->findChild<QLineEdit *>();
    QTest::keyClicks(edit ? edit : box.widget(), text);
    settle();
}

// Selects the old text so that the first key replaces it: 50000 becomes 80000 instead of gaining
// digits. An empty new text sends no keys and so leaves the old text standing.
void retype(ui::TextBox &box, const QString &text)
{
    box.SetFocus();
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    QTest::keyClicks(box.widget(), text);
    settle();
}

void click(ui::Control &control)
{
    QTest::mouseClick(control.widget(), Qt::LeftButton);
    settle();
}

// Flips the box rather than setting it, so a second call would clear it again.
void tick(ui::Control &checkBox)
{
    QWidget *widget = checkBox.widget();
    // Aims 8 pixels from the left edge at mid height, where the box itself sits; the centre of a
    // wide widget can lie beyond its label and miss.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    settle();
}

void clickCell(ui::Grid &grid, int row, int col)
{
    auto *table = qobject_cast<QTableWidget *>(grid.widget());
    // Leaves only this function on failure, so the caller's following steps still run.
    ASSERT_NE(table, nullptr);
    // Grid rows count from 1 here and the table's from 0, while columns are passed on unchanged:
    // cell (1, 1) is table row 0, column 1.
    const QRect cell = table->visualRect(table->model()->index(row - 1, col));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
}

void useRealBackupComponent()
{
    EXPECT_TRUE(com::ComponentRegistry::registerClass(QLatin1String(Vaultry::kClsMainClsid),
                                                      QLatin1String(Vaultry::kClsMainProgId), QStringLiteral(VAULTRY_PATH)));
}

// Collects the texts of labels and combo boxes in the order of the widget tree, so two lists
// compare well only for the same layout. Text in plain line edits is left out.
QStringList figures(frmAcq &w)
{
    QStringList out;
    for (QWidget *child : w.window()->findChildren<QWidget *>()) {
        // Asks about visibility relative to the window, so the result holds even when the window
        // itself is not shown.
        if (!child->isVisibleTo(w.window()))
            continue;
        if (auto *label = qobject_cast<QLabel *>(child))
            out << label->text();
        else if (auto *combo = qobject_cast<QComboBox *>(child))
            out << combo->currentText();
    }
    return out;
}

// Needs an active acquisition, as neither pointer is checked.
frmAcq &activeWindow()
{
    return *modSetupGlobal::objActiveDetails->ActiveAcquisition();
}

namespace {

// Sets the last day of the first period in the asset status dialog.
void firstPeriodEnds(class frmAssetStatus &d, const QString &date)
{
    clickCell(d.flxStatus, 1, 1);
    type(d.dtxDataEntry, date);
    // Takes the focus out of the entry box before the caller goes on to click OK.
    d.flxStatus.SetFocus();
    settle();
}

void addEnhancement(class frmEnhancement &d, const QString &date, const QString &amount)
{
    type(d.dtxEnhance, date);
    type(d.txtEnhance, amount);
    click(d.cmdAdd);
}

} // namespace

void typeNewAcquisition(ModalScript &modals)
{
    frmAcq &w = activeWindow();
    w.cmbClientName.setText(QStringLiteral("Ada Marsh"));
    w.cmbClientRef.setText(QStringLiteral("AM1"));
    type(w.dtxAcquisition, QStringLiteral("01/01/1995"));
    type(w.dtxDisposal, QStringLiteral("01/03/2003"));
    type(w.txtAcqCost, QStringLiteral("10000"));
    type(w.txtProceeds, QStringLiteral("50000"));
    type(w.txtDescription, QStringLiteral("Shares in Journey Ltd"));
    modals.expect(QStringLiteral("frmAssetStatus"), [](ui::Form &f) {
        // The cast is unchecked, so its type must match the form name given to expect().
        auto &d = static_cast<class frmAssetStatus &>(f);
        settle();
        click(d.cmdAdd[0]);
        firstPeriodEnds(d, QStringLiteral("30/06/1999"));
        click(d.cmdOK);
    });
    w.cmdAssetStatus.setValue(true);
    modals.expect(QStringLiteral("frmEnhancement"), [](ui::Form &f) {
        auto &d = static_cast<class frmEnhancement &>(f);
        settle();
        addEnhancement(d, QStringLiteral("01/01/2000"), QStringLiteral("2500"));
        click(d.cmdOK);
    });
    w.cmdEnhancementExp[0].setValue(true);
    modals.expect(QStringLiteral("frmClaims"), [](ui::Form &f) {
        auto &d = static_cast<class frmClaims &>(f);
        settle();
        tick(d.chkS165);
        type(d.txtS165, QStringLiteral("5000"));
        click(d.cmdOK);
    });
    w.cmdClaims.setValue(true);
}

// Expects the record typeNewAcquisition left: the first period and the ticked claim are already
// there, so neither cmdAdd[0] nor the check box is clicked again. A second tick would clear the
// claim.
void changeAcquisition(ModalScript &modals)
{
    frmAcq &w = activeWindow();
    retype(w.txtProceeds, QStringLiteral("80000"));
    retype(w.txtDescription, QStringLiteral("Shares in Journey Ltd, changed"));
    modals.expect(QStringLiteral("frmAssetStatus"), [](ui::Form &f) {
        auto &d = static_cast<class frmAssetStatus &>(f);
        settle();
        firstPeriodEnds(d, QStringLiteral("31/12/2000"));
        click(d.cmdOK);
    });
    w.cmdAssetStatus.setValue(true);
    modals.expect(QStringLiteral("frmEnhancement"), [](ui::Form &f) {
        auto &d = static_cast<class frmEnhancement &>(f);
        settle();
        // Goes in through the add button as a further item, beside the 2500 entered earlier.
        addEnhancement(d, QStringLiteral("01/06/2001"), QStringLiteral("1200"));
        click(d.cmdOK);
    });
    w.cmdEnhancementExp[0].setValue(true);
    modals.expect(QStringLiteral("frmClaims"), [](ui::Form &f) {
        auto &d = static_cast<class frmClaims &>(f);
        settle();
        retype(d.txtS165, QStringLiteral("7000"));
        click(d.cmdOK);
    });
    w.cmdClaims.setValue(true);
}

} // namespace pelmartest::steps
