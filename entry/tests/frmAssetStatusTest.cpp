// The asset status dialog as a user works it from the acquisition window: the proposed period,
// Split, Merge, the types, the editor's limits, OK and Cancel, and the window after each close.
#include "entry/tests/DialogsFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "entry/frmAssetStatus.h"
#include "platform/basic/Format.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/OleColor.h"
#include "startup/modSetupGlobal.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The class; frmAssetStatus() is the accessor of the program's one dialog.
using AssetStatusDialog = class frmAssetStatus;

// The %1 is filled through QString::arg() with the limit as dd/mm/yyyy, so an expected message
// also fixes the exact day on which the allowed range ends.
const char *const kTooHigh = "Date entered too high. Please enter a valid date.\r\n(Maximum valid date:%1).";
const char *const kTooLow = "Date entered too low. Please enter a valid date.\r\n(Minimum valid date:%1).";

// The helpers turn the grid, the type labels and the stored periods into string lists, so that one
// comparison covers the number of periods, their order and their contents.
class frmAssetStatusTest : public DialogsTest {
protected:
    // Checks inside act see the open dialog; what the window keeps has to be checked after this
    // call.
    void withStatus(frmAcq &w, const std::function<void(AssetStatusDialog &)> &act)
    {
        withDialog<AssetStatusDialog>(w.cmdAssetStatus, act);
    }

    // The grid as "start-end" per period row.
    static QStringList rows(AssetStatusDialog &d)
    {
        QStringList out;
        // Row 0 holds the headings, so the periods start at row 1. A date still to be entered
        // leaves its side of the dash empty: "01/01/2000-" is a period without an end.
        for (int r = 1; r < d.flxStatus.Rows(); ++r)
            out << d.flxStatus.TextMatrix(r, 0) + QLatin1Char('-') + d.flxStatus.TextMatrix(r, 1);
        return out;
    }

    // The labels count from 0 and the grid rows from 1, so label i belongs to row i + 1. The loop
    // stops at the number of periods, which leaves out the hidden labels behind them.
    static QStringList types(AssetStatusDialog &d)
    {
        QStringList out;
        for (int i = 0; i < d.flxStatus.Rows() - 1; ++i)
            out << d.lblBNB[i].Caption();
        return out;
    }

    // The window's periods as "B|N start-end".
    static QStringList stored(frmAcq &w)
    {
        // Reads the window's own collection and not the dialog, so it shows what OK has stored.
        // The chain number is part of the text, so a gap or a wrong order in the numbering fails
        // the comparison too: the second period reads "2B 01/07/2005-31/12/2009".
        QStringList out;
        for (const auto &period : w.AssetStatuses()->assets())
            out << QStringLiteral("%1%2 %3-%4")
                       .arg(period->ChainNumber())
                       .arg(period->Business() ? QLatin1Char('B') : QLatin1Char('N'))
                       .arg(vb::Format(period->DateMin(), QStringLiteral("dd/mm/yyyy")),
                            vb::Format(period->DateMax(), QStringLiteral("dd/mm/yyyy")));
        return out;
    }

    // Opens the editor on a cell, types the date and leaves the editor for the grid.
    void enterDate(AssetStatusDialog &d, int row, int col, const QString &text)
    {
        // Column 0 is the start date and column 1 the end date; rows count from 1.
        clickCell(d.flxStatus, row, col);
        // ASSERT_TRUE in a void helper returns from the helper alone: the calling test is marked
        // as failed but runs on.
        ASSERT_TRUE(d.dtxDataEntry.Visible()) << "no editor on " << row << "," << col;
        typeDate(d.dtxDataEntry, text);
        // The date is checked and written to the grid when the editor loses the focus, so a caller
        // that reads the cells needs this step first.
        d.flxStatus.SetFocus();
        settle();
    }
};

