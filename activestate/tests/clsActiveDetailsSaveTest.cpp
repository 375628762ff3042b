// Saving, Save As, save names, clients and replicas, as a user works through them.
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// Drives saving, Save As, save names and replicas through the active-details object and compares
// the windows with the rows in the database. Most tests start from typedAcquisition, which fills a
// new window but stores no acquisition row, and then save through saveNew, which answers the name
// box. Saves and replicas work on whichever window is active, so a test with several windows moves
// the focus first. Scripted answers are queued before the call that shows the box.
const ActiveDetailsTest::Entry kAcme = {"Acme Ltd", "A1", "01/01/1995", "01/03/2003", "10000", "50000"};
// Quotes the rejected name, so it fits only a clash over 'Acme Ltd A1'.
const char *const kDuplicate = "The saved file 'Acme Ltd A1' already exists. Please select a different name";

class clsActiveDetailsSaveTest : public ActiveDetailsTest {
protected:
    // A new acquisition typed in full, with two enhancement items and a claim, as its dialogs leave them.
    frmAcq &typedAcquisition()
    {
        frmAcq &w = newAcquisition();
        fillIn(w, kAcme);
        enter(w.txtAcqIncidental, QStringLiteral("250"));
        enter(w.txtDispIncidental, QStringLiteral("500"));
        enter(w.txtLoses, QStringLiteral("1200"));
        // A new window's exemption box may already hold a figure, and enter types onto the text
        // that is there, as 9 typed on 50,000 gives 500,009. The box is emptied first so that it
        // holds exactly 7,700.
        w.txtAnnualExemption.setText(QString());
        enter(w.txtAnnualExemption, QStringLiteral("7700"));
        enter(w.txtDescription, QStringLiteral("Ordinary shares"));
        // The items go straight into the window's collection, as no dialog is open. They reach
        // tblEnhancement only with the save.
        for (const auto &[when, value] : {std::pair{"01/06/1996", 2000.0}, std::pair{"01/06/1999", 3000.0}}) {
            auto item = std::make_shared<clsExpenditure>();
            item->expenditureDate(date(when));
            item->expenditureValue(value);
            w.objAcq->expenditures()->expenditures().append(item);
        }
        // These names set a claim when given a value and read it when given none, as the reopening
        // test does.
        w.objAcq->TheClaims()->s152(4000);
        w.objAcq->TheClaims()->selS152(true);
        w.objAcq->TheClaims()->RollOverBusinessPercent(100);
        return w;
    }

    int clients(const QString &reference)
    {
        // Counts by reference alone, whatever client name the rows hold.
        return rows(QStringLiteral("SELECT * FROM tblClient WHERE strRef = '%1'").arg(reference));
    }
};

