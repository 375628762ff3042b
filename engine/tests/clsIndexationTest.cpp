#include "engine/clsIndexation.h"

#include "engine/clsAcquisition.h"
#include "engine/clsEnhancement.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "engine/clsIndexationItem.h"
#include "engine/tests/TaperFixture.h"
#include "platform/ui/MsgBoxConstants.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace pelmartest;

namespace {

struct Item {
    const char *date;
    double value;
};

// The delivered retail prices index (delivery/data/rpi.csv, ONS series CHAW); factors to April
// 1998 (162.6) as the Inland Revenue published them in press release 85/98.
class clsIndexationTest : public DeliveredDatabaseTest {
protected:
    double allowance(const char *disposal, double cost, const char *acquisition, std::vector<Item> items = {},
                     bool post82Only = false)
    {
        fill(items);
        clsIndexation indexation;
        indexation.SetDetails(database(), &enhancement, date(disposal), cost,
                              acquisition ? date(acquisition) : vb::Date(0), &expenditures, post82Only);
        indexation.SetIndexationAllowance();
        return indexation.dblIndexationEndValue;
    }

    void fill(const std::vector<Item> &items)
    {
        ExpenditureCollection collection;
        for (const Item &i : items) {
            auto e = std::make_shared<clsExpenditure>();
            e->expenditureDate(date(i.date));
            e->expenditureValue(i.value);
            collection.append(e);
        }
        expenditures.expenditures(collection);
    }

