// The acquisition window's writers of its claims, enhancement items and asset status periods: each
// leaves exactly the window's rows under the ID, as one unit of work inside the caller's.
#include "entry/tests/DatedWindowFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// Reads the child tables back as lists of text, so that a single comparison covers the number,
// order and content of the rows. Acquisition 2 serves as a control: its rows must survive whatever
// is saved for another ID.
class frmAcqSavingTest : public DatedWindowTest {
protected:
    // The stored items of the ID as "dd/mm/yyyy value", in date order.
    QStringList storedItems(qint32 id)
    {
        // Date and Value stand in brackets because they are also words of the SQL dialect. Sorting
        // by value after date keeps the order fixed when two items share a day.
        return rows(QStringLiteral("SELECT * FROM tblEnhancement WHERE AcqID = %1 ORDER BY [Date], [Value]").arg(id),
                    [](db::Recordset &rs) {
                        return vb::Format(rs[QStringLiteral("Date")].Value(), QStringLiteral("dd/mm/yyyy")) + QLatin1Char(' ') +
                               vb::CStr(rs[QStringLiteral("Value")].Value());
                    });
    }
    // The stored periods of the ID as "chain B dd/mm/yyyy-dd/mm/yyyy", in chain order.
    QStringList storedPeriods(qint32 id)
    {
        // Sorting by chain number makes the list show the periods in sequence, whatever order they
        // were inserted in.
        return rows(QStringLiteral("SELECT * FROM tblAssetStatus WHERE AcqID = %1 ORDER BY lngChngNo").arg(id),
                    [](db::Recordset &rs) {
                        return vb::CStr(rs[QStringLiteral("lngChngNo")].Value()) +
                               (vb::CBool(rs[QStringLiteral("Business")].Value()) ? QStringLiteral(" B ") : QStringLiteral(" N ")) +
                               vb::Format(rs[QStringLiteral("dtMin")].Value(), QStringLiteral("dd/mm/yyyy")) + QLatin1Char('-') +
                               vb::Format(rs[QStringLiteral("dtMax")].Value(), QStringLiteral("dd/mm/yyyy"));
                    });
    }
    // Calls describe once for each row while the recordset stands on it and returns the texts in
    // query order; no rows give an empty list. The loop does the moving, so describe must only
    // read fields.
    QStringList rows(const QString &sql, const std::function<QString(db::Recordset &)> &describe)
    {
        QStringList found;
        db::Recordset rs = database().OpenRecordset(sql);
        while (!rs.EOF_()) {
            found << describe(rs);
            rs.MoveNext();
        }
        rs.Close();
        return found;
    }
    // Appends to the window's collection only: nothing reaches the database until
    // saveEnhancementExpenditures runs. It does not set blnExpenditureChanged, so a test that
    // needs the flag sets it itself.
    static void addItem(frmAcq &w, const char *when, double value)
    {
        auto item = std::make_shared<clsExpenditure>();
        item->expenditureDate(date(when));
        item->expenditureValue(value);
        w.objAcq->expenditures()->expenditures().append(item);
    }
    // Gives ID 2 a row in each of the three child tables. The values are repeated in
    // expectOtherAcquisitionUntouched, so the two must be changed together.
    void storeOtherAcquisition()
    {
        storeItem(2, "01/06/2001", 700);
        storePeriod(2, 1, true, "01/01/2000", "31/12/2005");
        storeClaims(2, 0, 900);
    }
    void expectOtherAcquisitionUntouched()
    {
        EXPECT_EQ(storedItems(2), QStringList{"01/06/2001 700"});
        EXPECT_EQ(storedPeriods(2), QStringList{"1 B 01/01/2000-31/12/2005"});
        EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 2 AND s165 = 900")), 1);
    }
    // The text made for each row is empty and only the length of the list is used.
    int rowCount(const QString &sql)
    {
        return int(rows(sql, [](db::Recordset &) { return QString(); }).size());
    }
};

