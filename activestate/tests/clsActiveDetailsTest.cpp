// New and open acquisitions, their IDs, the active window, closing and the load's failures.
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QFile>

#include <functional>
#include <utility>
#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// Follows acquisition windows from opening to closing: the IDs they get, which one is active, how
// a stored row fills them and what happens when a load fails. The active-details object keeps its
// windows in colAcq under their IDs, and keys() lists those IDs so that a test can see at once
// which windows exist. Most tests store rows first, then open or close windows and look at keys(),
// the active window and its boxes. Opening, closing or changing focus moves the active window, so
// a reference is kept to any window needed later.
const char *const kLoseData = "You will lose the data you have entered so far by closing this window, proceed?";
const ActiveDetailsTest::Entry kShares = {"Acme Ltd", "A1", "01/01/1995", "01/03/2003", "10000", "50000"};

class clsActiveDetailsTest : public ActiveDetailsTest {
protected:
    QStringList keys() const
    {
        // The IDs come as text in the order in which the collection holds its windows, so
        // comparing the list checks that order too.
        QStringList out;
        for (const auto &entry : objActiveDetails->colAcq)
            out << entry.first;
        return out;
    }
};

TEST_F(clsActiveDetailsTest, NewAcquisitionsOnAnEmptyTableCountFromOne)
{
    frmAcq &first = newAcquisition();
    // With no stored row the maximum is 0, so the run's counter alone gives 1 and then 2.
    EXPECT_EQ(first.FormsID, QStringLiteral("1"));
    EXPECT_EQ(first.Caption(), QStringLiteral("Disposal (1)"));
    EXPECT_EQ(first.cmbStatus.ListIndex(), 0);
    frmAcq &second = newAcquisition();
    EXPECT_EQ(second.FormsID, QStringLiteral("2"));
    // The object's ID is that of the active window, here the one opened last.
    EXPECT_EQ(objActiveDetails->ID(), 2);
    EXPECT_EQ(keys(), (QStringList{"1", "2"}));
}

TEST_F(clsActiveDetailsTest, PredictedIDsFollowTheStoredMaximumAndTheRunsCounter)
{
    storeAcquisition(10, QStringLiteral("Ten"), kShares);
    // The highest stored ID plus the counter: 10 + 1 = 11, then 10 + 2 = 12. Nothing is saved in
    // between, so the maximum stays at 10.
    EXPECT_EQ(newAcquisition().FormsID, QStringLiteral("11"));
    EXPECT_EQ(newAcquisition().FormsID, QStringLiteral("12"));
    // Both saved: the stored maximum is 12 and the counter 3.
    storeAcquisition(11, QStringLiteral("Eleven"), kShares);
    storeAcquisition(12, QStringLiteral("Twelve"), kShares);
    // 12 + 3 = 15. The numbers 13 and 14 are skipped, so IDs may have gaps.
    EXPECT_EQ(newAcquisition().FormsID, QStringLiteral("15"));
}

TEST_F(clsActiveDetailsTest, APredictionNeverRepeatsAnIDGivenThisRun)
{
    storeAcquisition(10, QStringLiteral("Ten"), kShares);
    EXPECT_EQ(newAcquisition().FormsID, QStringLiteral("11"));
    // The highest stored row goes: maximum plus counter would give 11 again.
    database().Execute(QStringLiteral("DELETE * FROM tblAcquisition WHERE ID = 10"));
    objActiveDetails->NewAcquisition();
    // The new ID is one above the highest given in this run, although the row that the first
    // prediction was based on is gone.
    EXPECT_EQ(keys(), (QStringList{"11", "12"}));
}

TEST_F(clsActiveDetailsTest, OpeningFillsTheWindowFromTheStoredRowAndItsClient)
{
    storeAcquisition(4, QStringLiteral("Shares 4"), kShares);
    // Sets values that differ from the entry, so that the boxes can only have got them from the
    // row.
    database().Execute(QStringLiteral("UPDATE tblAcquisition SET sngTaxRate = 17.5, dblRelief = 0, sngIncidentalCosts = 1250 WHERE ID = 4"));
    objActiveDetails->OpenAcquisition(QStringLiteral("Shares 4"));
    frmAcq &w = active();
    EXPECT_EQ(w.FormsID, QStringLiteral("4"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Shares 4"));
    EXPECT_EQ(objActiveDetails->SaveName(), QStringLiteral("Shares 4"));
    EXPECT_TRUE(objActiveDetails->HasActiveAcquisition());
    // The client is looked up through the row's client ID, which is 1 unless a test says
    // otherwise, so the names in kShares do not appear.
    EXPECT_EQ(w.cmbClientName.Value(), QStringLiteral("Individual"));
    EXPECT_EQ(w.cmbStatus.ListIndex(), 0);
    EXPECT_EQ(w.dtxAcquisition.Text(), QStringLiteral("01/01/1995"));
    EXPECT_EQ(w.dtxDisposal.Text(), QStringLiteral("01/03/2003"));
    EXPECT_EQ(w.txtAcqCost.Text(), QStringLiteral("10,000"));
    EXPECT_EQ(w.txtAcqIncidental.Text(), QStringLiteral("1,250"));
    EXPECT_EQ(w.txtProceeds.Text(), QStringLiteral("50,000"));
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("17.5"));
    // Text1 shows the same tax rate as the list, decimals included.
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("17.5"));
    EXPECT_EQ(w.txtDescription.Text(), QStringLiteral("Shares"));
    // The 1,250 is a cost of the acquisition, so the net proceeds stay at the full 50,000.
    EXPECT_EQ(w.lblNetProceeds[1].Caption(), QStringLiteral("£50,000"));
}