    clsEnhancement enhancement;
    clsExpenditures expenditures;
};

TEST_F(clsIndexationTest, IndexesTheCostByTheFactorRoundedToThreePlaces)
{
    // 79.44 in March 1982 to 162.6: (162.6 - 79.44) / 79.44 = 1.0468... gives 1.047.
    EXPECT_NEAR(allowance("15/06/1999", 10000, "31/03/1982"), 10470, 0.001);
    // HMRC Capital Gains Manual CG17318, "Indexation: from 6/4/88 example: indexation allowance"
    // (https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17318): June 1987 to April 1998,
    // 80,000 at 0.596 = 47,680.
    EXPECT_NEAR(allowance("15/09/1999", 80000, "15/06/1987"), 47680, 0.01);
    // BBC Ceefax page 275, "Example capital gains tax calculation", 13 September 1998
    // (https://sucs.org/~rhys/teletext/html/bbc2-1998-09-13-2130/235.html): June 1990 126.7 to June 1996
    // 153.0 = 0.208, on 15,000 = 3,120.
    EXPECT_NEAR(allowance("15/06/1996", 15000, "15/06/1990"), 3120, 0.01);
}

struct EndMonthCase {
    const char *name;
    const char *disposal;
    double factor;
};

void PrintTo(const EndMonthCase &c, std::ostream *os)
{
    *os << c.name;
}

class clsIndexationEndMonthTest : public clsIndexationTest, public ::testing::WithParamInterface<EndMonthCase> {};

TEST_P(clsIndexationEndMonthTest, StopsAtApril1998)
{
    // January 1990 is 119.5; March 1998 160.8, April 1998 162.6.
    EXPECT_NEAR(allowance(GetParam().disposal, 1000, "10/01/1990"), GetParam().factor * 1000, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Disposals, clsIndexationEndMonthTest,
                         ::testing::Values(EndMonthCase{"June1999", "15/06/1999", 0.361},
                                           EndMonthCase{"December1998", "15/12/1998", 0.361},
                                           EndMonthCase{"April1998", "30/04/1998", 0.361},
                                           EndMonthCase{"March1998", "15/03/1998", 0.346}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(clsIndexationTest, EarnsNothingFromAStartAfterTheFirstOfApril1998)
{
    EXPECT_EQ(allowance("15/06/1999", 10000, "02/04/1998", {{"10/01/1990", 1000}}), 0);
    // The first of April itself still counts (its month has no rise to April).
    EXPECT_EQ(allowance("15/06/1999", 10000, "01/04/1998"), 0);
}

TEST_F(clsIndexationTest, IndexesEnhancementItemsFromTheirOwnMonthsUntilMarch1998)
{
    // HMRC Capital Gains Manual CG17312, "Indexation: from 6/4/88 example: enhancement expenditure/disposal
    // costs" (https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17312): 50,000 from May 1985
    // at 0.234 and 17,000 from May 1987 at 0.153 to October 1989: 11,700 + 2,601 = 14,301.
    EXPECT_NEAR(allowance("01/10/1989", 50000, "01/05/1985", {{"01/05/1987", 17000}}), 14301, 0.01);
    // An item of 01/04/1998 is left out, one of 31/03/1998 (March 160.8 to 162.6: 0.011) counts.
    EXPECT_NEAR(allowance("15/06/1999", 0, nullptr, {{"01/04/1998", 5000}, {"31/03/1998", 1000}}), 11, 0.001);
}

TEST_F(clsIndexationTest, LeavesOutItemsBefore31March1982WhenAskedTo)
{
    // 30/03/1982 and 31/03/1982 are both in March 1982 (1.047): only the later one counts.
    EXPECT_NEAR(allowance("15/06/1999", 0, nullptr, {{"30/03/1982", 1000}, {"31/03/1982", 2000}}, true), 2094, 0.001);
    EXPECT_NEAR(allowance("15/06/1999", 0, nullptr, {{"30/03/1982", 1000}, {"31/03/1982", 2000}}, false), 3141, 0.001);
}

TEST_F(clsIndexationTest, GivesNothingForAMonthWithoutAnIndex)
{
    // February 1982 is empty in the table; 1981 has no row; a month set to 0 counts as missing.
    EXPECT_EQ(allowance("15/06/1999", 10000, "15/02/1982"), 0);
    EXPECT_EQ(allowance("15/06/1999", 10000, "15/06/1981"), 0);
    database().Execute(QStringLiteral("UPDATE tblIndexation SET [Jun] = 0 WHERE [Year] = 1990"));
    EXPECT_EQ(allowance("15/06/1999", 10000, "15/06/1990"), 0);
    EXPECT_TRUE(env.answers().messages().isEmpty());
}

TEST_F(clsIndexationTest, WithoutAnAcquisitionDateIndexesOnlyTheItems)
{
    EXPECT_NEAR(allowance("15/06/1999", 50000, nullptr, {{"31/03/1982", 1000}}), 1047, 0.001);
}

TEST_F(clsIndexationTest, ACalculationWithoutDetailsIsAnInternalError)
{
    clsIndexation indexation;
    indexation.SetDetails(database(), &enhancement, date("15/06/1999"), 10000, date("31/03/1982"), &expenditures, false);
    indexation.SetIndexationAllowance();
    EXPECT_NEAR(indexation.dblIndexationEndValue, 10470, 0.001);
    env.answers()
        .expect("Data has not been set for Indexation function", ui::vbOK)
        .title(QStringLiteral("Internal Error"))
        .icon(ui::vbCritical);
    indexation.SetIndexationAllowance();
    EXPECT_EQ(indexation.dblIndexationEndValue, 0);
}

TEST_F(clsIndexationTest, WorkingsListTheCostAndEachItemUsed)
{
    fill({{"15/06/1990", 2500.5}, {"02/04/1998", 900}});
    clsIndexation indexation;
    indexation.SetDetails(database(), &enhancement, date("15/06/1999"), 10000, date("31/03/1982"), &expenditures, false);
    const IndexationWorkingsCollection lines = indexation.IndexationWorkings();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0]->blnEnhancement);
    EXPECT_EQ(lines[0]->dtAcquisitionDate, 30041);
    EXPECT_EQ(lines[0]->lngStartingValue, 10000);
    EXPECT_FLOAT_EQ(lines[0]->sngRPI, 1.047f);
    EXPECT_EQ(lines[0]->EndValue(), 10470);
    EXPECT_TRUE(lines[1]->blnEnhancement);
    // 2500.5 as a whole number goes to the even 2500; June 1990 (126.7) to 162.6 is 0.283, which
    // single precision holds as 0.28299999: 707.4999 ends at 707.
    EXPECT_EQ(lines[1]->lngStartingValue, 2500);
    EXPECT_FLOAT_EQ(lines[1]->sngRPI, 0.283f);
    EXPECT_EQ(lines[1]->EndValue(), 707);
    EXPECT_NEAR(indexation.dblIndexationEndValue, 10470 + 0.283 * 2500.5, 0.01);
}

TEST(clsIndexationItemTest, ALineWithAFallingIndexEndsAtNothing)
{
    clsIndexationItem line;
    line.lngStartingValue = 1000;
    line.sngRPI = -0.012f;
    EXPECT_EQ(line.EndValue(), 0);
    line.lngStartingValue = 25;
    line.sngRPI = 0.5f; // 12.5 goes to the even 12
    EXPECT_EQ(line.EndValue(), 12);
}

} // namespace
