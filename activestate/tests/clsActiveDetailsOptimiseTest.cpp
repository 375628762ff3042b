// The search for the optimal disposal date, on holdings whose answer is worked out by hand.
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsOptimise.h"
#include "platform/basic/Format.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// Runs the search for the optimal disposal date and checks the dates it tries, the gain at each
// and the windows it leaves. Holdings go into the database as row 30 with their periods before
// being opened by name, because the window is filled from those rows. The search keeps its
// candidates in colOptimised of the window it started from, and datesOf turns them into text. A
// better date opens a replica that becomes the active window, so the tests hold the first window
// by reference.
class clsActiveDetailsOptimiseTest : public ActiveDetailsTest {
protected:
    // Opens a stored holding of shares: cost 10,000, proceeds 50,000, one period over the holding.
    frmAcq &openHolding(const char *acquired, const char *disposed, bool business = false)
    {
        storeAcquisition(30, QStringLiteral("Shares"), {"", "", acquired, disposed, "10000", "50000"});
        storePeriod(30, 1, business, acquired, disposed);
        objActiveDetails->OpenAcquisition(QStringLiteral("Shares"));
        return active();
    }

    static QStringList datesOf(const OptimiseCollection &results)
    {
        QStringList out;
        for (const auto &r : results)
            out << vb::Format(r->dtDate, QStringLiteral("dd/mm/yyyy"));
        return out;
    }
};

TEST_F(clsActiveDetailsOptimiseTest, FindsTheTaxYearThatGivesTheMostTaperAndOpensItAsAReplica)
{
    // Held from 01/01/1995 (not a business asset): indexation 0.114 x 10,000 = 1,140 gives an
    // indexed gain of 38,860; taper counts the whole years from 06/04/1998 plus the bonus year.
    frmAcq &w = openHolding("01/01/1995", "01/03/2003");
    // From 06/04/1998 to 01/03/2003 there are 4 whole years, 5 with the bonus year, which leaves
    // 85% chargeable: 38,860 x 0.85 = 33,031.
    ASSERT_EQ(w.lblChargeableGain[1].Caption(), QStringLiteral("£33,031"));
    const QString taperShown = w.lblTaperRelief[1].Caption();
    // A key the user presses meanwhile waits until the search has ended.
    QCoreApplication::postEvent(w.txtProceeds.widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1"));

    // With -1 the search sets no limit of its own on the years, and here the tax-year starts run
    // up to 06/04/2008.
    const vb::Date best = objActiveDetails->OptimisedDisposalDate(-1);
    EXPECT_EQ(vb::Format(best, QStringLiteral("dd/mm/yyyy")), QStringLiteral("06/04/2007"));

    const OptimiseCollection &results = *w.objAcq->colOptimised;
    EXPECT_EQ(datesOf(results), (QStringList{"01/03/2003", "06/04/2003", "06/04/2004", "06/04/2005", "06/04/2006",
                                             "06/04/2007", "06/04/2008"}));
    // Each further tax year takes another 5% off the 38,860: 85% is 33,031, 80% is 31,088, and so
    // down to 60%, 23,316, on 06/04/2007. The last figure is the plain 50,000 - 10,000.
    const double gains[] = {33031, 31088, 29145, 27202, 25259, 23316,
                            // From 06/04/2008: no indexation and no taper relief.
                            40000};
    for (qsizetype i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i]->dblValue, gains[i]) << datesOf(results)[i].toStdString();

    // The search's own window shows its own disposal date's results again.
    EXPECT_EQ(w.lblChargeableGain[1].Caption(), QStringLiteral("£33,031"));
    EXPECT_EQ(w.lblTaperRelief[1].Caption(), taperShown);
    // The engine object is checked as well as the labels: trying the dates changes its disposal
    // date, claims and last period, and all must be back at 01/03/2003.
    EXPECT_EQ(w.objAcq->ChargeableGain(), 33031);
    EXPECT_EQ(w.objAcq->TheClaims()->DisposalDate().serial, date("01/03/2003").serial);
    EXPECT_EQ(w.AssetStatuses()->assets().last()->DateMax().serial, date("01/03/2003").serial);
    EXPECT_TRUE(w.objAcq->blnDisplay);

    frmAcq &replica = active();
    EXPECT_NE(&replica, &w);
    EXPECT_EQ(replica.Caption(), QStringLiteral("Shares [Optimal Scenario]"));
    EXPECT_EQ(replica.dtxDisposal.Text(), QStringLiteral("06/04/2007"));
    // The same figure as the sixth candidate, so the replica's own calculation agrees with the
    // search.
    EXPECT_EQ(replica.lblChargeableGain[1].Caption(), QStringLiteral("£23,316"));
    // The last date tried was 06/04/2008, so a flag left up by that try would show here.
    EXPECT_FALSE(modSetupGlobal::blnPost2008);
    // Running the events delivers the queued key press, and the box then no longer reads 50,000.
    QCoreApplication::processEvents();
    EXPECT_NE(w.txtProceeds.Text(), QStringLiteral("50,000"));
}