// No period is stored beforehand, so the dialog has to make up its own: one period from the
// acquisition to the disposal date, of the non-business type.
TEST_F(frmAssetStatusTest, WithoutStoredPeriodsOneNonBusinessPeriodIsProposedAndOKStoresIt)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    // The cost and the proceeds are entered so that the asset status is the last mandatory item
    // open; otherwise the hint could not disappear after OK.
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("50000"));
    ASSERT_TRUE(w.cmdAssetStatus.Enabled());
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("(Unknown)"));
    EXPECT_TRUE(w.lblManatoryNotFinished.Visible());
    withStatus(w, [&](AssetStatusDialog &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Asset status"));
        EXPECT_EQ(rows(d), QStringList{QStringLiteral("01/01/2000-31/12/2009")});
        EXPECT_EQ(types(d), QStringList{QStringLiteral("Non Business")});
        // The first row has no period above it to be merged with, while it can be split.
        EXPECT_FALSE(d.cmdMerge[0].Visible());
        EXPECT_TRUE(d.cmdAdd[0].Visible());
        EXPECT_FALSE(d.lblBNB[1].Visible());
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), QStringList{QStringLiteral("1N 01/01/2000-31/12/2009")});
    // The proposal was accepted untouched, so the flag stays down although a period has been
    // stored.
    EXPECT_FALSE(w.objAcq->blnAssetsChanged);
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("Non Business"));
    // The caption is also kept in a global, which has to agree with the label.
    EXPECT_EQ(modSetupGlobal::strAssetGeneral, QStringLiteral("Non Business"));
    // The mandatory data are complete now: the window may be saved.
    EXPECT_FALSE(w.lblManatoryNotFinished.Visible());
    EXPECT_TRUE(w.AllowSave());
}

// The first start date is the acquisition date and the last end date the disposal date; both are
// set in the acquisition window. With a single period that locks both of its cells.
TEST_F(frmAssetStatusTest, TheHoldingPeriodDatesAndTheHeaderOpenNoEditorButCountAsAChange)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        for (const auto &[row, col] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 0}}) {
            clickCell(d.flxStatus, row, col);
            EXPECT_FALSE(d.dtxDataEntry.Visible()) << row << "," << col;
        }
        EXPECT_EQ(d.flxStatus.TextMatrix(0, 0), QStringLiteral("Start Date"));
        EXPECT_EQ(d.flxStatus.TextMatrix(0, 1), QStringLiteral("End Date"));
        click(d.cmdCancel);
    });
    // The clicks alone raise the flag: opening and cancelling without them leaves it down, as
    // CancelLeavesThePeriodsAsTheyWereYetReportsWhatWasDone checks.
    EXPECT_TRUE(w.objAcq->blnAssetsChanged);
    EXPECT_TRUE(w.AssetStatuses()->assets().isEmpty());
}

// A split keeps the two outer dates, leaves the two inner ones blank and gives the new row the
// other type.
TEST_F(frmAssetStatusTest, SplittingTheOnlyPeriodWaitsForTheNewDatesAndOKStoresBothPeriods)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        click(d.cmdAdd[0]);
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-"), QStringLiteral("-31/12/2009")}));
        EXPECT_EQ(types(d), (QStringList{QStringLiteral("Non Business"), QStringLiteral("Business")}));
        EXPECT_TRUE(d.cmdMerge[1].Visible());
        // As long as a date is missing, neither OK nor a further split is possible, so an
        // incomplete period can't be stored.
        EXPECT_FALSE(d.cmdOK.Enabled());
        EXPECT_FALSE(d.cmdAdd[0].Enabled());
        EXPECT_FALSE(d.cmdAdd[1].Enabled());

        // One entry completes both rows: the end 30/06/2005 makes the next period start a day
        // later, on 01/07/2005, so no gap or overlap can arise.
        enterDate(d, 1, 1, QStringLiteral("30/06/2005"));
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-30/06/2005"), QStringLiteral("01/07/2005-31/12/2009")}));
        EXPECT_TRUE(d.cmdOK.Enabled());
        EXPECT_TRUE(d.cmdAdd[0].Enabled());
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("1N 01/01/2000-30/06/2005"), QStringLiteral("2B 01/07/2005-31/12/2009")}));
    EXPECT_TRUE(w.objAcq->blnAssetsChanged);
    // One period of each type makes the asset as a whole "Mixed".
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("Mixed"));
}