TEST_F(frmAcqSavingTest, TheWritersLeaveExactlyTheWindowsRowsUnderTheActiveID)
{
    // Stored before the window is opened, because the test goes on to edit the items and periods
    // that the window has taken from these rows.
    storeItem(1, "01/06/2001", 1000);
    storeItem(1, "01/06/2002", 2000);
    storePeriod(1, 1, true, "01/01/2000", "31/12/2003");
    storePeriod(1, 2, false, "01/01/2004", "31/12/2010");
    storeOtherAcquisition();
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2010");
    // The periods follow a new disposal date; the items and claims change as their dialogs change them.
    retype(w.dtxDisposal, QStringLiteral("30/06/2008"));
    // Drops the item of 01/06/2001. With the one added next, the window holds 01/06/2002 2000 and
    // 15/03/2005 2500.5, so the writer has to remove one stored row, keep one and add one.
    w.objAcq->expenditures()->expenditures().removeFirst();
    addItem(w, "15/03/2005", 2500.5);
    clsClaims &claims = *w.objAcq->TheClaims();
    claims.s165(5000);
    claims.selS165(true);
    claims.HoldOverBusinessPercent(60);
    claims.PreviousRetRelief(1234.5);
    claims.EntreBalance(99.25);
    claims.ovrdgain(true);

    // -1 is the active acquisition.
    w.SaveClaimData(-1);
    w.saveEnhancementExpenditures(-1);
    w.saveAssetStatus(-1);

    EXPECT_EQ(storedItems(1), (QStringList{"01/06/2002 2000", "15/03/2005 2500.5"}));
    // The new disposal date shortens the second period from 31/12/2010 to 30/06/2008. The first
    // ends in 2003, before that date, and stays as it was.
    EXPECT_EQ(storedPeriods(1), (QStringList{"1 B 01/01/2000-31/12/2003", "2 N 01/01/2004-30/06/2008"}));
    db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 1"));
    // An ASSERT, because the field reads below need a current row.
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(vb::CLng(rs[QStringLiteral("s165")].Value()), 5000);
    EXPECT_TRUE(vb::CBool(rs[QStringLiteral("selS165")].Value()));
    EXPECT_EQ(vb::CLng(rs[QStringLiteral("HoldOverBprop")].Value()), 60);
    // Not set by this test: 100 is the value the claims hold by themselves, and it must be written
    // as well.
    EXPECT_EQ(vb::CLng(rs[QStringLiteral("RollOverBprop")].Value()), 100);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs[QStringLiteral("retrelief")].Value()), 1234.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs[QStringLiteral("EntreBalance")].Value()), 99.25);
    EXPECT_TRUE(vb::CBool(rs[QStringLiteral("SelOverrideGain")].Value()));
    // A second row for the ID would show here, since the recordset must end after the first.
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    rs.Close();
    expectOtherAcquisitionUntouched();
}

TEST_F(frmAcqSavingTest, TheClaimsRowIsAddedOnceAndThenEdited)
{
    frmAcq &w = open(9);
    w.objAcq->TheClaims()->s260(100);
    w.SaveClaimData(9);
    // Changing 100 to 250 between the saves tells an edit from an insert: one row in total rules
    // out a second insert, and one row with 250 shows that the new value replaced the old.
    w.objAcq->TheClaims()->s260(250);
    w.SaveClaimData(9);
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 9")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 9 AND s260 = 250")), 1);
}

TEST_F(frmAcqSavingTest, AWindowWithoutPeriodsOrItemsLeavesNoneStoredForTheID)
{
    storeItem(1, "01/06/2001", 1000);
    storePeriod(1, 1, true, "01/01/2000", "31/12/2003");
    storeOtherAcquisition();
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2003");
    // Without a disposal date the window has no periods left. The items do not depend on that date
    // and are cleared separately.
    retype(w.dtxDisposal, QString());
    w.objAcq->expenditures()->expenditures().clear();
    // With an empty collection there is nothing to insert, but the writers must still delete what
    // was stored under the ID.
    w.saveEnhancementExpenditures(1);
    w.saveAssetStatus(1);
    EXPECT_EQ(storedItems(1), QStringList());
    EXPECT_EQ(storedPeriods(1), QStringList());
    expectOtherAcquisitionUntouched();
}