TEST_F(clsActiveDetailsSaveTest, ASavedAcquisitionReopensWithEveryFieldAndChildRow)
{
    frmAcq &w = typedAcquisition();
    ASSERT_EQ(w.FormsID, QStringLiteral("1"));
    saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Land's End"));
    // The apostrophe is replaced by a backquote in the caption, the save name and the stored row,
    // so later lookups must use the changed form.
    EXPECT_EQ(w.Caption(), QStringLiteral("Land`s End"));
    EXPECT_EQ(objActiveDetails->SaveName(), QStringLiteral("Land`s End"));
    // The first save writes the row under the window's own ID.
    EXPECT_EQ(idOf(QStringLiteral("Land`s End")), 1);
    EXPECT_EQ(clients(QStringLiteral("A1")), 1);
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());

    // No answer is scripted for the close, so both change flags are lowered first and the periods
    // and items do not count as altered.
    w.objAcq->blnAssetsChanged = false;
    w.objAcq->blnExpenditureChanged = false;
    ASSERT_TRUE(w.Unload());
    // Closing the window of a saved acquisition must leave its child rows in place.
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 1), 2);
    // Events left over from the close run before the reopening, so that the next window starts
    // from the stored rows.
    QCoreApplication::processEvents();

    objActiveDetails->OpenAcquisition(QStringLiteral("Land`s End"));
    frmAcq &again = active();
    EXPECT_EQ(again.Caption(), QStringLiteral("Land`s End"));
    struct Shown {
        ui::TextBox *box;
        const char *text;
    };
    // Amounts come back grouped in thousands: 1200 typed is shown as 1,200.
    const Shown boxes[] = {
        {&again.txtAcqCost, "10,000"},     {&again.txtAcqIncidental, "250"},      {&again.txtProceeds, "50,000"},
        {&again.txtDispIncidental, "500"}, {&again.txtLoses, "1,200"},            {&again.txtAnnualExemption, "7,700"},
        {&again.txtDescription, "Ordinary shares"},
    };
    EXPECT_EQ(again.dtxAcquisition.Text(), QStringLiteral("01/01/1995"));
    EXPECT_EQ(again.dtxDisposal.Text(), QStringLiteral("01/03/2003"));
    for (const auto &[box, text] : boxes)
        EXPECT_EQ(box->Text(), QLatin1String(text)) << box->Name().toStdString();
    EXPECT_EQ(again.cmbClientName.Value(), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(again.cmbClientRef.Value(), QStringLiteral("A1"));
    EXPECT_EQ(again.cmbTaxRate.Text(), QStringLiteral("40"));
    EXPECT_EQ(again.cmbStatus.ListIndex(), 0);

    const ExpenditureCollection &items = again.objAcq->expenditures()->expenditures();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->expenditureValue(), 2000);
    // Dates are compared through their serial numbers, not as text.
    EXPECT_EQ(items[1]->expenditureDate().serial, date("01/06/1999").serial);
    ASSERT_EQ(again.AssetStatuses()->assets().size(), 1);
    EXPECT_FALSE(again.AssetStatuses()->assets()[0]->Business());
    EXPECT_EQ(again.objAcq->TheClaims()->s152(), 4000);
    EXPECT_TRUE(again.objAcq->TheClaims()->selS152());
    // Filling the boxes from the database must not count as an edit, or a window just opened would
    // look unsaved.
    EXPECT_TRUE(again.HasAcquisitionDataBeenSaved());
}

TEST_F(clsActiveDetailsSaveTest, ASecondSaveEditsTheRowWithoutAskingForAName)
{
    frmAcq &w = typedAcquisition();
    saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Acme shares"));
    // The digit lands after the 50,000 already shown, which makes 500,009. A single-precision
    // field holds whole numbers of this size exactly.
    enter(w.txtProceeds, QStringLiteral("9"));
    // No name is scripted here: the acquisition already has one, so the save must edit row 1
    // directly.
    objActiveDetails->SaveData(true, false);
    EXPECT_EQ(vb::CSng(stored(1, "sngDisposalValue")), 500009.0f);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblAcquisition")), 1);
    EXPECT_EQ(clients(QStringLiteral("A1")), 1);
}

// The save names already stored and the one that the name box must then propose.
struct SuggestionCase {
    const char *name;
    QStringList taken;
    const char *proposed;
};