TEST_F(clsActiveDetailsOptimiseTest, SaysSoWhenTheCurrentDateIsAlreadyTheBest)
{
    // A business asset has its full taper by 2003, so no later date before 2008 gives less.
    frmAcq &w = openHolding("01/01/1995", "01/03/2003", true);
    // The answer is queued before the search because the box comes up inside that call.
    env.answers()
        .expect("The current disposal date of; 01/03/2003 is the optimal disposal date", ui::vbOK)
        .title(QStringLiteral("Pelmar Almont"))
        .buttons(ui::vbOKOnly)
        .icon(0);
    const vb::Date best = objActiveDetails->OptimisedDisposalDate(-1);
    EXPECT_EQ(vb::Format(best, QStringLiteral("dd/mm/yyyy")), QStringLiteral("01/03/2003"));
    // All seven candidates are kept even though none wins. Full business taper leaves 25%, 38,860
    // x 0.25 = 9,715, on each date before 2008, and a tie keeps the current date.
    EXPECT_EQ(w.objAcq->colOptimised->size(), 7);
    // No replica was opened.
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);
    EXPECT_EQ(&active(), &w);
}

TEST_F(clsActiveDetailsOptimiseTest, NeedsAValidDisposalDate)
{
    // Only the acquisition date is typed, and the search raises an error instead of showing a box.
    frmAcq &w = newAcquisition();
    enter(w.dtxAcquisition, QStringLiteral("01/01/1995"));
    EXPECT_THROW(objActiveDetails->OptimisedDisposalDate(-1), vb::RuntimeError);
}

// One holding and the candidates expected for it. The count includes the current disposal date,
// and secondPeriodFrom is read only when firstPeriodTo is set.
struct CandidateCase {
    const char *name;
    const char *acquired;
    const char *disposed;
    // Limits the anniversaries tried: 3 gives three of them, while -1 gives ten in these cases.
    qint16 maxYears;
    const char *firstPeriodTo;    // nullptr: one period
    const char *secondPeriodFrom;
    const char *firstDate;
    const char *lastDate;
    int count;
};

void PrintTo(const CandidateCase &c, std::ostream *os)
{
    *os << c.name;
}

class CandidateDatesTest : public clsActiveDetailsOptimiseTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(CandidateDatesTest, TriesTheDatesOfItsCandidateSets)
{
    const CandidateCase &c = GetParam();
    storeAcquisition(30, QStringLiteral("Shares"), {"", "", c.acquired, c.disposed, "10000", "50000"});
    // The two periods must meet without a gap, the first ending 30/06/2003 and the second starting
    // 01/07/2003.
    if (c.firstPeriodTo) {
        storePeriod(30, 1, false, c.acquired, c.firstPeriodTo);
        storePeriod(30, 2, false, c.secondPeriodFrom, c.disposed);
    } else {
        storePeriod(30, 1, false, c.acquired, c.disposed);
    }
    objActiveDetails->OpenAcquisition(QStringLiteral("Shares"));
    // Taken before the search, since afterwards the active window may be the replica, whose
    // results are not the ones wanted.
    frmAcq &w = active();
    // A single candidate can only be the current date, so the search reports it in a box that
    // needs an answer.
    if (c.count == 1)
        env.answers().expect(TextMatcher::startsWith("The current disposal date of; "), ui::vbOK);
    objActiveDetails->OptimisedDisposalDate(c.maxYears);
    QStringList dates = datesOf(*w.objAcq->colOptimised);
    EXPECT_EQ(dates.size(), c.count) << dates.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(dates.first(), QLatin1String(c.firstDate));
    EXPECT_EQ(dates.last(), QLatin1String(c.lastDate));
    // A 29 February the disposal's year lacks is 28 February in every year.
    EXPECT_FALSE(dates.join(QLatin1Char(' ')).contains(QLatin1String("29/02"))) << dates.join(QLatin1Char(' ')).toStdString();
    // removeDuplicates returns how many it removed, so 0 means that no date was tried twice, even
    // where two sets meet.
    EXPECT_EQ(dates.removeDuplicates(), 0);
}

// Holdings from 2000 use anniversaries: 01/06/2005 plus 10/10/2005 to 10/10/2014 makes 11. A
// disposal on the anniversary itself merges with it, giving 10. Holdings from 1995 use tax-year
// starts: 10/05/2003 plus 06/04/2004 to 06/04/2008 makes 6. With a later second period its own ten
// anniversaries join in, 1 + 10 + 10 = 21, and the earliest, 01/07/2004, comes before the current
// disposal date.
INSTANTIATE_TEST_SUITE_P(
    Sets, CandidateDatesTest,
    ::testing::Values(CandidateCase{"AnniversariesTenYears", "10/10/2000", "01/06/2005", -1, nullptr, nullptr, "01/06/2005", "10/10/2014", 11},
                      CandidateCase{"AnniversariesThreeYears", "10/10/2000", "01/06/2005", 3, nullptr, nullptr, "01/06/2005", "10/10/2007", 4},
                      CandidateCase{"AnniversaryOnTheDisposalDay", "10/10/2000", "10/10/2005", -1, nullptr, nullptr, "10/10/2005", "10/10/2014", 10},
                      CandidateCase{"TaxYearsFromTheNextStart", "01/01/1995", "10/05/2003", -1, nullptr, nullptr, "10/05/2003", "06/04/2008", 6},
                      CandidateCase{"NoTaxYearsAfter2008", "01/01/1995", "10/05/2009", -1, nullptr, nullptr, "10/05/2009", "10/05/2009", 1},
                      CandidateCase{"LeapDayAcquisition", "29/02/2000", "15/03/2005", -1, nullptr, nullptr, "15/03/2005", "28/02/2015", 11},
                      CandidateCase{"LastPeriodAnniversaries", "10/10/2000", "01/06/2005", -1, "30/06/2003", "01/07/2003", "01/07/2004", "10/10/2014", 21}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