TEST_F(frmAcqSavingTest, ARowTheDatabaseRefusesLeavesTheStoredRowsAsTheyWere)
{
    storeItem(1, "01/06/2001", 1000);
    storePeriod(1, 1, true, "01/01/2000", "31/12/2003");
    storePeriod(1, 2, false, "01/01/2004", "31/12/2010");
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2010");
    // A date past the year 9999 is beyond the field's range: the second row of each writer fails.
    addItem(w, "01/01/2002", 10);
    // Day number 3,000,000, counted from the end of 1899, falls in about the year 10113. The item
    // is created with a valid date first and spoiled afterwards, while the item before it stays
    // valid.
    w.objAcq->expenditures()->expenditures().last()->expenditureDate(vb::Date(3e6));
    w.AssetStatuses()->assets().last()->DateMax(vb::Date(3e6));
    // No outer transaction is open here, so each writer has to undo its own deletes and its first,
    // valid row before the error reaches the caller.
    EXPECT_THROW(w.saveEnhancementExpenditures(1), vb::RuntimeError);
    EXPECT_THROW(w.saveAssetStatus(1), vb::RuntimeError);
    EXPECT_EQ(storedItems(1), QStringList{"01/06/2001 1000"});
    EXPECT_EQ(storedPeriods(1), (QStringList{"1 B 01/01/2000-31/12/2003", "2 N 01/01/2004-31/12/2010"}));
}

TEST_F(frmAcqSavingTest, TheWritersJoinTheCallersUnitOfWork)
{
    storeItem(1, "01/06/2001", 1000);
    storePeriod(1, 1, true, "01/01/2000", "31/12/2010");
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2010");
    addItem(w, "01/01/2002", 10);
    w.objAcq->TheClaims()->s152(4000);
    // Spoils the period, so that the last of the three writers fails after the other two have
    // succeeded.
    w.AssetStatuses()->assets().first()->DateMax(vb::Date(3e6));
    {
        // A save of the row and its child rows, failing at its last step, stores none of them.
        db::Transaction unit(objActiveDetails->dbMain, QStringLiteral("SaveData"));
        w.SaveClaimData(1);
        w.saveEnhancementExpenditures(1);
        // The error is caught here and does not leave the block. What undoes the claims and items
        // already written is the transaction reaching the end of its scope without Commit.
        EXPECT_THROW(w.saveAssetStatus(1), vb::RuntimeError);
    }
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 1")), 0);
    EXPECT_EQ(storedItems(1), QStringList{"01/06/2001 1000"});
    EXPECT_EQ(storedPeriods(1), QStringList{"1 B 01/01/2000-31/12/2010"});

    // The rollback affected the database only: the window still holds the added item and the claim
    // of 4000, so a repaired date is enough to repeat the same three calls.
    w.AssetStatuses()->assets().first()->DateMax(date("31/12/2010"));
    {
        db::Transaction unit(objActiveDetails->dbMain, QStringLiteral("SaveData"));
        w.SaveClaimData(1);
        w.saveEnhancementExpenditures(1);
        w.saveAssetStatus(1);
        // Without this the block would end like the first one and store nothing.
        unit.Commit();
    }
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 1 AND s152 = 4000")), 1);
    EXPECT_EQ(storedItems(1), (QStringList{"01/06/2001 1000", "01/01/2002 10"}));
}

// ---- Saving through the main window ----

