// The indexation workings, opened from the acquisition window's button and link: one line per indexed
// amount with the published factors, the note on the April 1998 limit, and the allowance capped at the
// gain, each equal to the window's own figures.
#include "reports/tests/WorkingsFixture.h"

#include "reports/frmIndexationCalc.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using IndexationWorkings = class frmIndexationCalc;

const QString kNote = QStringLiteral("Note: Disposal date is after the final indexation calculation date of; 01/04/1998."
                                     "\r\nTherefore the end date for purposes of this calculation is 01/04/1998.");

class frmIndexationCalcTest : public WorkingsTest {
protected:
    static QStringList line(ui::Grid &grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid.Cols(); ++c)
            texts << grid.TextMatrix(row, c);
        return texts;
    }

    // Shows the workings for the window's items without its button, as when the allowance is nothing.
    static void showDirectly(const std::function<void(IndexationWorkings &)> &check)
    {
        ui::ModalHook::set([&](ui::Form &form) {
            auto &d = static_cast<IndexationWorkings &>(form);
            check(d);
            d.cmdOK.setValue(true);
        });
        frmIndexationCalc().showIndexationCalc(nullptr);
        ui::ModalHook::clear();
    }
};

TEST_F(frmIndexationCalcTest, TheCostIsIndexedToAprilNinetyEight)
{
    // The published example: 80,000 at 0.596; the extension of July 1998 earns nothing and the
    // calculation gives it no line.
    storeItem(1, "15/07/1998", 20000);
    frmAcq &w = typeIn({"15/06/1987", "15/09/1999", "80000", "180000", "", "", "2000"});
    ASSERT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£47,680"));
    withDialog<IndexationWorkings>(w.cmdCalcIndex, [&](IndexationWorkings &d) {
        ui::Grid &grid = d.flxIndexation;
        EXPECT_EQ(d.Caption(), QStringLiteral("Indexation Calculation"));
        EXPECT_EQ(line(grid, 0), (QStringList{"Item", "Acquisition Value", "Acquisition Date", "Indexation Factor",
                                              "Indexation Value"}));
        ASSERT_EQ(grid.Rows(), 2);
        EXPECT_EQ(line(grid, 1), (QStringList{"Acquisition", "£80,000", "15/06/1987", "0.596", "£47,680"}));
        EXPECT_EQ(d.lblDisposalDate.Caption(), QStringLiteral("15/09/1999"));
        EXPECT_TRUE(d.lblDispNote.Visible());
        EXPECT_EQ(d.lblDispNote.Caption(), kNote);
        EXPECT_EQ(d.lblIndexPoss.Caption(), QStringLiteral("£47,680"));
        EXPECT_EQ(d.lblIndexAllow.Caption(), w.lblGainB4IndexAllow[1].Caption());
        EXPECT_EQ(d.lblTotal.Caption(), w.lblIndexationAllowance[1].Caption());
        click(d.cmdOK);
    });
    // The caption of the row is a link to the same workings; the figure beside it is not.
    withDialog<IndexationWorkings>(w.lblIndexationAllowance[0], [](IndexationWorkings &d) { click(d.cmdOK); });
    click(w.lblIndexationAllowance[1]);
}

TEST_F(frmIndexationCalcTest, EachItemIsIndexedFromItsOwnDate)
{
    storeItem(1, "01/05/1987", 17000);
    frmAcq &w = typeIn({"01/05/1985", "01/10/1989", "50000", "120000", "", "", "3400"});
    withDialog<IndexationWorkings>(w.cmdCalcIndex, [&](IndexationWorkings &d) {
        EXPECT_EQ(line(d.flxIndexation, 1), (QStringList{"Acquisition", "£50,000", "01/05/1985", "0.234", "£11,700"}));
        EXPECT_EQ(line(d.flxIndexation, 2), (QStringList{"Enhancement", "£17,000", "01/05/1987", "0.153", "£2,601"}));
        EXPECT_EQ(d.lblIndexPoss.Caption(), QStringLiteral("£14,301"));
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£14,301"));
        EXPECT_FALSE(d.lblDispNote.Visible());
        click(d.cmdOK);
    });
}

struct NoteCase {
    const char *disposed;
    bool noted;
};

class IndexationNoteTest : public frmIndexationCalcTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(IndexationNoteTest, TheNoteStartsTheDayAfterTheFirstOfAprilNinetyEight)
{
    frmAcq &w = typeIn({"01/05/1985", GetParam().disposed, "50000", "120000"});
    withDialog<IndexationWorkings>(w.cmdCalcIndex, [&](IndexationWorkings &d) {
        EXPECT_EQ(d.lblDispNote.Visible(), GetParam().noted);
        EXPECT_EQ(d.lblDisposalDate.Caption(), QLatin1String(GetParam().disposed));
        click(d.cmdOK);
    });
}

INSTANTIATE_TEST_SUITE_P(AroundTheLastIndexedDay, IndexationNoteTest,
                         ::testing::Values(NoteCase{"01/04/1998", false}, NoteCase{"02/04/1998", true}));

TEST_F(frmIndexationCalcTest, ALossBeforeIndexationLeavesNoAllowance)
{
    typeIn({"01/05/1985", "01/10/1997", "50000", "40000"});
    showDirectly([](IndexationWorkings &d) {
        EXPECT_EQ(d.lblIndexAllow.Caption(), QStringLiteral("-£10,000"));
        // 50,000 at 0.675 from May 1985 to October 1997, shown in full.
        EXPECT_EQ(d.lblIndexPoss.Caption(), QStringLiteral("£33,750"));
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£0"));
    });
}

TEST_F(frmIndexationCalcTest, ARebasedAcquisitionIsIndexedOnItsMarchEightyTwoValue)
{
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", "10000", "100000", "30000"});
    tick(w.chkRebasing);
    ASSERT_EQ(w.chkRebasing.Value(), ui::vbChecked);
    withDialog<IndexationWorkings>(w.cmdCalcIndex, [&](IndexationWorkings &d) {
        EXPECT_EQ(line(d.flxIndexation, 1), (QStringList{"Acquisition", "£30,000", "31/03/1982", "1.047", "£31,410"}));
        EXPECT_EQ(d.lblTotal.Caption(), w.lblIndexationAllowance[1].Caption());
        click(d.cmdOK);
    });
}

} // namespace
