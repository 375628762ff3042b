// The acquisition window's dates and tax regimes as a user types them: what each regime switches, the
// tax rate list, the annual exemption default, the 31 March 1982 controls and the date bounds.
#include "entry/tests/DatedWindowFixture.h"

#include "engine/clsAcquisition.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/OleColor.h"
#include "startup/modSetupGlobal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The lists are compared entry by entry, so the order counts as well as the values, and the
// entries carry no percent sign.
const QStringList kIndividualRates{"10", "20", "40"};
const QStringList kTrustRates{"20", "40"};
const QStringList kTwoRates{"18", "28"};

// ---- What the disposal date switches ----

struct RegimeCase {
    const char *name;
    const char *disposed;
    // Decides most of the expectations: the old controls follow it, while blnRebase, blnPost2008
    // and blnNoTaper are its opposite.
    bool before2008;
    const char *rate;
    // False when the rules allow one rate only; the box then still shows that rate.
    bool rateEnabled;
    QStringList rates;
    const char *exemption;
};

void PrintTo(const RegimeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each case gets its own window and database, so the global flags read below follow from that
// case's dates.
class frmAcqRegimeTest : public DatedWindowTest, public ::testing::WithParamInterface<RegimeCase> {};

TEST_P(frmAcqRegimeTest, TheDisposalDateSwitchesTheRules)
{
    const RegimeCase &c = GetParam();
    storePeriod(1, 1, false, "01/01/1980", c.disposed);
    // The acquisition lies before 31/03/1982 on purpose. With a later one the rebasing box would
    // be disabled under either set of rules, and its check would say nothing about the disposal
    // date.
    frmAcq &w = dated(1, kIndividual, "01/01/1980", c.disposed);
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("50000"));

    // The 31 March 1982 election and its workings belong to the rules before 06/04/2008.
    EXPECT_EQ(w.chkRebasing.Enabled(), c.before2008);
    EXPECT_EQ(w.cmd1982.Enabled(), c.before2008);
    // From 06/04/2008 rebasing is no longer a choice: the box is disabled and the calculation has
    // it switched on.
    EXPECT_EQ(w.objAcq->blnRebase, !c.before2008);
    // The 1982 value itself stays open on both sides of the change, since it depends on the
    // acquisition date.
    EXPECT_EQ(w.txt1982.Enabled(), true);
    // Indexation and taper relief, with their workings.
    EXPECT_EQ(w.lblIndexationAllowance[0].Visible(), c.before2008);
    EXPECT_EQ(w.cmdCalcIndex.Visible(), c.before2008);
    EXPECT_EQ(w.cmdCalcIndex.Enabled(), c.before2008);
    EXPECT_EQ(w.cmdCalcTaper.Enabled(), c.before2008);
    EXPECT_EQ(modSetupGlobal::blnPost2008, !c.before2008);
    EXPECT_EQ(modSetupGlobal::blnNoTaper, !c.before2008);
    // The tax rate.
    EXPECT_EQ(w.cmbTaxRate.Text(), QLatin1String(c.rate));
    EXPECT_EQ(w.cmbTaxRate.Enabled(), c.rateEnabled);
    EXPECT_EQ(entries(w.cmbTaxRate), c.rates);
    // arg() replaces only the "%1"; the percent sign after it stays, giving "Pelmar at 40%".
    EXPECT_EQ(w.lblPelmar[0].Caption(), QStringLiteral("Pelmar at %1%").arg(QLatin1String(c.rate)));
    EXPECT_FLOAT_EQ(w.objAcq->Tax(), QString::fromLatin1(c.rate).toFloat());
    // Before 06/04/2008 the exemption is the loaded window's default; from then on it is written.
    EXPECT_EQ(w.txtAnnualExemption.Text(), QLatin1String(c.exemption));
}