// The end of the first period may run from 02/01/2000 to 29/12/2009. An end on 30/12/2009 would
// start the second period on 31/12/2009, its own last day, and an end on 01/01/2000 would do the
// same to the first.
TEST_F(frmAssetStatusTest, TheEditorKeepsEveryPeriodAtLeastOneDayLong)
{
    storePeriod(1, 1, false, "01/01/2000", "30/06/2005");
    storePeriod(1, 2, true, "01/07/2005", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    // The limit goes into the %1 of the message, and rows is the grid afterwards with its periods
    // joined by a space. A refused date leaves both periods as they were. The impossible
    // 31/02/2004 brings no message: it empties the end date and leaves the next start alone.
    const struct {
        const char *typed;
        const char *message; // nullptr: accepted
        const char *limit;
        int answer;
        const char *rows;
    } cases[] = {
        {"30/12/2009", kTooHigh, "29/12/2009", ui::vbOK, "01/01/2000-30/06/2005 01/07/2005-31/12/2009"},
        // The memory of the last refusal outlives the dialog: another date is asked about again.
        {"31/12/2009", kTooHigh, "29/12/2009", ui::vbCancel, "01/01/2000-30/06/2005 01/07/2005-31/12/2009"},
        {"01/01/2000", kTooLow, "02/01/2000", ui::vbOK, "01/01/2000-30/06/2005 01/07/2005-31/12/2009"},
        {"29/12/2009", nullptr, nullptr, 0, "01/01/2000-29/12/2009 30/12/2009-31/12/2009"},
        {"02/01/2000", nullptr, nullptr, 0, "01/01/2000-02/01/2000 03/01/2000-31/12/2009"},
        {"31/02/2004", nullptr, nullptr, 0, "01/01/2000- 01/07/2005-31/12/2009"},
    };
    // All cases share one window, but each opens the dialog anew and cancels it, so each starts
    // from the two stored periods and not from the result of the case before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        withStatus(w, [&](AssetStatusDialog &d) {
            const QString message = c.message ? QString::fromLatin1(c.message).arg(QLatin1String(c.limit)) : QString();
            if (c.message)
                env.answers()
                    .expect(message, c.answer)
                    .title(QStringLiteral("Invalid Date"))
                    .buttons(ui::vbOKCancel)
                    .icon(ui::vbExclamation);
            enterDate(d, 1, 1, QLatin1String(c.typed));
            EXPECT_EQ(rows(d).join(QLatin1Char(' ')), QLatin1String(c.rows));
            // A refused entry takes the focus back; Cancel leaves the editor where it was.
            EXPECT_EQ(d.dtxDataEntry.Visible(), c.message != nullptr);
            d.cmdCancel.setValue(true);
        });
        // Checked within the loop, so that a message that did not come is reported under the date
        // that should have caused it.
        env.answers().verify();
    }
    EXPECT_EQ(w.AssetStatuses()->assets().size(), 2);
}

// The first attempt to leave asks and holds the focus in the editor. The second, with the same
// date still in it, lets the user go and gives up the entry, so the cell keeps 30/06/2005.
TEST_F(frmAssetStatusTest, ARefusedDateLeavesQuietlyTheSecondTime)
{
    storePeriod(1, 1, false, "01/01/2000", "30/06/2005");
    storePeriod(1, 2, true, "01/07/2005", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        // One answer is lined up for two attempts to leave, as the second is to ask nothing.
        env.answers().expect(QString::fromLatin1(kTooHigh).arg(QLatin1String("29/12/2009")), ui::vbOK);
        enterDate(d, 1, 1, QStringLiteral("31/12/2009"));
        EXPECT_EQ(d.ActiveControl(), &d.dtxDataEntry);
        d.flxStatus.SetFocus();
        settle();
        EXPECT_NE(d.ActiveControl(), &d.dtxDataEntry);
        EXPECT_EQ(d.flxStatus.TextMatrix(1, 1), QStringLiteral("30/06/2005"));
        click(d.cmdCancel);
    });
}

// Enter does two different things here, depending on whether OK is enabled at the moment it is
// pressed.
TEST_F(frmAssetStatusTest, EnterCommitsTheEditorAndWithOKAvailableStoresTheEntryToo)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        click(d.cmdAdd[0]);
        // This edits the start of the second period, so the neighbour is adjusted backwards:
        // 01/03/2004 ends the first period on 29/02/2004, as 2004 is a leap year.
        clickCell(d.flxStatus, 2, 0);
        typeDate(d.dtxDataEntry, QStringLiteral("01/03/2004"));
        // The split still lacks its dates, so OK is disabled and Enter does no more than commit
        // the editor.
        pressEnter(d.dtxDataEntry);
        EXPECT_FALSE(d.dtxDataEntry.Visible());
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-29/02/2004"), QStringLiteral("01/03/2004-31/12/2009")}));

        // OK is the default button now: Enter closes the dialog with the date typed.
        EXPECT_TRUE(d.cmdOK.Enabled());
        clickCell(d.flxStatus, 1, 1);
        EXPECT_TRUE(d.cmdOK.Enabled());
        EXPECT_TRUE(d.dtxDataEntry.Visible());
        typeDate(d.dtxDataEntry, QStringLiteral("31/12/2004"));
        pressEnter(d.dtxDataEntry);
        EXPECT_FALSE(d.Visible());
    });
    // The end typed last, 31/12/2004, is among the stored dates, so the editor is committed before
    // OK stores the periods.
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("1N 01/01/2000-31/12/2004"), QStringLiteral("2B 01/01/2005-31/12/2009")}));
}

