// The acquisition window's dated child rows fitted to its dates as the user changes them: the asset
// status periods in memory when a date box is left, and the stored enhancement items before the
// acquisition date after a question.
#include "entry/tests/DatedWindowFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/ui/MsgBoxConstants.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// ---- Asset status periods ----

struct FittingCase {
    const char *name;
    bool disposalBox;
    const char *newDate;
    QStringList periods;
};

void PrintTo(const FittingCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmAcqPeriodFittingTest : public DatedWindowTest, public ::testing::WithParamInterface<FittingCase> {};

TEST_P(frmAcqPeriodFittingTest, LeavingAChangedDateFitsThePeriodsToIt)
{
    const FittingCase &c = GetParam();
    storePeriod(1, 1, true, "01/01/2000", "31/12/2005");
    storePeriod(1, 2, false, "01/01/2006", "31/12/2010");
    frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2010");
    const QStringList stored{"B 01/01/2000-31/12/2005", "N 01/01/2006-31/12/2010"};
    ASSERT_EQ(periods(w), stored);

    prjDateTB::DateText &box = c.disposalBox ? w.dtxDisposal : w.dtxAcquisition;
    box.SetFocus();
    QLineEdit *edit = box.widget()->findChild<QLineEdit *>();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QLatin1String(c.newDate));
    // Nothing moves while the date is typed, only as the box is left.
    EXPECT_EQ(periods(w), stored);
    leave(w);
    EXPECT_EQ(periods(w), c.periods);
    // The fitting is no change of the user's periods; the save writes them with the dates.
    EXPECT_FALSE(w.objAcq->blnAssetsChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, frmAcqPeriodFittingTest,
    ::testing::Values(
        FittingCase{"DisposalIntoTheFirstPeriod", true, "30/06/2004", {"B 01/01/2000-30/06/2004"}},
        FittingCase{"DisposalLater", true, "31/12/2012", {"B 01/01/2000-31/12/2005", "N 01/01/2006-31/12/2012"}},
        // The last period cut to one day on the disposal date is dropped.
        FittingCase{"DisposalOnTheStartOfTheLastPeriod", true, "01/01/2006", {"B 01/01/2000-31/12/2005"}},
        FittingCase{"AcquisitionIntoTheLastPeriod", false, "01/07/2007", {"N 01/07/2007-31/12/2010"}},
        FittingCase{"AcquisitionEarlier", false, "01/01/1995", {"B 01/01/1995-31/12/2005", "N 01/01/2006-31/12/2010"}},
        // The first period cut to one day on the acquisition date is dropped.
        FittingCase{"AcquisitionOnTheEndOfTheFirstPeriod", false, "31/12/2005", {"N 01/01/2006-31/12/2010"}},
        FittingCase{"DisposalCleared", true, "", {}},
        FittingCase{"AcquisitionCleared", false, "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

class frmAcqFittingTest : public DatedWindowTest {
protected:
    static bool hasFocus(prjDateTB::DateText &box)
    {
        return QApplication::focusWidget() == box.widget()->findChild<QLineEdit *>();
    }
};

TEST_F(frmAcqFittingTest, OpeningAndActivatingAStoredAcquisitionKeepsItsPeriods)
{
    // The focus passes through the empty disposal box while the window is bound.
    storePeriod(1, 1, true, "01/01/2000", "31/12/2005");
    frmAcq &w = open(1);
    w.DoActivation();
    EXPECT_EQ(periods(w), QStringList{"B 01/01/2000-31/12/2005"});
    enter(w.dtxAcquisition, QStringLiteral("01/01/2000"));
    enter(w.dtxDisposal, QStringLiteral("31/12/2005"));
    w.DoActivation();
    EXPECT_EQ(periods(w), QStringList{"B 01/01/2000-31/12/2005"});
}

// ---- Stored enhancement items ----

const char *const kTwoItemsGo =
    "By altering the acquisition date 2 enhancement dates (01/06/1995, 01/03/1996) will be deleted.\r\nProceed?";

TEST_F(frmAcqFittingTest, LeavingTheDisposalDateAsksNothingWhileNoItemLiesBeforeTheAcquisition)
{
    storeItem(1, "01/06/1995", 1000);
    frmAcq &w = dated(1, kIndividual, "01/01/1995", "31/12/2005");
    retype(w.dtxDisposal, QStringLiteral("31/12/2006"));
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 1), 1);
    EXPECT_TRUE(env.answers().messages().isEmpty());
}

TEST_F(frmAcqFittingTest, NoToTheQuestionKeepsTheItemsAndSendsTheUserToTheAcquisitionDate)
{
    storeItem(1, "01/03/1996", 500);
    storeItem(1, "01/06/1995", 1000);
    storeItem(2, "01/06/1995", 700);
    frmAcq &w = open(1);
    w.cmbStatus.setListIndex(kIndividual);
    enter(w.dtxAcquisition, QStringLiteral("01/01/1997"));
    env.answers().expect(kTwoItemsGo, ui::vbNo).title(QStringLiteral("Asset status date change")).buttons(ui::vbYesNo).icon(0);
    enter(w.dtxDisposal, QStringLiteral("31/12/2005"));
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 1), 2);
    EXPECT_TRUE(hasFocus(w.dtxAcquisition));
    EXPECT_EQ(w.objAcq->expenditures()->expenditures().size(), 2);
}

TEST_F(frmAcqFittingTest, YesDeletesTheStoredItemsBeforeTheAcquisitionAndTheWindowsToo)
{
    storeItem(1, "01/03/1996", 500);
    storeItem(1, "01/06/1995", 1000);
    storeItem(1, "01/06/1999", 2000);
    storeItem(2, "01/06/1995", 700);
    frmAcq &w = dated(1, kIndividual, "01/01/1995", "31/12/2005");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("50000"));
    ASSERT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£3,500"));

    // Moving the acquisition date past the items asks as the box is left.
    env.answers().expect(kTwoItemsGo, ui::vbYes);
    retype(w.dtxAcquisition, QStringLiteral("01/01/1997"));
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 1), 1);
    EXPECT_EQ(childRows(QStringLiteral("tblEnhancement"), 2), 1);
    ASSERT_EQ(w.objAcq->expenditures()->expenditures().size(), 1);
    EXPECT_EQ(w.objAcq->expenditures()->expenditures().first()->expenditureDate(), date("01/06/1999"));
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£2,000"));
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£12,000"));

    // Nothing is left to ask about.
    retype(w.dtxDisposal, QStringLiteral("31/12/2006"));
    EXPECT_EQ(env.answers().messages().size(), 1);
}

} // namespace