void PrintTo(const SuggestionCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveNameSuggestionTest : public clsActiveDetailsSaveTest, public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(SaveNameSuggestionTest, SuggestsTheClientAndReferenceWithTheFirstFreeNumber)
{
    // The stored rows take IDs from 100 upwards, one for each taken name.
    qint32 id = 100;
    for (const QString &name : GetParam().taken)
        storeAcquisition(id++, name, kAcme);
    typedAcquisition();
    // The proposed text is part of what saveNew expects, so a wrong suggestion fails here; the
    // answer 'Mine' only completes the save.
    saveNew(QLatin1String(GetParam().proposed), QStringLiteral("Mine"));
    EXPECT_NE(idOf(QStringLiteral("Mine")), 0);
}

// The plain name comes first, then (1), (2) and so on: with 'Acme Ltd A1' and 'Acme Ltd A1(1)'
// both taken, the proposal is 'Acme Ltd A1(2)'.
INSTANTIATE_TEST_SUITE_P(Names, SaveNameSuggestionTest,
                         ::testing::Values(SuggestionCase{"Free", {}, "Acme Ltd A1"},
                                           SuggestionCase{"Taken", {"Acme Ltd A1"}, "Acme Ltd A1(1)"},
                                           SuggestionCase{"BothTaken", {"Acme Ltd A1", "Acme Ltd A1(1)"}, "Acme Ltd A1(2)"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(clsActiveDetailsSaveTest, ADuplicateNameAsksAgainWithThatNameProposed)
{
    storeAcquisition(50, QStringLiteral("Acme Ltd A1"), kAcme);
    typedAcquisition();
    // The boxes come in this order: the name box answered with the taken name, the duplicate
    // warning answered OK, then the name box again, which saveNew answers. The answers are queued
    // in the same order.
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Acme Ltd A1"));
    env.answers()
        .expect(kDuplicate, ui::vbOK)
        .title(QStringLiteral("Duplicate file name"))
        .icon(ui::vbExclamation)
        .buttons(ui::vbOKCancel);
    saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Acme Ltd A1 again"));
    // The highest stored ID was 50, so the new window got 51 and its row keeps it. The row that
    // owned the name first is untouched.
    EXPECT_EQ(idOf(QStringLiteral("Acme Ltd A1 again")), 51);
    EXPECT_EQ(idOf(QStringLiteral("Acme Ltd A1")), 50);
}

TEST_F(clsActiveDetailsSaveTest, CancellingTheNameWritesOnlyTheClient)
{
    storeAcquisition(50, QStringLiteral("Acme Ltd A1"), kAcme);
    frmAcq &w = typedAcquisition();
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Acme Ltd A1"));
    // Cancel in the duplicate warning gives up the whole save and does not bring the name box
    // back.
    env.answers().expect(kDuplicate, ui::vbCancel);
    objActiveDetails->SaveData(true, false);
    // An empty answer is what a cancelled name box returns.
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QString());
    objActiveDetails->SaveData(true, false);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblAcquisition")), 1);
    // The client is written before the name is asked for. The second attempt finds that row and
    // adds no other.
    EXPECT_EQ(clients(QStringLiteral("A1")), 1);
    // Without a name the window keeps the caption of an unsaved acquisition.
    EXPECT_EQ(w.Caption(), QStringLiteral("Disposal (51)"));
}

TEST_F(clsActiveDetailsSaveTest, SaveAsCopiesUnderAnIDNoWindowHoldsAndLeavesTheWindowAsItWas)
{
    frmAcq &w = typedAcquisition();
    saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Acme shares"));
    // Another window waits unsaved under the next predicted ID.
    frmAcq &waiting = newAcquisition();
    // The prediction adds the run's counter to the highest stored ID: 1 + 2 = 3. No row 3 exists
    // yet, so the table alone does not show that this ID is spoken for.
    ASSERT_EQ(waiting.FormsID, QStringLiteral("3"));
    // The save works on the active window, and opening the second one had moved the focus away.
    objActiveDetails->AcquisitionFocusChange(1);
    enter(w.txtProceeds, QStringLiteral("1"));
    // Save As proposes the window's own save name with the first free number, not the client and
    // reference.
    saveNew(QStringLiteral("Acme shares(1)"), QStringLiteral("Acme copy"), true);
    const qint32 copy = idOf(QStringLiteral("Acme copy"));
    EXPECT_NE(copy, 1);
    EXPECT_NE(copy, 3);
    EXPECT_EQ(w.Caption(), QStringLiteral("Acme shares"));
    // The window stays on the original: the copy takes the edited proceeds, 500,001, while row 1
    // keeps 50,000.
    EXPECT_EQ(objActiveDetails->ID(), 1);
    EXPECT_EQ(vb::CSng(stored(copy, "sngDisposalValue")), 500001.0f);
    EXPECT_EQ(vb::CSng(stored(1, "sngDisposalValue")), 50000.0f);
    // The child rows are copied along with the acquisition: two items, one period and one claims
    // row.
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), copy), 2);
    EXPECT_EQ(childRows(QStringLiteral("tblAssetStatus"), copy), 1);
    EXPECT_EQ(childRows(QStringLiteral("tblClaims"), copy), 1);

    // The waiting window's first save makes its own row and touches neither of the others.
    objActiveDetails->AcquisitionFocusChange(3);
    fillIn(waiting, {"Bloggs", "B2", "01/01/2000", "01/06/2004", "1000", "2000"});
    saveNew(QStringLiteral("Bloggs B2"), QStringLiteral("Bloggs"));
    EXPECT_EQ(idOf(QStringLiteral("Bloggs")), 3);
    EXPECT_EQ(idOf(QStringLiteral("Acme copy")), copy);
    // Had the copy been given ID 3, this save would have overwritten its items.
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), copy), 2);
}

