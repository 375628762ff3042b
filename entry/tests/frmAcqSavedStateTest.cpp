// Whether the acquisition window's data can be saved, how that shows on the window and the main
// window, and whether what it shows still equals its stored row.
#include "entry/tests/DatedWindowFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "shell/frmMDI.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// Adds one helper to the dated-window fixture. The tests open the window through dated(), type
// into its boxes and then read the outcome from the window itself and from the main window's menu
// and toolbar.
class frmAcqSavedStateTest : public DatedWindowTest {
protected:
    // Returns the state of the Save menu entry and checks on the way that Save As and the toolbar
    // button agree with it. A mismatch fails the calling test without stopping it, and the value
    // returned is still the menu's.
    bool saveCommandsEnabled()
    {
        const bool menu = frmMDI().mnuSave.Enabled();
        EXPECT_EQ(frmMDI().mnuSaveAs.Enabled(), menu);
        EXPECT_EQ(frmMDI().tlbTop.Buttons(QStringLiteral("Save")).Enabled(), menu);
        return menu;
    }
};

TEST_F(frmAcqSavedStateTest, TheSaveCommandsWaitForEveryMandatoryEntryAndAPeriod)
{
    showMainWindow();
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    enter(w.txtAcqCost, QStringLiteral("1000"));
    enter(w.txtProceeds, QStringLiteral("5000"));
    // Both dates, cost and proceeds, but no asset status period.
    EXPECT_FALSE(w.AllowSave());
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("(Unknown)"));
    EXPECT_TRUE(w.lblManatoryNotFinished.Visible());
    EXPECT_FALSE(saveCommandsEnabled());

    // A period (as the asset status dialog leaves it) and the next change of an entry.
    storePeriod(1, 1, false, "01/01/2000", "01/06/2003");
    // Brings the period stored under ID 1 into the window's own collection. The checks are not
    // repeated here until an entry changes, hence the keystroke that follows.
    w.AssetStatuses()->initialise(1);
    w.txtProceeds.SetFocus();
    // End puts the cursor behind the last digit, so the typed 0 is appended and the proceeds grow
    // from 5000 to 50000, still a valid amount.
    QTest::keyClick(w.txtProceeds.widget(), Qt::Key_End);
    QTest::keyClicks(w.txtProceeds.widget(), QStringLiteral("0"));
    EXPECT_TRUE(w.AllowSave());
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("Non Business"));
    EXPECT_FALSE(w.lblManatoryNotFinished.Visible());
    EXPECT_TRUE(saveCommandsEnabled());

    // Emptying a mandatory box takes the commands away at once.
    retype(w.txtAcqCost, QString());
    EXPECT_TRUE(w.lblManatoryNotFinished.Visible());
    EXPECT_FALSE(saveCommandsEnabled());
    retype(w.txtAcqCost, QStringLiteral("1000"));
    EXPECT_TRUE(saveCommandsEnabled());
    retype(w.dtxDisposal, QString());
    EXPECT_FALSE(saveCommandsEnabled());
}

TEST_F(frmAcqSavedStateTest, TheOptimiseCommandsFollowTheRegimeOfTheDisposalDate)
{
    showMainWindow();
    // Same pattern as saveCommandsEnabled: the menu entry gives the answer and the toolbar button
    // must match it.
    const auto optimiseEnabled = [] {
        const bool menu = frmMDI().mnuOptimise.Enabled();
        EXPECT_EQ(frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).Enabled(), menu);
        return menu;
    };
    // No acquisition window is open yet, so there is nothing to optimise.
    EXPECT_FALSE(optimiseEnabled());
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    w.DoActivation();
    EXPECT_TRUE(optimiseEnabled());
    // Moving the disposal to 2009 takes the commands away with the entry itself; no DoActivation
    // is needed in this direction.
    retype(w.dtxDisposal, QStringLiteral("01/06/2009"));
    EXPECT_FALSE(optimiseEnabled());
    retype(w.dtxDisposal, QStringLiteral("01/06/2011"));
    w.DoActivation();
    // Activation alone does not bring the commands back: with a 2011 disposal they stay off.
    EXPECT_FALSE(optimiseEnabled());
    // A date before April 2008 gives them back only when the window is next activated.
    retype(w.dtxDisposal, QStringLiteral("01/06/2003"));
    EXPECT_FALSE(optimiseEnabled());
    w.DoActivation();
    EXPECT_TRUE(optimiseEnabled());
}

TEST_F(frmAcqSavedStateTest, IncompleteDataCountsAsSavedAndCompleteUnstoredDataDoesNot)
{
    storePeriod(1, 1, false, "01/01/2000", "01/06/2003");
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    enter(w.txtAcqCost, QStringLiteral("1000"));
    // Proceeds are still missing, so the answer is True although no tblAcquisition row was stored
    // for ID 1. The proceeds entered next complete the data, and the missing row then counts as
    // unsaved.
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());
    enter(w.txtProceeds, QStringLiteral("5000"));
    EXPECT_FALSE(w.HasAcquisitionDataBeenSaved());
}

// ---- What counts as a change of a stored acquisition ----

class frmAcqChangeTest;