// The types alternate from row to row, so changing one period means changing them all: N, B, N
// becomes B, N, B.
TEST_F(frmAssetStatusTest, AClickOnATypeSwitchesEveryPeriod)
{
    storePeriod(1, 1, false, "01/01/2000", "31/12/2002");
    storePeriod(1, 2, true, "01/01/2003", "31/12/2005");
    storePeriod(1, 3, false, "01/01/2006", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        EXPECT_EQ(types(d), (QStringList{QStringLiteral("Non Business"), QStringLiteral("Business"), QStringLiteral("Non Business")}));
        click(d.lblBNB[1]);
        EXPECT_EQ(types(d), (QStringList{QStringLiteral("Business"), QStringLiteral("Non Business"), QStringLiteral("Business")}));
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("1B 01/01/2000-31/12/2002"), QStringLiteral("2N 01/01/2003-31/12/2005"),
                                      QStringLiteral("3B 01/01/2006-31/12/2009")}));
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("Mixed"));
}

// The two business periods at the end are neighbours of one type, which a split would not produce,
// but stored periods may have it.
TEST_F(frmAssetStatusTest, MergingAPeriodJoinsItToThePeriodAboveAndTheTypesFollowThePositions)
{
    storePeriod(1, 1, false, "01/01/2000", "31/12/2002");
    storePeriod(1, 2, true, "01/01/2003", "31/12/2005");
    storePeriod(1, 3, true, "01/01/2006", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        // Button 1 stands in the second row. The period above takes over its end date, so 2000 to
        // 2002 and 2003 to 2005 become 2000 to 2005, and the third period moves up to row 2.
        click(d.cmdMerge[1]);
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-31/12/2005"), QStringLiteral("01/01/2006-31/12/2009")}));
        EXPECT_EQ(types(d), (QStringList{QStringLiteral("Non Business"), QStringLiteral("Business")}));
        EXPECT_FALSE(d.lblBNB[2].Visible());
        // The disposal date stays locked in the new last row.
        clickCell(d.flxStatus, 2, 1);
        EXPECT_FALSE(d.dtxDataEntry.Visible());
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("1N 01/01/2000-31/12/2005"), QStringLiteral("2B 01/01/2006-31/12/2009")}));
}

TEST_F(frmAssetStatusTest, SplittingTheLastPeriodMovesTheDisposalDateDown)
{
    storePeriod(1, 1, false, "01/01/2000", "30/06/2005");
    storePeriod(1, 2, true, "01/07/2005", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) {
        // The last end date is the disposal date and has to stay in the last row, so it moves from
        // row 2 to row 3 and remains locked there.
        click(d.cmdAdd[1]);
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-30/06/2005"), QStringLiteral("01/07/2005-"),
                                        QStringLiteral("-31/12/2009")}));
        clickCell(d.flxStatus, 3, 1);
        EXPECT_FALSE(d.dtxDataEntry.Visible());
        enterDate(d, 2, 1, QStringLiteral("31/12/2007"));
        EXPECT_EQ(d.flxStatus.TextMatrix(3, 0), QStringLiteral("01/01/2008"));
        // A split in the middle leaves only the last end date grey.
        click(d.cmdAdd[0]);
        EXPECT_EQ(rows(d), (QStringList{QStringLiteral("01/01/2000-"), QStringLiteral("-30/06/2005"),
                                        QStringLiteral("01/07/2005-31/12/2007"), QStringLiteral("01/01/2008-31/12/2009")}));
        // The end of row 2 is entered while its start is still blank. It may pass the old
        // 30/06/2005, since the start of row 3 moves along with it, from 01/07/2005 to 01/04/2006.
        enterDate(d, 2, 1, QStringLiteral("31/03/2006"));
        EXPECT_EQ(d.flxStatus.TextMatrix(3, 0), QStringLiteral("01/04/2006"));
        // This fills the last gap: row 2 now starts on 01/01/2002, and OK becomes available for
        // the click that follows.
        enterDate(d, 1, 1, QStringLiteral("31/12/2001"));
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("1N 01/01/2000-31/12/2001"), QStringLiteral("2B 01/01/2002-31/03/2006"),
                                      QStringLiteral("3N 01/04/2006-31/12/2007"), QStringLiteral("4B 01/01/2008-31/12/2009")}));
}