TEST_F(clsActiveDetailsSaveTest, ASaveFailingHalfWayLeavesTheStoredAcquisitionAsItWas)
{
    frmAcq &w = typedAcquisition();
    saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Acme shares"));
    enter(w.txtProceeds, QStringLiteral("1"));
    // Client, items, claim and proceeds are all changed, so that a write left standing in any of
    // their tables would show below.
    w.cmbClientName.setValue(QStringLiteral("Acme plc"));
    w.objAcq->expenditures()->expenditures().clear();
    w.objAcq->TheClaims()->s152(1);
    // The periods cannot be written: everything before them is undone.
    database().Execute(QStringLiteral("DROP TABLE tblAssetStatus"));
    EXPECT_THROW(objActiveDetails->SaveData(true, false), vb::RuntimeError);
    // Each check looks for the value from before the failed save: the proceeds, both items, the
    // claim of 4,000 and the old client name.
    EXPECT_EQ(vb::CSng(stored(1, "sngDisposalValue")), 50000.0f);
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 1), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = 1 AND s152 = 4000")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblClient WHERE strClient = 'Acme Ltd'")), 1);
}

TEST_F(clsActiveDetailsSaveTest, AnEmptyClientNameAddsAClientAtEverySave)
{
    frmAcq &w = typedAcquisition();
    w.cmbClientName.setValue(QString());
    const int before = rows(QStringLiteral("SELECT * FROM tblClient"));
    // The proposal joins client, space and reference, so an empty client leaves the leading space.
    saveNew(QStringLiteral(" A1"), QStringLiteral("Nameless"));
    objActiveDetails->SaveData(true, false);
    // An empty name matches no existing client, so each of the two saves adds a row.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblClient")), before + 2);
}

TEST_F(clsActiveDetailsSaveTest, AReplicaCopiesTheSavedRowsUnderANewIDAndNamesItAfterItsParent)
{
    storeAcquisition(20, QStringLiteral("A"), kAcme);
    // Three periods over the same dates, the second one business, so that the copy has several
    // rows to carry over.
    for (int chain = 1; chain <= 3; ++chain)
        storePeriod(20, chain, chain == 2, "01/01/1995", "01/03/2003");
    storeItem(20, "01/06/1996", 2000);
    storeItem(20, "01/06/1999", 3000);
    storeClaims(20, 0, 5000);
    objActiveDetails->OpenAcquisition(QStringLiteral("A"));
    frmAcq &parent = active();
    // An unsaved edit: the window now reads 500,007 while the stored row still holds 50,000.
    enter(parent.txtProceeds, QStringLiteral("7"));

    objActiveDetails->ReplicateAcquisition(QString());
    frmAcq &replica = active();
    // Highest stored ID 20 plus a counter of 1. Opening a stored acquisition does not advance the
    // counter.
    EXPECT_EQ(replica.FormsID, QStringLiteral("21"));
    EXPECT_EQ(replica.Caption(), QStringLiteral("A [Replica 1]"));
    EXPECT_EQ(replica.ReplicaParentID, 20);
    // The saved row, not the parent window's edits.
    EXPECT_EQ(replica.txtProceeds.Text(), QStringLiteral("50,000"));
    // The child rows exist under 21 as soon as the replica is made, before any save of it.
    for (const char *table : {"tblAssetStatus", "tblEnhancement", "tblClaims"}) {
        EXPECT_EQ(childRows(QLatin1String(table), 21), childRows(QLatin1String(table), 20)) << table;
    }
    // Comparing the two counts would also pass if both were 0, so the parent's three periods are
    // checked by number.
    EXPECT_EQ(childRows(QStringLiteral("tblAssetStatus"), 20), 3);
    EXPECT_EQ(replica.AssetStatuses()->assets().size(), 3);
    EXPECT_EQ(replica.objAcq->TheClaims()->s165(), 5000);

    // The active window is now the first replica. Its copy still names the original as parent, and
    // the number goes up by one.
    objActiveDetails->ReplicateAcquisition(QString());
    EXPECT_EQ(active().Caption(), QStringLiteral("A [Replica 2]"));
    EXPECT_EQ(active().ReplicaParentID, 20);
    objActiveDetails->AcquisitionFocusChange(20);
    objActiveDetails->ReplicateAcquisition(QString());
    // The number follows the window being copied, not the replicas already open: from the parent
    // it starts at 1 again, so two windows share this caption. Their IDs still differ, 20 + 3 = 23
    // here.
    EXPECT_EQ(active().Caption(), QStringLiteral("A [Replica 1]"));
    EXPECT_EQ(active().FormsID, QStringLiteral("23"));
}