class frmAcqMainWindowSaveTest : public frmAcqSavingTest {
protected:
    // A new acquisition with every mandatory entry and one period, in the main window.
    frmAcq &complete(qint32 id)
    {
        // The main window is shown before the acquisition window opens, since the tests save
        // through its commands.
        showMainWindow();
        frmAcq &w = open(id);
        // Normally set by a tick of the main window's timer; set by hand here so that the test
        // need not wait for one.
        w.blnLoaded = true;
        w.cmbStatus.setListIndex(kIndividual);
        w.cmbClientName.setValue(QStringLiteral("Acme Ltd"));
        w.cmbClientRef.setValue(QStringLiteral("A1"));
        enter(w.dtxAcquisition, QStringLiteral("01/01/2000"));
        enter(w.dtxDisposal, QStringLiteral("31/12/2005"));
        enter(w.txtAcqCost, QStringLiteral("10000"));
        enter(w.txtProceeds, QStringLiteral("50000"));
        auto period = std::make_shared<clsAssetStatus>();
        period->Business(true);
        period->DateMin(date("01/01/2000"));
        period->DateMax(date("31/12/2005"));
        period->ChainNumber(1);
        // Replaces the whole collection with one period that runs exactly from acquisition to
        // disposal, 01/01/2000 to 31/12/2005, so no day of ownership lacks a status.
        w.AssetStatuses()->assets({period});
        // The period and the item are put straight into the collections without their dialogs, so
        // both change flags are set by hand.
        w.objAcq->blnAssetsChanged = true;
        addItem(w, "01/06/2003", 3000);
        w.objAcq->blnExpenditureChanged = true;
        return w;
    }
};

TEST_F(frmAcqMainWindowSaveTest, SaveWritesTheRowAndItsChildRowsUnderTheWindowsID)
{
    frmAcq &w = complete(4);
    // The answer has to be queued beforehand, because the prompt appears and is answered inside
    // SaveData.
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Acme Ltd A1"));
    frmMDI().SaveData();
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = 4")), 1);
    EXPECT_EQ(storedItems(4), QStringList{"01/06/2003 3000"});
    EXPECT_EQ(storedPeriods(4), QStringList{"1 B 01/01/2000-31/12/2005"});
    // A claims row is stored even though the test made no claim.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 4")), 1);
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());
}

TEST_F(frmAcqMainWindowSaveTest, YesToSaveOnClosingSavesThroughTheMainWindow)
{
    frmAcq &w = complete(4);
    // Answers are queued in the order in which closing asks for them: first whether to save, then
    // the name.
    env.answers().expect("Acquisition data has changed, do you wish to save it?", ui::vbYes);
    // The name prompt cancelled: nothing is stored and the window stays open with its data.
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QString());
    // False means that the window refused to close, so w can still be used below.
    EXPECT_FALSE(w.Unload());
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = 4")), 0);
    EXPECT_EQ(w.txtProceeds.Text(), QStringLiteral("50,000"));

    // Nothing was stored by the first attempt, so closing again asks both questions anew and needs
    // two fresh answers.
    env.answers().expect("Acquisition data has changed, do you wish to save it?", ui::vbYes);
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Acme Ltd A1"));
    EXPECT_TRUE(w.Unload());
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = 4 AND strSaveTitle = 'Acme Ltd A1'")), 1);
    EXPECT_EQ(storedPeriods(4), QStringList{"1 B 01/01/2000-31/12/2005"});
    EXPECT_EQ(storedItems(4), QStringList{"01/06/2003 3000"});
}

TEST_F(frmAcqMainWindowSaveTest, TheMainWindowsTimerRunsWhileAWindowIsOpenAndItsCommandsRestWhenItCloses)
{
    showMainWindow();
    frmAcq &w = open(4);
    EXPECT_TRUE(frmMDI().tmrHorrible.Enabled()) << "the next tick marks the window loaded";
    // Set to True first, so that the False expected at the end can only come from closing the
    // window.
    frmMDI().blnAutoCheckedForThisClient = true;
    // No answer is queued: nothing was entered, and incomplete data counts as saved, so the window
    // closes without asking.
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(frmMDI().tmrHorrible.Enabled());
    // The entry's name is added to the message because a failure inside the loop would not
    // otherwise tell which command stayed enabled.
    for (ui::Menu *entry : {&frmMDI().mnuSave, &frmMDI().mnuSaveAs, &frmMDI().mnuReplicate, &frmMDI().mnuClose,
                            &frmMDI().mnuOptimise})
        EXPECT_FALSE(entry->Enabled()) << entry->Name().toStdString();
    for (const char *key : {"Save", "Replicate", "Optimise"})
        EXPECT_FALSE(frmMDI().tlbTop.Buttons(QLatin1String(key)).Enabled()) << key;
    EXPECT_FALSE(frmMDI().blnAutoCheckedForThisClient) << "the next window's exemption is checked afresh";
}

} // namespace