// The dates stand in pairs on either side of 06/04/2008 and 23/06/2010. The last two share the
// exemption of 10,100 because both fall in the tax year that began on 06/04/2010, even though the
// rate moves from 18 to 28 between them.
INSTANTIATE_TEST_SUITE_P(
    Regimes, frmAcqRegimeTest,
    ::testing::Values(RegimeCase{"Day05April2008", "05/04/2008", true, "40", true, kIndividualRates, "9,200"},
                      // The list the status gave (the latest year held) stays; one rate is fixed.
                      RegimeCase{"Day06April2008", "06/04/2008", false, "18", false, kTwoRates, "9,600"},
                      RegimeCase{"Day22June2010", "22/06/2010", false, "18", false, kTwoRates, "10,100"},
                      RegimeCase{"Day23June2010", "23/06/2010", false, "28", true, kTwoRates, "10,100"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The taxpayer status chosen after the dates ----

struct StatusCase {
    const char *name;
    // A position in cmbStatus.
    int status;
    const char *disposed;
    const char *rate;
    bool rateEnabled;
    QStringList rates;
    const char *exemption;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmAcqStatusTest : public DatedWindowTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(frmAcqStatusTest, TheStatusChoosesTheRatesTheExemptionAndTheColours)
{
    const StatusCase &c = GetParam();
    // The -1 leaves the status unchosen while the dates are typed, so that what is checked follows
    // from choosing it afterwards.
    frmAcq &w = dated(1, -1, "01/01/2000", c.disposed);
    w.cmbStatus.setListIndex(c.status);

    EXPECT_EQ(w.cmbTaxRate.Text(), QLatin1String(c.rate));
    EXPECT_EQ(w.cmbTaxRate.Enabled(), c.rateEnabled);
    EXPECT_EQ(entries(w.cmbTaxRate), c.rates);
    EXPECT_EQ(w.txtAnnualExemption.Text(), QLatin1String(c.exemption));
    const bool trust = c.status == kTrust;
    // The status list has a stronger shade than the entry boxes, so both colours are checked for
    // each status.
    EXPECT_EQ(w.cmbStatus.BackColor(), trust ? ui::RGB(255, 192, 128) : ui::RGB(255, 255, 128));
    EXPECT_EQ(w.txtDescription.BackColor(), trust ? ui::RGB(255, 224, 192) : ui::RGB(255, 255, 192));
}

// Order matters for the list: a status chosen after a 2009 disposal date shows that year's 10, 20
// and 40, whereas the cases above choose it first and keep 18 and 28. The trust exemptions are
// half the individual ones, such as 4,600 against 9,200.
INSTANTIATE_TEST_SUITE_P(
    Statuses, frmAcqStatusTest,
    ::testing::Values(StatusCase{"IndividualBefore2008", kIndividual, "01/06/2007", "40", true, kIndividualRates, "9,200"},
                      StatusCase{"IndividualSingleRate", kIndividual, "01/06/2009", "18", false, kIndividualRates, "10,100"},
                      StatusCase{"IndividualTwoRates", kIndividual, "01/06/2011", "28", true, kTwoRates, "10,600"},
                      // A trust's rate is never chosen; its list is the trust rates of the year.
                      StatusCase{"TrustBefore2008", kTrust, "01/06/2007", "40", false, kTrustRates, "4,600"},
                      StatusCase{"TrustSingleRate", kTrust, "01/06/2009", "18", false, kTrustRates, "5,050"},
                      StatusCase{"TrustTwoRates", kTrust, "01/06/2011", "28", false, kTrustRates, "5,300"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The tax rate list ----

class frmAcqTaxRateTest : public DatedWindowTest {};

TEST_F(frmAcqTaxRateTest, FromJune2010AStoredAcquisitionShowsItsSavedRate)
{
    // Stored before the window opens. Its 18 differs from the 28 that a disposal on this date gets
    // by default, so the two sources can be told apart.
    database().Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle, sngTaxRate, dtBusinessQual) VALUES (1, 'Saved', 18, 0)"));
    frmAcq &saved = dated(1, kIndividual, "01/01/2000", "01/06/2011");
    EXPECT_EQ(saved.cmbTaxRate.Text(), QStringLiteral("18"));
    EXPECT_EQ(entries(saved.cmbTaxRate), kTwoRates);
    // Choosing the status again keeps it.
    saved.cmbStatus.setListIndex(kTrust);
    // Passing through the trust status replaces the list, so coming back has to restore both the
    // two rates and the saved choice.
    saved.cmbStatus.setListIndex(kIndividual);
    EXPECT_EQ(saved.cmbTaxRate.Text(), QStringLiteral("18"));
    EXPECT_EQ(entries(saved.cmbTaxRate), kTwoRates);
    EXPECT_TRUE(saved.cmbTaxRate.Enabled());

    // The same dates and status without a stored row give 28, which shows that the 18 above came
    // from the database.
    frmAcq &unsaved = dated(2, kIndividual, "01/01/2000", "01/06/2011");
    EXPECT_EQ(unsaved.cmbTaxRate.Text(), QStringLiteral("28"));
}

TEST_F(frmAcqTaxRateTest, BeforeApril2008ATypedRateOutlivesTheNewYearsList)
{
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    // 25 is not in the list, so the box has to keep a typed value that matches none of its
    // entries.
    typeRate(w, QStringLiteral("25"));
    // The new tax year loads the list again; the user's rate must survive that in the box, the
    // label and the calculation alike.
    retype(w.dtxDisposal, QStringLiteral("01/06/2005"));
    EXPECT_EQ(entries(w.cmbTaxRate), kIndividualRates);
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("25"));
    EXPECT_EQ(w.lblPelmar[0].Caption(), QStringLiteral("Pelmar at 25%"));
    EXPECT_FLOAT_EQ(w.objAcq->Tax(), 25);

    // The 18% that the window set for the later rules does not count as the user's: on the way back
    // the user's own rate returns.
    retype(w.dtxDisposal, QStringLiteral("01/06/2009"));
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("18"));
    // Goes back to a different earlier year than before, so the 25 must have been remembered apart
    // from the box, which showed 18 in between.
    retype(w.dtxDisposal, QStringLiteral("01/06/2004"));
    EXPECT_TRUE(w.cmbTaxRate.Enabled());
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("25"));
    EXPECT_EQ(entries(w.cmbTaxRate), kIndividualRates);

    // A rate the user clears leaves the year's default.
    typeRate(w, QString());
    // With the typed rate cleared there is nothing left to carry over, and the reload falls back
    // to 40.
    retype(w.dtxDisposal, QStringLiteral("01/06/2005"));
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("40"));
}

TEST_F(frmAcqTaxRateTest, TwoDefaultRatesOfOneYearAreReportedAndTheFirstChosen)
{
    // Adds a second default beside the existing 40 for the first tax year range.
    database().Execute(
        QStringLiteral("INSERT INTO tblTaxRates (sngTaxRate, Individual, [Default], tarYearFrom) VALUES (30, True, True, 1)"));
    // Queued before the dates are typed, because the message appears while the list is being
    // filled.
    env.answers()
        .expect("Multiple default tax rates in the database", ui::vbOK)
        .title(QStringLiteral("Internal Error"))
        .icon(ui::vbCritical)
        .buttons(ui::vbOKOnly);
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "01/06/2003");
    EXPECT_EQ(entries(w.cmbTaxRate), (QStringList{"10", "20", "30", "40"}));
    // The list runs upwards, 10, 20, 30, 40, so the first default met is the 30 at index 2.
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("30"));
    EXPECT_EQ(w.cmbTaxRate.ListIndex(), 2);
}