TEST_F(clsActiveDetailsTest, OpeningAnOpenAcquisitionBringsItsWindowForward)
{
    storeAcquisition(4, QStringLiteral("Four"), kShares);
    storeAcquisition(5, QStringLiteral("Five"), kShares);
    objActiveDetails->OpenAcquisition(QStringLiteral("Four"));
    frmAcq &four = active();
    objActiveDetails->OpenAcquisition(QStringLiteral("Five"));
    objActiveDetails->OpenAcquisition(QStringLiteral("Four"));
    // The same window object comes back, with no second one under ID 4.
    EXPECT_EQ(&active(), &four);
    EXPECT_EQ(keys(), (QStringList{"4", "5"}));
    // A name that no row holds does nothing.
    objActiveDetails->OpenAcquisition(QStringLiteral("Nobody's"));
    EXPECT_EQ(keys(), (QStringList{"4", "5"}));
}

TEST_F(clsActiveDetailsTest, OpeningARowWhoseClientIsGoneLeavesTheWindowEmpty)
{
    // No client row has the ID 999, so the load finds no complete record.
    storeAcquisition(4, QStringLiteral("Orphan"), kShares, 999);
    // The box speaks of a replica although this is an ordinary opening, because both ways of
    // loading report a missing record with the same text.
    env.answers()
        .expect("The original parent acquisition has been deleted.\nReplicas must be based on a current acquisition.", ui::vbOK)
        .title(QStringLiteral("Cannot create replica"))
        .icon(ui::vbCritical);
    objActiveDetails->OpenAcquisition(QStringLiteral("Orphan"));
    // The window stays open under its ID and with its caption, but its boxes are not filled.
    EXPECT_TRUE(isOpen(4));
    EXPECT_EQ(active().txtProceeds.Text(), QString());
    EXPECT_EQ(active().Caption(), QStringLiteral("Orphan"));
}

// A message box answered by the script that first changes the world, as a user might between tries.
class ActingAnswerer : public ScriptedAnswerer {
public:
    // Runs once, before the first box is answered; left empty, it changes nothing.
    std::function<void()> beforeAnswer;
    int answerMessage(const ui::Prompt &prompt) override
    {
        // The member is emptied before the function runs, so later boxes do not repeat the change.
        if (beforeAnswer)
            std::exchange(beforeAnswer, nullptr)();
        return ScriptedAnswerer::answerMessage(prompt);
    }
};

// Puts back the table with the columns that the load reads. Date and Value stand in brackets
// because they are reserved words in the database's SQL.
const char *const kEnhancementTable = "CREATE TABLE tblEnhancement (ID COUNTER, AcqID LONG, [Date] DATETIME, [Value] DOUBLE)";

TEST_F(clsActiveDetailsTest, ALoadStepThatFailsOnceIsTriedAgain)
{
    storeAcquisition(4, QStringLiteral("Four"), kShares);
    // Without the table the step that loads the items fails with error 3078.
    database().Execute(QStringLiteral("DROP TABLE tblEnhancement"));
    ActingAnswerer answers;
    // The table returns while the error box is up, so the second try succeeds.
    answers.beforeAnswer = [this] { database().Execute(QLatin1String(kEnhancementTable)); };
    // One answer is enough, since only the first try fails.
    answers.expect(TextMatcher::startsWith("3078: "), ui::vbOK).icon(ui::vbCritical);
    objActiveDetails->OpenAcquisition(QStringLiteral("Four"));
    EXPECT_EQ(keys(), QStringList{"4"});
    EXPECT_EQ(active().txtProceeds.Text(), QStringLiteral("50,000"));
}