// Eleven periods are the most the dialog takes. Split is hidden in every row then, not just
// disabled, and comes back as soon as a merge makes room.
TEST_F(frmAssetStatusTest, TheEleventhPeriodHidesSplitAndAMergeShowsItAgain)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2020");
    withStatus(w, [&](AssetStatusDialog &d) {
        for (int period = 1; period <= 10; ++period) {
            // Each round splits the last row and ends it with its year, from 31/12/2000 in the
            // first round to 31/12/2009 in the tenth. The eleventh period is left with 01/01/2010
            // to 31/12/2020.
            click(d.cmdAdd[period - 1]);
            enterDate(d, period, 1, QStringLiteral("31/12/%1").arg(1999 + period));
        }
        // Twelve rows are the heading and eleven periods.
        EXPECT_EQ(d.flxStatus.Rows(), 12);
        for (int i = 0; i < 11; ++i)
            EXPECT_FALSE(d.cmdAdd[i].Visible()) << i;
        EXPECT_TRUE(d.cmdOK.Enabled());
        // Joins the eleventh period to the tenth, which then runs from 01/01/2009 to 31/12/2020.
        click(d.cmdMerge[10]);
        EXPECT_EQ(d.flxStatus.Rows(), 11);
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(d.cmdAdd[i].Visible()) << i;
        click(d.cmdOK);
    });
    ASSERT_EQ(w.AssetStatuses()->assets().size(), 10);
    // The types alternate from a non-business first period, so the tenth, at an even position, is
    // a business one.
    EXPECT_EQ(stored(w).last(), QStringLiteral("10B 01/01/2009-31/12/2020"));
}

// The changed flag reports work done in the dialog, not a difference in the stored periods: it is
// raised after the second round although Cancel has dropped the split.
TEST_F(frmAssetStatusTest, CancelLeavesThePeriodsAsTheyWereYetReportsWhatWasDone)
{
    storePeriod(1, 1, false, "01/01/2000", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withStatus(w, [&](AssetStatusDialog &d) { click(d.cmdCancel); });
    EXPECT_FALSE(w.objAcq->blnAssetsChanged);

    withStatus(w, [&](AssetStatusDialog &d) {
        click(d.cmdAdd[0]);
        enterDate(d, 1, 1, QStringLiteral("31/12/2004"));
        click(d.cmdCancel);
    });
    EXPECT_EQ(stored(w), QStringList{QStringLiteral("1N 01/01/2000-31/12/2009")});
    EXPECT_TRUE(w.objAcq->blnAssetsChanged);
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("Non Business"));
}

TEST_F(frmAssetStatusTest, TheLinkOpensTheDialogOnlyWhileTheButtonIsEnabled)
{
    frmAcq &w = open(1);
    // Only one of the two dates is there, so no holding period exists yet and the button is
    // disabled.
    enter(w.dtxAcquisition, QStringLiteral("01/01/2000"));
    hover(w.frDataEntry);
    EXPECT_FALSE(w.cmdAssetStatus.Enabled());
    // A plain click without withDialog, because no dialog may open here; the link stays grey.
    click(w.lblAssStatCmd);
    EXPECT_EQ(w.lblAssStatCmd.ForeColor(), static_cast<std::int32_t>(ui::vbGrayText));

    enter(w.dtxDisposal, QStringLiteral("31/12/2009"));
    hover(w.frDataEntry);
    // The link itself is the control clicked this time, and OK stores the one proposed period.
    withDialog<AssetStatusDialog>(w.lblAssStatCmd, [&](AssetStatusDialog &d) { click(d.cmdOK); });
    EXPECT_EQ(w.AssetStatuses()->assets().size(), 1);
}

} // namespace
