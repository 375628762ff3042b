/*
 * Checks how enhancement expenditure is summed, listed and loaded. The enhancement object takes
 * the items, works out two sums and leaves them in the acquisition; its text for display then
 * picks one of them by the acquisition date. Items come either from memory or from tblEnhancement,
 * which the expenditure collection reads over its own connection. That connection relies on the
 * global active-details object, which the fixture fills first and clears at the end.
 */
#include "engine/clsEnhancement.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "engine/tests/TaperFixture.h"
#include "delivery/DeliveredDatabase.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmartest;

namespace {

class clsEnhancementTest : public DeliveredDatabaseTest {
protected:
    // The enhancement object and the acquisition are each given the other, under the same id 7.
    // Without the first link the sums would have no acquisition to go to.
    clsEnhancementTest()
    {
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->strDatabasePath = path();
        modSetupGlobal::objActiveDetails->strDatabasePassword = password();
        enhancement->SetDetails(database(), 7, acquisition);
        acquisition->initialise(nullptr, enhancement, database(), 7);
        acquisition->expenditures(items);
    }
    ~clsEnhancementTest() override { modSetupGlobal::objActiveDetails.reset(); }

    // Appends to the collection in memory only; store() below writes to the table only, so a test
    // sees its rows after a load.
    void add(const char *when, double value)
    {
        auto e = std::make_shared<clsExpenditure>();
        e->expenditureDate(date(when));
        e->expenditureValue(value);
        items->expenditures().append(e);
    }

    void store(qint32 id, const QString &when, const QString &value)
    {
        // Date and Value are reserved words in Access SQL, hence the brackets. The texts go in
        // unquoted, so a caller can pass Null.
        database().Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (%1, %2, %3)")
                               .arg(id)
                               .arg(when, value));
    }

    std::shared_ptr<clsAcquisition> acquisition = std::make_shared<clsAcquisition>();
    std::shared_ptr<clsEnhancement> enhancement = std::make_shared<clsEnhancement>();
    std::shared_ptr<clsExpenditures> items = std::make_shared<clsExpenditures>();
};

TEST_F(clsEnhancementTest, SumsEveryItemAndTheItemsFrom31March1982)
{
    add("15/06/1980", 1000);
    add("31/03/1982", 2000);
    enhancement->PerformSumCalculation(*items);
    EXPECT_EQ(acquisition->EnhancementSum(), 3000);
    // Despite its name this sum holds the items from 31/03/1982 on, that day included: 2,000
    // without the 1,000 of 1980.
    EXPECT_EQ(acquisition->Pre82EnhancementSum(), 2000);
    EXPECT_EQ(items->totalExpenditure(), 3000);

    // Without an acquisition date the text is £0, although both sums exist. An acquisition in 1980
    // shows only the later items, one of 01/04/1982 shows the full sum.
    EXPECT_EQ(enhancement->Sum(), QStringLiteral("£0"));
    acquisition->acquisitionDate(vb::Variant(date("01/01/1980")));
    EXPECT_EQ(enhancement->Sum(), QStringLiteral("£2,000"));
    acquisition->acquisitionDate(vb::Variant(date("01/04/1982")));
    EXPECT_EQ(enhancement->Sum(), QStringLiteral("£3,000"));
}

TEST_F(clsEnhancementTest, ListsTheItemsAsTwoRowsOneColumnEach)
{
    // An empty list still gives one column, with both cells empty, so a reader can index column 0.
    EnhancementDetailsArray none = enhancement->EnhancementDetails(items.get(), false);
    ASSERT_EQ(none[0].size(), 1);
    EXPECT_TRUE(none[0][0].isEmpty());
    EXPECT_TRUE(none[1][0].isEmpty());

    add("15/06/1980", 1000);
    add("31/03/1982", 2000);
    add("01/01/1990", 3000);
    // The flag does not shorten the list: the item of 1980 is there either way. The first index
    // picks dates or values, the second the item.
    for (bool post1982Only : {false, true}) {
        const EnhancementDetailsArray three = enhancement->EnhancementDetails(items.get(), post1982Only);
        ASSERT_EQ(three[0].size(), 3);
        EXPECT_EQ(three[0][0].get<vb::Date>(), date("15/06/1980"));
        EXPECT_EQ(three[1][2].get<double>(), 3000);
    }
}

TEST_F(clsEnhancementTest, LoadsTheItemsOfTheAcquisitionInStoredOrder)
{
    // The 1990 item is stored before the 1985 one, so sorting by date would fail the test.
    // Acquisition 8 must not appear.
    store(7, QStringLiteral("#1990-01-01#"), QStringLiteral("1500.5"));
    store(8, QStringLiteral("#1991-01-01#"), QStringLiteral("99"));
    store(7, QStringLiteral("#1985-05-01#"), QStringLiteral("250"));
    clsExpenditures loaded;
    loaded.intialise(7);
    ASSERT_EQ(loaded.expenditures().size(), 2);
    EXPECT_EQ(loaded.expenditures()[0]->expenditureDate(), date("01/01/1990"));
    EXPECT_EQ(loaded.expenditures()[0]->expenditureValue(), 1500.5);
    EXPECT_EQ(loaded.expenditures()[1]->expenditureValue(), 250);

    clsExpenditures empty;
    empty.intialise(9);
    EXPECT_TRUE(empty.expenditures().isEmpty());
}

TEST_F(clsEnhancementTest, AFailedLoadAddsNothingAndClosesItsConnection)
{
    store(7, QStringLiteral("#1990-01-01#"), QStringLiteral("1500"));
    // The first row can be read and this one has no date, so the item already read must not remain
    // in the collection.
    store(7, QStringLiteral("Null"), QStringLiteral("250"));
    clsExpenditures loaded;
    EXPECT_THROW(loaded.intialise(7), vb::RuntimeError);
    EXPECT_TRUE(loaded.expenditures().isEmpty());

    // Only a file without other connections opens exclusively.
    database().Close();
    db::Database alone = db::DBEngine::OpenDatabase(path(), true, false, DeliveredDatabase::connectString(password()));
    EXPECT_TRUE(alone.IsOpen());
    alone.Close();
}

} // namespace