// One row of the table below: change is applied to a window that equals its stored row, and saved
// is what HasAcquisitionDataBeenSaved must answer afterwards. The fixture is declared ahead
// because the function type names it before it is defined.
struct ChangeCase {
    const char *name;
    std::function<void(frmAcqChangeTest &, frmAcq &)> change;
    bool saved;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

// The using declarations make inherited helpers public. The lambdas in the table are not members
// of this class, so they could not call protected ones through the reference they receive.
class frmAcqChangeTest : public frmAcqSavedStateTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    // The table's changes type as the fixture does.
    using AcquisitionWindowTest::enter;
    using DatedWindowTest::retype;
    using AcquisitionWindowTest::typeRate;
};

TEST_P(frmAcqChangeTest, OnlyTheStoredEntryFieldsCount)
{
    // Holds the same values as the entries made below. The 1982 value, rebasing flag and relief
    // are stored as 0, False and 0, so the cases that change them create a real difference that
    // must still be ignored.
    database().Execute(QStringLiteral(
        "INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, dtDate, sngCost, sngIncidentalCosts, dtDisposal, "
        "sngDisposalValue, sngIncidentalDisposalCosts, sngAnnualExemption, sngLoses, sngTaxRate, strDescription, "
        "dbl1982Value, blnRebase, dtBusinessQual, dblRelief) VALUES (1, 'Stored', 1, #1980-01-01#, 10000, 500, "
        "#2003-06-01#, 60000, 0, 7900, 0, 40, 'Shares', 0, False, 0, 0)"));
    storePeriod(1, 1, false, "01/01/1980", "01/06/2003");
    frmAcq &w = dated(1, kIndividual, "01/01/1980", "01/06/2003");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtAcqIncidental, QStringLiteral("500"));
    enter(w.txtProceeds, QStringLiteral("60000"));
    enter(w.txtDescription, QStringLiteral("Shares"));
    // Exemption and rate are not entered in this test, so it first makes sure that the window
    // shows the stored 7900 and 40. These are ASSERTs because a window that already differed would
    // let the cases expecting False pass for the wrong reason.
    ASSERT_EQ(w.txtAnnualExemption.Text(), QStringLiteral("7,900"));
    ASSERT_EQ(w.cmbTaxRate.Text(), QStringLiteral("40"));
    ASSERT_TRUE(w.HasAcquisitionDataBeenSaved());

    GetParam().change(*this, w);
    EXPECT_EQ(w.HasAcquisitionDataBeenSaved(), GetParam().saved);
}

// Each case runs as a test of its own with a fresh fixture, so changes never add up. The last
// argument turns the case name into the test name, which is why names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, frmAcqChangeTest,
    ::testing::Values(
        ChangeCase{"ClientName", [](frmAcqChangeTest &, frmAcq &w) { w.cmbClientName.setValue(QStringLiteral("Other")); }, true},
        ChangeCase{"MarketValue1982",
                   [](frmAcqChangeTest &t, frmAcq &w) { t.enter(w.txt1982, QStringLiteral("7000")); },
                   true},
        ChangeCase{"RebasingElection", [](frmAcqChangeTest &, frmAcq &w) { w.chkRebasing.setValue(ui::vbChecked); }, true},
        ChangeCase{"Relief",
                   [](frmAcqChangeTest &t, frmAcq &w) { t.retype(w.txtRelief, QStringLiteral("300")); },
                   true},
        ChangeCase{"DescriptionLetterCase",
                   [](frmAcqChangeTest &t, frmAcq &w) {
                       // Only the first letter differs from the stored "Shares", which shows that
                       // the comparison respects letter case.
                       t.retype(w.txtDescription, QStringLiteral("shares"));
                   },
                   false},
        ChangeCase{"Exemption",
                   [](frmAcqChangeTest &t, frmAcq &w) {
                       t.retype(w.txtAnnualExemption, QStringLiteral("7800"));
                   },
                   false},
        ChangeCase{"TaxRate",
                   [](frmAcqChangeTest &t, frmAcq &w) { t.typeRate(w, QStringLiteral("20")); },
                   false},
        ChangeCase{"IncidentalCosts",
                   [](frmAcqChangeTest &t, frmAcq &w) {
                       // One unit more than the stored 500 is enough to count as a change.
                       t.retype(w.txtAcqIncidental, QStringLiteral("501"));
                   },
                   false},
        ChangeCase{"AcquisitionDate",
                   [](frmAcqChangeTest &t, frmAcq &w) {
                       // Day first: this is 2 January 1980, one day after the stored date.
                       t.retype(w.dtxAcquisition, QStringLiteral("02/01/1980"));
                   },
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(frmAcqSavedStateTest, AStoredDescriptionThatHoldsNothingIsNoDifference)
{
    // Description is stored as Null, while incidental costs, exemption, rate and others are left
    // to the table's defaults. The expectation therefore also relies on those columns not counting
    // as differences.
    database().Execute(QStringLiteral(
        "INSERT INTO tblAcquisition (ID, strSaveTitle, dtDate, sngCost, dtDisposal, sngDisposalValue, strDescription, "
        "dtBusinessQual) VALUES (1, 'Stored', #2000-01-01#, 1000, #2003-06-01#, 5000, Null, 0)"));
    storePeriod(1, 1, false, "01/01/2000", "01/06/2003");
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    enter(w.txtAcqCost, QStringLiteral("1000"));
    enter(w.txtProceeds, QStringLiteral("5000"));
    enter(w.txtDescription, QStringLiteral("Shares"));
    // The window says "Shares" and the row holds Null, yet the data counts as saved, unlike a
    // stored text that differs.
    EXPECT_TRUE(w.HasAcquisitionDataBeenSaved());
}

} // namespace
