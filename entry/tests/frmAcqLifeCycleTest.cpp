// Binding, activation, sizing and closing of the acquisition window.
#include "entry/tests/AcquisitionWindowFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsExpenditures.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// Two different questions: this one comes with OK and Cancel when the typed data is incomplete,
// the next with Yes, No and Cancel when a change could be saved.
const char *const kLoseData = "You will lose the data you have entered so far by closing this window, proceed?";
const char *const kSaveData = "Acquisition data has changed, do you wish to save it?";

class frmAcqLifeCycleTest : public AcquisitionWindowTest {
protected:
    // Searches the collection by the ID as decimal text instead of asking the window, so it can
    // still be called once the window has closed.
    bool isOpen(qint32 id) const
    {
        for (const auto &entry : objActiveDetails->colAcq)
            if (entry.first == QString::number(id))
                return true;
        return false;
    }
};

// The child rows are stored before open(), since binding is what reads them.
TEST_F(frmAcqLifeCycleTest, BindingLoadsTheStoredChildRowsIntoTheCalculation)
{
    storeItem(3, "01/01/1990", 1500);
    storePeriod(3, 1, true, "01/01/1990", "31/12/2005");
    frmAcq &w = open(3);
    EXPECT_EQ(w.FormsID, QStringLiteral("3"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Disposal (3)"));
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), &w);
    ASSERT_TRUE(w.objAcq);
    // The window and the calculation must share one collection; with two, an edit made through the
    // window would not reach the figures.
    EXPECT_EQ(w.AssetStatuses(), w.objAcq->assets());
    EXPECT_EQ(w.AssetStatuses()->assets().size(), 1);
    EXPECT_EQ(w.objAcq->expenditures()->expenditures().size(), 1);
    EXPECT_EQ(w.objAcq->EnhancementSum(), 1500);
    // Loading must leave the changed flags down, or closing an untouched window would ask to save.
    EXPECT_FALSE(w.objAcq->blnClaimsChanged || w.objAcq->blnAssetsChanged || w.objAcq->blnExpenditureChanged);
    // The labels show the design figures until something is typed.
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£0"));
    // Element 0 of a result row is its caption and element 1 its figure.
    EXPECT_EQ(w.lblNetProceeds[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblNetProceeds[0].Caption(), QStringLiteral("Net Proceeds:"));
}

// No tblAcquisition row is stored here, so the child rows belong to an acquisition that was not
// saved, and closing removes them. No answer is queued because no question may come.
TEST_F(frmAcqLifeCycleTest, ClosingAnUntouchedNewWindowAsksNothingAndLeavesNoChildRows)
{
    storeItem(5, "01/01/1990", 1500);
    storePeriod(5, 1, true, "01/01/1990", "31/12/2005");
    frmAcq &w = open(5);
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(isOpen(5));
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 5), 0);
    EXPECT_EQ(childRows(QStringLiteral("tblAssetStatus"), 5), 0);
    // With the last window gone there is no active acquisition, and callers get a null pointer.
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), nullptr);
}

TEST_F(frmAcqLifeCycleTest, ClosingWithIncompleteDataAsksBeforeLosingIt)
{
    frmAcq &w = open(6);
    // Proceeds alone do not complete the data, which leads to the warning about losing it rather
    // than the offer to save.
    enter(w.txtProceeds, QStringLiteral("1000"));
    // Queued before Unload(), because the question is asked and answered inside that call. The
    // default is button 2, Cancel, so pressing Enter keeps the window.
    env.answers()
        .expect(kLoseData, ui::vbCancel)
        .title(QStringLiteral("Close Disposal?"))
        .buttons(ui::vbOKCancel)
        .icon(ui::vbQuestion)
        .defaultButton(2);
    EXPECT_FALSE(w.Unload());
    EXPECT_TRUE(isOpen(6));
    // A cancelled close leaves the typed amount in its box.
    EXPECT_EQ(w.txtProceeds.Text(), QStringLiteral("1,000"));

    env.answers().expect(kLoseData, ui::vbOK);
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(isOpen(6));
}