TEST_F(clsActiveDetailsSaveTest, AReplicaForAnOptimalDateTakesThatDisposalDate)
{
    storeAcquisition(20, QStringLiteral("A"), kAcme);
    objActiveDetails->OpenAcquisition(QStringLiteral("A"));
    // A date passed in replaces the parent's disposal date and changes the caption; an empty
    // string makes a plain numbered replica.
    objActiveDetails->ReplicateAcquisition(QStringLiteral("06/04/2007"));
    EXPECT_EQ(active().Caption(), QStringLiteral("A [Optimal Scenario]"));
    EXPECT_EQ(active().dtxDisposal.Text(), QStringLiteral("06/04/2007"));
    // The engine object must hold the new date too, not just the text box.
    EXPECT_EQ(vb::Format(active().objAcq->DisposalDate(), QStringLiteral("dd/mm/yyyy")), QStringLiteral("06/04/2007"));
}

// A plain replica shows its disposal and due dates in the results panel, as its parent does.
TEST_F(clsActiveDetailsSaveTest, APlainReplicaShowsTheDisposalAndDueDatesOfItsParent)
{
    storeAcquisition(20, QStringLiteral("A"), kAcme);
    objActiveDetails->OpenAcquisition(QStringLiteral("A"));
    // Read before replicating, because active() then returns the replica.
    const QString proceeds = active().lblProceeds[0].Caption();
    const QString due = active().lblDueDate[1].Caption();
    ASSERT_EQ(proceeds, QStringLiteral("Proceeds (01/03/2003) :"));
    objActiveDetails->ReplicateAcquisition(QString());
    EXPECT_EQ(active().Caption(), QStringLiteral("A [Replica 1]"));
    EXPECT_EQ(active().lblProceeds[0].Caption(), proceeds);
    EXPECT_EQ(active().lblDueDate[1].Caption(), due);
}

TEST_F(clsActiveDetailsSaveTest, AReplicaOfTheWindowWorkedOnSharesItsPeriodsAndItems)
{
    storeAcquisition(20, QStringLiteral("A"), kAcme);
    storePeriod(20, 1, false, "01/01/1995", "01/03/2003");
    objActiveDetails->OpenAcquisition(QStringLiteral("A"));
    frmAcq &parent = active();
    // Works from the open window and not from stored rows: the replica takes the parent's periods
    // and items as they are in memory.
    objActiveDetails->ReplicateAcquisitionWasworkingOn();
    frmAcq &replica = active();
    EXPECT_EQ(replica.Caption(), QStringLiteral("A [Replica 1]"));
    EXPECT_EQ(replica.objAcq->assets(), parent.objAcq->assets());
    EXPECT_EQ(replica.objAcq->Enhancement, parent.objAcq->Enhancement);
    // The periods are shared with the parent, so nothing has been written under the replica's ID.
    EXPECT_EQ(childRows(QStringLiteral("tblAssetStatus"), 21), 0);
}

TEST_F(clsActiveDetailsSaveTest, ReplicatingAnUnsavedAcquisitionSaysThereIsNothingToCopy)
{
    typedAcquisition();
    // A replica is read from the stored row, and an acquisition that was never saved has none.
    env.answers().expect(TextMatcher::startsWith("The original parent acquisition has been deleted."), ui::vbOK);
    objActiveDetails->ReplicateAcquisition(QString());
    // The replica's window is opened all the same, under the next ID, and stays empty.
    EXPECT_EQ(active().FormsID, QStringLiteral("2"));
    EXPECT_EQ(active().txtProceeds.Text(), QString());
}

} // namespace