TEST_F(clsActiveDetailsTest, ALoadStepFailingThreeTimesClosesTheHalfBuiltWindow)
{
    storeAcquisition(4, QStringLiteral("Four"), kShares);
    storeAcquisition(5, QStringLiteral("Five"), kShares);
    objActiveDetails->OpenAcquisition(QStringLiteral("Four"));
    frmAcq &four = active();
    // Dropped after the first acquisition is open, so only the second one fails to load.
    database().Execute(QStringLiteral("DROP TABLE tblEnhancement"));
    // The first two failures each show the error and are followed by another try. The third shows
    // the closing message instead.
    env.answers().expect(TextMatcher::startsWith("3078: "), ui::vbOK);
    env.answers().expect(TextMatcher::startsWith("3078: "), ui::vbOK);
    env.answers().expect(TextMatcher::contains("could not be opened, so its window has been closed"), ui::vbOK);
    objActiveDetails->OpenAcquisition(QStringLiteral("Five"));
    // Nothing pending means that all three boxes were shown.
    EXPECT_EQ(env.answers().pending(), 0);
    EXPECT_EQ(keys(), QStringList{"4"});
    // The window that was active before becomes active again once the half-built one is gone.
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), &four);
}

TEST_F(clsActiveDetailsTest, ClosingTheActiveOfThreeActivatesTheOldestRemaining)
{
    frmAcq &first = newAcquisition();
    newAcquisition();
    frmAcq &third = newAcquisition();
    // The middle window is made active, so that neither the oldest nor the newest is the one being
    // closed.
    objActiveDetails->AcquisitionFocusChange(2);
    ASSERT_TRUE(active().Unload());
    EXPECT_EQ(keys(), (QStringList{"1", "3"}));
    // The oldest remaining window takes over, not the one opened last.
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), &first);
    // Closing a window that is not active removes only that window.
    ASSERT_TRUE(third.Unload());
    ASSERT_TRUE(first.Unload());
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), nullptr);
    // The last values stay.
    EXPECT_EQ(objActiveDetails->ID(), 1);
    EXPECT_EQ(objActiveDetails->SaveName(), QString());
}

TEST_F(clsActiveDetailsTest, ActivatingTheActiveWindowAgainRunsNoActivation)
{
    frmAcq &w = newAcquisition();
    objActiveDetails->AcquisitionFocusChange(1);
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), &w);
    // An ID without a window raises an error, and afterwards no window is active: the old one is
    // given up before the new one is found.
    EXPECT_THROW(objActiveDetails->AcquisitionFocusChange(99), vb::RuntimeError);
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), nullptr);
}

TEST_F(clsActiveDetailsTest, ClosingAllWindowsClosesEachOnceWhateverWasActive)
{
    newAcquisition();
    frmAcq &second = newAcquisition();
    newAcquisition();
    // The first window is the active one, so its closing sees its own ID still active while no
    // window is: it must close only itself.
    objActiveDetails->AcquisitionFocusChange(1);
    // Only this window gets typed data, so it is the only one that has something to ask about.
    enter(second.txtProceeds, QStringLiteral("1000"));
    // Both answers are used up: the Cancel does not keep the window open for good, because it is
    // asked again and then closed.
    env.answers().expect(kLoseData, ui::vbCancel);
    env.answers().expect(kLoseData, ui::vbOK);
    objActiveDetails->UnloadAllAcquisitions();
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(env.answers().pending(), 0);
    EXPECT_EQ(objActiveDetails->ActiveAcquisition(), nullptr);
}

TEST_F(clsActiveDetailsTest, ComboSearchSelectsTheMatchingEntryOrEmptiesTheBox)
{
    frmAcq &w = newAcquisition();
    // The two lists go together, entry by entry.
    w.cmbClientName.Clear();
    w.cmbClientRef.Clear();
    for (const char *client : {"Acme Ltd", "Bloggs"})
        w.cmbClientName.AddItem(QLatin1String(client));
    for (const char *reference : {"A1", "B2"})
        w.cmbClientRef.AddItem(QLatin1String(reference));
    w.cmbClientRef.setListIndex(1);
    // An empty search text leaves the selection alone. The list starts at entry 1 so that a jump
    // to entry 0 would be noticed.
    objActiveDetails->LoopUntilFindStringInComboThenSetAndExit(w.cmbClientRef, QString());
    EXPECT_EQ(w.cmbClientRef.ListIndex(), 1);
    objActiveDetails->LoopUntilFindStringInComboThenSetAndExit(w.cmbClientRef, QStringLiteral("A1"));
    EXPECT_EQ(w.cmbClientRef.ListIndex(), 0);
    objActiveDetails->LoopUntilFindStringInComboThenSetAndExit(w.cmbClientRef, QStringLiteral("C3"));
    // A text that no entry holds clears both the selection and the box.
    EXPECT_EQ(w.cmbClientRef.ListIndex(), -1);
    EXPECT_EQ(w.cmbClientRef.Value(), QString());
}