TEST_F(frmAcqLifeCycleTest, AChangedClaimAsksToSave)
{
    frmAcq &w = open(7);
    // Set directly on the calculation, so that the claims flag is the only reason to ask; nothing
    // has been typed in the window.
    w.objAcq->blnClaimsChanged = true;
    env.answers()
        .expect(kSaveData, ui::vbCancel)
        .title(QStringLiteral("Save Data"))
        .buttons(ui::vbYesNoCancel)
        .defaultButton(3);
    EXPECT_FALSE(w.Unload());
    EXPECT_TRUE(isOpen(7));
    // No closes the window without saving, whereas Cancel above kept it open.
    env.answers().expect(kSaveData, ui::vbNo);
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(isOpen(7));
}

TEST_F(frmAcqLifeCycleTest, ClosingWhileTheDatabaseChangesAsksNothing)
{
    frmAcq &w = open(8);
    // Gives closing two reasons to ask, incomplete data and a changed asset flag, so that the
    // silence can only come from blnChangingDatabase.
    enter(w.txtProceeds, QStringLiteral("1000"));
    w.objAcq->blnAssetsChanged = true;
    modSetupGlobal::blnChangingDatabase = true;
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(isOpen(8));
}

TEST_F(frmAcqLifeCycleTest, ClosingAnotherWindowMakesItActiveFirstAndThenTheOldestRemains)
{
    storeItem(11, "01/01/1990", 100);
    storeItem(12, "01/01/1990", 200);
    frmAcq &first = open(11);
    frmAcq &second = open(12);
    // The case depends on the other window being active: if 11 were already active, clean-up by
    // the active ID would look right by chance.
    ASSERT_EQ(objActiveDetails->ID(), 12);
    EXPECT_TRUE(first.Unload());
    // The clean-up acted on the closing window's own ID.
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 11), 0);
    // Had the clean-up used the active ID, 12, this row would be gone and the row of 11 would
    // remain.
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 12), 1);
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), &second);
    EXPECT_EQ(objActiveDetails->ID(), 12);
}

TEST_F(frmAcqLifeCycleTest, ActivationSetsTheRegimeFlagsFromTheDates)
{
    frmAcq &w = open(1);
    // Both dates lie on their limits: 31/03/1998 is the last acquisition day that sets
    // blnPost2008AcqPre1998, and 06/04/2008 the first disposal day under the later rules.
    enter(w.dtxAcquisition, QStringLiteral("31/03/1998"));
    enter(w.dtxDisposal, QStringLiteral("06/04/2008"));
    // Lowered by hand, so that the true value checked next must come from DoActivation() and not
    // from typing the dates.
    modSetupGlobal::blnPost2008 = false;
    w.DoActivation();
    EXPECT_TRUE(modSetupGlobal::blnPost2008);
    EXPECT_TRUE(modSetupGlobal::blnNoTaper);
    EXPECT_TRUE(modSetupGlobal::blnPost2008AcqPre1998);
    EXPECT_FALSE(w.lblIndexationAllowance[0].Visible());

    w.dtxDisposal.setText(QString());
    // One day earlier falls under the old rules, so the flags must go down again and the
    // indexation row return.
    enter(w.dtxDisposal, QStringLiteral("05/04/2008"));
    w.DoActivation();
    EXPECT_FALSE(modSetupGlobal::blnPost2008);
    EXPECT_FALSE(modSetupGlobal::blnNoTaper);
    EXPECT_TRUE(w.lblIndexationAllowance[0].Visible());
    EXPECT_EQ(modSetupGlobal::dtDisposalDate, date("05/04/2008"));
}