// ---- The annual exemption default ----

struct ExemptionCase {
    const char *name;
    int status;
    // Picks the tax year, which starts on 6 April: 05/04/2009 still belongs to 2008.
    const char *disposed;
    int heldBefore; // rows of this year and later are removed first (0: none)
    const char *exemption;
};

void PrintTo(const ExemptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmAcqExemptionTest : public DatedWindowTest, public ::testing::WithParamInterface<ExemptionCase> {};

// The rows are removed before the window opens, so it finds the shortened table from the start.
TEST_P(frmAcqExemptionTest, TheDisposalsTaxYearAndStatusGiveTheExemption)
{
    const ExemptionCase &c = GetParam();
    if (c.heldBefore)
        database().Execute(QStringLiteral("DELETE * FROM tblAnnualExemption WHERE Year >= %1").arg(c.heldBefore));
    frmAcq &w = dated(1, c.status, "01/01/2000", c.disposed);
    EXPECT_EQ(w.txtAnnualExemption.Text(), QLatin1String(c.exemption));
    // The label shows £0 while the box is empty; testing the first character tells an empty
    // expectation from an amount.
    EXPECT_EQ(w.lblAnnualExemption[1].Caption(), QStringLiteral("£") + (*c.exemption ? QLatin1String(c.exemption) : QLatin1String("0")));
}

// With the rows from 2012 removed, a disposal in 2013 finds none for its year and takes 10,600,
// the amount of the last year left. The two dates in April 2009 are one day apart and give 9,600
// and 10,100.
INSTANTIATE_TEST_SUITE_P(
    Exemptions, frmAcqExemptionTest,
    ::testing::Values(ExemptionCase{"LastDayOfTaxYear2008", kIndividual, "05/04/2009", 0, "9,600"},
                      ExemptionCase{"FirstDayOfTaxYear2009", kIndividual, "06/04/2009", 0, "10,100"},
                      ExemptionCase{"TrustColumn", kTrust, "06/04/2009", 0, "5,050"},
                      ExemptionCase{"YearNotHeldTakesTheLatest", kIndividual, "01/06/2013", 2012, "10,600"},
                      // No status chosen: no column to read, the box is left alone.
                      ExemptionCase{"NoStatus", -1, "01/06/2011", 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The acquisition date ----

class frmAcqAcquisitionDateTest : public DatedWindowTest {};

TEST_F(frmAcqAcquisitionDateTest, OnlyAnAcquisitionBefore31March1982OpensThe1982Controls)
{
    // The day before the limit opens the controls; 31/03/1982 itself, typed below, closes them.
    frmAcq &w = dated(1, kIndividual, "30/03/1982", "01/06/2003");
    EXPECT_TRUE(w.lbl1982.Enabled());
    EXPECT_TRUE(w.txt1982.Enabled());
    EXPECT_TRUE(w.lblPound[6].Enabled());
    EXPECT_TRUE(w.chkRebasing.Enabled());
    EXPECT_TRUE(w.cmd1982.Visible());
    // An amount is entered so that the check at the end can show that closing the box also clears
    // it.
    enter(w.txt1982, QStringLiteral("5000"));

    retype(w.dtxAcquisition, QStringLiteral("31/03/1982"));
    EXPECT_FALSE(w.lbl1982.Enabled());
    EXPECT_FALSE(w.txt1982.Enabled());
    EXPECT_FALSE(w.lblPound[6].Enabled());
    EXPECT_FALSE(w.chkRebasing.Enabled());
    EXPECT_FALSE(w.cmd1982.Visible());
    EXPECT_EQ(w.txt1982.Text(), QString());
}

TEST_F(frmAcqAcquisitionDateTest, From2008AnAcquisitionUpTo31March1998IsMarked)
{
    frmAcq &w = dated(1, kIndividual, "31/03/1998", "01/06/2009");
    EXPECT_TRUE(modSetupGlobal::blnPost2008AcqPre1998);
    // One day later only the marking goes down; blnPost2008 depends on the disposal date and stays
    // up.
    retype(w.dtxAcquisition, QStringLiteral("01/04/1998"));
    EXPECT_FALSE(modSetupGlobal::blnPost2008AcqPre1998);
    EXPECT_TRUE(modSetupGlobal::blnPost2008);
}

TEST_F(frmAcqAcquisitionDateTest, EachDateBoundsTheOther)
{
    // The bounds lie one day inside the other date, so the two can never be equal: 10/05/2000
    // allows disposals from 11/05/2000, and 01/06/2010 allows acquisitions up to 31/05/2010.
    frmAcq &w = dated(1, kIndividual, "10/05/2000", "01/06/2010");
    EXPECT_EQ(w.dtxDisposal.MinimumDate(), date("11/05/2000"));
    EXPECT_EQ(w.dtxAcquisition.MaximumDate(), date("31/05/2010"));
    // The day after would be 16/06/1990, but the bound does not go below 06/04/1998.
    retype(w.dtxAcquisition, QStringLiteral("15/06/1990"));
    EXPECT_EQ(w.dtxDisposal.MinimumDate(), date("06/04/1998"));
    // Without a disposal date the upper bound returns to its fixed end.
    retype(w.dtxDisposal, QString());
    EXPECT_EQ(w.dtxAcquisition.MaximumDate(), date("31/12/2051"));
}

// ---- Dates out of range ----

class frmAcqDateRangeTest : public DatedWindowTest {
protected:
    // The keyboard focus rests on the line edit inside the date box, so comparing with the box's
    // own widget would not find it.
    static bool hasFocus(prjDateTB::DateText &box)
    {
        return QApplication::focusWidget() == box.widget()->findChild<QLineEdit *>();
    }
};

TEST_F(frmAcqDateRangeTest, ADisposalBefore6April1998OffersTheEarliestDate)
{
    frmAcq &w = open(1);
    w.cmbStatus.setListIndex(kIndividual);
    const char *const tooLow = "Disposal date is too low, minimum date is; 06/04/1998.\r\nDo you wish to use this date?";
    // Asked as the box is left: No keeps the focus in the box for the date to be mended.
    env.answers()
        .expect(tooLow, ui::vbNo)
        .title(QStringLiteral("Date entry error"))
        .buttons(ui::vbYesNo)
        .icon(ui::vbQuestion)
        .defaultButton(2);
    // enter() also leaves the box, which is when the question is asked, so the answer must already
    // be queued.
    enter(w.dtxDisposal, QStringLiteral("01/01/1997"));
    EXPECT_TRUE(hasFocus(w.dtxDisposal));
    // A refusal keeps the text as typed, for the user to correct.
    EXPECT_EQ(w.dtxDisposal.Text(), QStringLiteral("01/01/1997"));
    // Asked again on the next attempt to leave: Yes takes the earliest date.
    env.answers().expect(tooLow, ui::vbYes);
    leave(w);
    EXPECT_EQ(w.dtxDisposal.Text(), QStringLiteral("06/04/1998"));
    EXPECT_FALSE(hasFocus(w.dtxDisposal));
    // Accepting the offered date must also run the recalculation, as if it had been typed: the due
    // date and the proceeds caption follow it.
    EXPECT_EQ(w.lblDueDate[1].Caption(), w.objAcq->DueDate());
    EXPECT_EQ(w.lblProceeds[0].Caption(), QStringLiteral("Proceeds (06/04/1998) :"));
}

TEST_F(frmAcqDateRangeTest, AnAcquisitionOnOrAfterTheDisposalOffersTheDayBefore)
{
    frmAcq &w = open(1);
    // Entered first, so that the acquisition box has its upper bound of 31/05/2010 when its own
    // date is typed.
    enter(w.dtxDisposal, QStringLiteral("01/06/2010"));
    env.answers()
        .expect("Acquisition date is past disposal date (31/05/2010).\r\nDo you wish to use this date?", ui::vbYes)
        .title(QStringLiteral("Date entry error"))
        .buttons(ui::vbYesNo)
        .icon(ui::vbQuestion)
        .defaultButton(2);
    // The same day as the disposal already counts as too late.
    enter(w.dtxAcquisition, QStringLiteral("01/06/2010"));
    EXPECT_EQ(w.dtxAcquisition.Text(), QStringLiteral("31/05/2010"));
    // The calculation must hold the replaced date too, not the one first typed.
    EXPECT_EQ(w.objAcq->acquisitionDate(), vb::Variant(date("31/05/2010")));
}

} // namespace