TEST_F(clsActiveDetailsTest, TypedClientsThatNoEntryHoldsStayAsTypedWhenTheListsAreFilledAgain)
{
    // Two stored clients, neither marked as default, give both lists two entries in the same
    // order.
    database().Execute(QStringLiteral("INSERT INTO tblClient (strClient, strRef, Individual, [Default]) VALUES ('Acme Ltd', 'A1', True, False)"));
    database().Execute(QStringLiteral("INSERT INTO tblClient (strClient, strRef, Individual, [Default]) VALUES ('Bloggs', 'B2', True, False)"));
    // What is typed into the two boxes, and what they must show after the lists have been
    // refilled.
    const struct {
        const char *name, *reference;
        const char *shownName, *shownReference;
    } cases[] = {
        {"Carol Dean", "C3", "Carol Dean", "C3"},
        {"Acme Ltd", "Z9", "Acme Ltd", "Z9"},
        // The reference's entry chooses its client.
        {"Bloggs", "A1", "Acme Ltd", "A1"},
    };
    frmAcq &w = newAcquisition();
    for (const auto &c : cases) {
        w.cmbClientName.setValue(QLatin1String(c.name));
        w.cmbClientRef.setValue(QLatin1String(c.reference));
        // Coming back to the window fills its client lists again.
        objActiveDetails->AcquisitionFocusChange(w.FormsID.toInt());
        // The reference decides: if an entry holds it, that entry's client replaces the typed one,
        // as A1 turns Bloggs into Acme Ltd. If none does, both texts stay, even where the name
        // alone matches, as with Acme Ltd and Z9.
        EXPECT_EQ(w.cmbClientName.Value(), QLatin1String(c.shownName)) << c.name << " " << c.reference;
        EXPECT_EQ(w.cmbClientRef.Value(), QLatin1String(c.shownReference)) << c.name << " " << c.reference;
        // Typed texts are kept in the boxes without becoming entries of the list.
        EXPECT_EQ(w.cmbClientName.ListCount(), 2);
    }
}

TEST_F(clsActiveDetailsTest, ASeparatorReachesBothDateBoxesOnlyWhileNeitherShowsAnother)
{
    frmAcq &w = newAcquisition();
    // Both date boxes are still empty, so the new separator reaches both.
    objActiveDetails->DateSeperator(QStringLiteral("."));
    EXPECT_EQ(w.dtxAcquisition.DefaultSeperator(), prjDateTB::Dot);
    EXPECT_EQ(w.dtxDisposal.DefaultSeperator(), prjDateTB::Dot);
    // A date typed with slashes now shows another separator in one box, and that is enough to hold
    // back the next change from both.
    enter(w.dtxAcquisition, QStringLiteral("01/01/1995"));
    const std::int32_t before = w.dtxDisposal.DefaultSeperator();
    objActiveDetails->DateSeperator(QStringLiteral("-"));
    EXPECT_EQ(w.dtxDisposal.DefaultSeperator(), before);
    // With the two boxes no longer agreeing on a separator, a single space is returned.
    EXPECT_EQ(objActiveDetails->DateSeperator(), QStringLiteral(" "));
}

TEST_F(clsActiveDetailsTest, DroppingAnUnsavedWindowsRowsTouchesOnlyThatID)
{
    storeAcquisition(5, QStringLiteral("Five"), kShares);
    storeItem(5, "01/01/1999", 100);
    // ID 40 has an item and a period but no acquisition row, which is how a window closed without
    // saving would leave them.
    storeItem(40, "01/01/1999", 100);
    storePeriod(40, 1, false, "01/01/1995", "01/03/2003");
    objActiveDetails->OpenAcquisition(QStringLiteral("Five"));
    // The argument decides which rows go, not the window that the call is made on: this is the
    // window of ID 5.
    active().DestroyRecordsInOtherTablesIfNotSaved(40);
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 40), 0);
    EXPECT_EQ(childRows(QStringLiteral("tblAssetStatus"), 40), 0);
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 5), 1);
    // ID 5 has a stored acquisition, so the same call keeps its item.
    active().DestroyRecordsInOtherTablesIfNotSaved(5);
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 5), 1);
}

} // namespace

TEST_F(clsActiveDetailsTest, OpeningAnAcquisitionDeletesTheSecondStageCopyThatAProgramSwapLeft)
{
    // The name under which the update checker's second stage writes its copy of the program.
    const QString leftover = env.programFolder() + QStringLiteral("/apptemp");
    QFile copy(leftover);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("stage two of an earlier update");
    // Windows does not delete a file that is still held open, so the copy is closed before the
    // acquisition is opened.
    copy.close();
    storeAcquisition(4, QStringLiteral("Four"), kShares);
    objActiveDetails->OpenAcquisition(QStringLiteral("Four"));
    EXPECT_FALSE(QFile::exists(leftover));
}