TEST_F(frmAcqLifeCycleTest, ChoosingAClientChoosesItsReference)
{
    frmAcq &w = open(1);
    // The two lists are matched by position, not by content, so names and references must be added
    // in the same order.
    for (const char *name : {"Alder", "Birch", "Cedar"})
        w.cmbClientName.AddItem(QLatin1String(name));
    for (const char *ref : {"A-1", "B-2", "C-3"})
        w.cmbClientRef.AddItem(QLatin1String(ref));
    w.cmbClientName.setListIndex(1);
    EXPECT_EQ(w.cmbClientRef.Text(), QStringLiteral("B-2"));
    // The link works both ways: reference 2, C-3, brings up name 2, Cedar.
    w.cmbClientRef.setListIndex(2);
    EXPECT_EQ(w.cmbClientName.Text(), QStringLiteral("Cedar"));
}

TEST_F(frmAcqLifeCycleTest, TheWindowKeepsItsSmallestSizeWithTheFramesCentred)
{
    frmAcq &w = open(1);
    // Both sizes are below the minimum, so the window goes back to 11205 by 7470.
    w.setWidth(6000);
    w.setHeight(5000);
    EXPECT_EQ(w.Width(), 11205);
    EXPECT_EQ(w.Height(), 7470);
    // The frames are centred on the quarter points of the width, 2801.25 and 8403.75; the
    // tolerance of 15 absorbs rounding.
    EXPECT_NEAR(w.frDataEntry.Left(), 11205.0 / 4 - w.frDataEntry.Width() / 2, 15);
    EXPECT_NEAR(w.frCalculations.Left(), 11205.0 * 3 / 4 - w.frCalculations.Width() / 2, 15);
}

TEST_F(frmAcqLifeCycleTest, TheDefaultExemptionComesFromTheStatusListPosition)
{
    frmAcq &w = open(1);
    enter(w.dtxDisposal, QStringLiteral("01/06/1999"));
    w.cmbStatus.setListIndex(1);
    // Position 1 gets half the amount of position 0 for the same disposal date: 3,550 against
    // 7,100.
    EXPECT_EQ(w.DefaultAnnualExemption(), 3550);
    w.cmbStatus.setListIndex(0);
    EXPECT_EQ(w.DefaultAnnualExemption(), 7100);

    // Only once the main window's timer has marked the window loaded is the box written.
    w.SetDefaultAnnualExemption();
    EXPECT_EQ(w.txtAnnualExemption.Text(), QString());
    // Before this flag is set the call leaves the box empty; afterwards the same call fills the
    // box and its label.
    w.blnLoaded = true;
    w.SetDefaultAnnualExemption();
    EXPECT_EQ(w.txtAnnualExemption.Text(), QStringLiteral("7,100"));
    EXPECT_EQ(w.lblAnnualExemption[1].Caption(), QStringLiteral("£7,100"));
}

TEST_F(frmAcqLifeCycleTest, SavedStateNeedsCompleteDataAndAStoredRow)
{
    storePeriod(1, 1, false, "01/01/2000", "01/06/2003");
    frmAcq &w = open(1);
    enter(w.dtxAcquisition, QStringLiteral("01/01/2000"));
    enter(w.dtxDisposal, QStringLiteral("01/06/2003"));
    enter(w.txtAcqCost, QStringLiteral("1000"));
    // Data that cannot be saved yet counts as saved, since there is nothing to offer for saving.
    // Once the proceeds complete it, the absence of a stored row makes it unsaved.
    EXPECT_FALSE(w.AllowSave());
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());
    enter(w.txtProceeds, QStringLiteral("5000"));
    EXPECT_TRUE(w.AllowSave());
    EXPECT_FALSE(w.HasAcquisitionDataBeenSaved());

    database().Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, dtDate, sngCost, dtDisposal, sngDisposalValue, "
                                      "strDescription) VALUES (1, #2000-01-01#, 1000, #2003-06-01#, 5000, Null)"));
    // The row holds a Null description, and typing one does not make the acquisition count as
    // unsaved.
    enter(w.txtDescription, QStringLiteral("Shares"));
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());
    w.txtProceeds.setText(QString());
    // A difference of one pound from the stored 5000 is enough to count as unsaved.
    enter(w.txtProceeds, QStringLiteral("5001"));
    EXPECT_FALSE(w.HasAcquisitionDataBeenSaved());
}

} // namespace
