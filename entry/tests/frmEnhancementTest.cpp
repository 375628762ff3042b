// The enhancement expenditure dialog as a user works it from the acquisition window: adding and
// deleting items, the date rules, the amount box, OK and Cancel, and the window after each close.
#include "entry/tests/DialogsFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "entry/frmEnhancement.h"
#include "platform/basic/Format.h"
#include "platform/ui/MsgBoxConstants.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The class; frmEnhancement() is the accessor of the program's one dialog.
using EnhancementDialog = class frmEnhancement;

const char *const kPre1982 = "Enhancements made prior to the 1st April 1982 should be entered as part of the acquisition cost";
const char *const kNotAdded =
    "The enchancement you have entered data for has not been added.\r\nDo you wish to add it before leaving this section?";
const char *const kNoNumber = "The amount of enhancement expenditure must be a number of pounds, such as 1,250.";

// The tests read a result in two places: listed() gives the rows the open dialog shows, stored()
// the items the acquisition object holds once the dialog has closed. Cancel is where the two part.
class frmEnhancementTest : public DialogsTest {
protected:
    // Opens the dialog from the window's first expenditure button and runs act on it. Each act in
    // this file ends by closing the dialog, so what follows withItems() looks at the window after
    // the close.
    void withItems(frmAcq &w, const std::function<void(EnhancementDialog &)> &act)
    {
        withDialog<EnhancementDialog>(w.cmdEnhancementExp[0], act);
    }

    // Types a date and an amount, leaving each box as a user does, and presses Add.
    void add(EnhancementDialog &d, const char *when, const char *amount)
    {
        // Date first, amount second: the date rules run when focus leaves the date box, and Add
        // stays disabled until there is an entry to add.
        typeDate(d.dtxEnhance, QLatin1String(when));
        type(d.txtEnhance, QLatin1String(amount));
        click(d.cmdAdd);
        settle();
    }

    // Returns one "date amount" string per item as shown, such as "01/01/2003 £4,250.50". Row 0 of
    // the grid is the heading, so an empty list has Rows() of 1 and gives no strings.
    static QStringList listed(EnhancementDialog &d)
    {
        QStringList out;
        for (int r = 1; r < d.flxEnhance.Rows(); ++r)
            out << d.flxEnhance.TextMatrix(r, 0) + QLatin1Char(' ') + d.flxEnhance.TextMatrix(r, 1);
        return out;
    }

    // Counts visible buttons because cmdDelete.Count() can't tell an empty list from one item:
    // element 0 exists, hidden, even when there is nothing to delete.
    static int visibleButtons(EnhancementDialog &d)
    {
        int visible = 0;
        d.cmdDelete.forEach([&visible](ui::CommandButton &b) { visible += b.Visible() ? 1 : 0; });
        return visible;
    }

    // Returns the items held by the acquisition, the amount as a plain number: "01/01/2003
    // 4250.5". QString::number writes six significant digits, so a longer amount would come out
    // rounded; keep test amounts short.
    static QStringList stored(frmAcq &w)
    {
        QStringList out;
        for (const auto &item : w.objAcq->expenditures()->expenditures())
            out << vb::Format(item->expenditureDate(), QStringLiteral("dd/mm/yyyy")) + QLatin1Char(' ') +
                       QString::number(item->expenditureValue());
        return out;
    }
};

TEST_F(frmEnhancementTest, ItemsAreListedInTheOrderAddedAndOKStoresThemInTheWindow)
{
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("50000"));
    // Kept so that the check after OK can show the gain was worked out again without fixing its
    // figure here.
    const QString gainBefore = w.lblIndexGain[1].Caption();
    withItems(w, [&](EnhancementDialog &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Enchancement Expenditure"));
        EXPECT_FALSE(d.cmdAdd.Enabled());
        EXPECT_FALSE(d.cmdDelete[0].Visible());
        typeDate(d.dtxEnhance, QStringLiteral("01/01/2003"));
        // Three decimals on purpose: the box rounds to pence and adds the thousands comma, but
        // only once focus has left it.
        type(d.txtEnhance, QStringLiteral("4250.504"));
        EXPECT_TRUE(d.cmdAdd.Enabled());
        d.dtxEnhance.SetFocus();
        EXPECT_EQ(d.txtEnhance.Text(), QStringLiteral("4,250.50"));
        click(d.cmdAdd);
        EXPECT_EQ(d.dtxEnhance.Text(), QString());
        EXPECT_EQ(d.txtEnhance.Text(), QString());
        EXPECT_FALSE(d.cmdAdd.Enabled());
        // Dated before the first item though added after it, so the list check below would fail if
        // the rows were sorted by date.
        add(d, "01/01/2000", "499.5");
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("01/01/2003 £4,250.50"), QStringLiteral("01/01/2000 £499.50")}));
        EXPECT_EQ(visibleButtons(d), 2);
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("01/01/2003 4250.5"), QStringLiteral("01/01/2000 499.5")}));
    EXPECT_TRUE(w.objAcq->blnExpenditureChanged);
    // 4,250.50 + 499.50 = 4,750, and with the cost of 10,000 the subtotal below becomes 14,750.
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£4,750"));
    EXPECT_NE(w.lblIndexGain[1].Caption(), gainBefore);
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£14,750"));
}

TEST_F(frmEnhancementTest, ADateBeforeApril1982IsRefusedAndTheFirstOfAprilPasses)
{
    // Acquired in 1980, so that March 1982 lies inside the holding period and only the April 1982
    // rule can object to it.
    frmAcq &w = dated(1, "01/05/1980", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        // The answer is queued before the date is typed, because the message comes up while the
        // test is still moving focus out of the box.
        env.answers().expect(kPre1982, ui::vbOK).title(QStringLiteral("Pre April 1982")).icon(ui::vbInformation).buttons(ui::vbOKOnly);
        typeDate(d.dtxEnhance, QStringLiteral("15/03/1982"));
        d.txtEnhance.SetFocus();
        settle();
        // A refused date is wiped and focus goes back to the date box, so the user can't go on to
        // the amount without a valid date.
        EXPECT_EQ(d.dtxEnhance.Text(), QString());
        EXPECT_EQ(d.ActiveControl(), &d.dtxEnhance);

        // The limit itself: 1 April 1982 is accepted without a message and focus stays where the
        // user put it.
        typeDate(d.dtxEnhance, QStringLiteral("01/04/1982"));
        d.txtEnhance.SetFocus();
        settle();
        EXPECT_EQ(d.dtxEnhance.Text(), QStringLiteral("01/04/1982"));
        EXPECT_EQ(d.ActiveControl(), &d.txtEnhance);
        click(d.cmdCancel);
        env.answers().verify();
    });
}

TEST_F(frmEnhancementTest, ADateOutsideTheHoldingPeriodOffersTheNearerLimit)
{
    // Yes replaces the typed date with the limit it broke and lets focus move on; No leaves the
    // typed date and holds focus in the box. The last row types the disposal date itself, which is
    // allowed, so its message is null and no question is expected.
    const struct {
        const char *typed;
        const char *message;
        int answer;
        const char *boxAfter;
        bool focusKept;
    } cases[] = {
        {"02/05/2005", "Enchancement expenditure date is post the disposal date of; 01/05/2005.\r\nDo you wish to use this date?",
         ui::vbYes, "01/05/2005", false},
        {"02/05/2005", "Enchancement expenditure date is post the disposal date of; 01/05/2005.\r\nDo you wish to use this date?",
         ui::vbNo, "02/05/2005", true},
        {"30/04/1990", "Enchancement expenditure date is prior to the acquisition date of; 01/05/1990.\r\nDo you wish to use this date?",
         ui::vbYes, "01/05/1990", false},
        {"01/05/2005", nullptr, 0, "01/05/2005", false},
    };
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        withItems(w, [&](EnhancementDialog &d) {
            if (c.message)
                env.answers()
                    .expect(c.message, c.answer)
                    .title(QStringLiteral("Date entry error"))
                    .buttons(ui::vbYesNo)
                    .icon(ui::vbQuestion)
                    .defaultButton(2);
            typeDate(d.dtxEnhance, QLatin1String(c.typed));
            d.txtEnhance.SetFocus();
            settle();
            EXPECT_EQ(d.dtxEnhance.Text(), QLatin1String(c.boxAfter));
            EXPECT_EQ(d.ActiveControl() == &d.dtxEnhance, c.focusKept);
            env.answers().verify();
            // After No the box still holds 02/05/2005. It is emptied so that the rejected date
            // plays no part in closing the dialog.
            d.dtxEnhance.setText(QString());
            d.cmdCancel.setValue(true);
        });
    }
}

TEST_F(frmEnhancementTest, AnAmountThatIsNoNumberIsRefusedWhereItIsTyped)
{
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        env.answers().expect(kNoNumber, ui::vbOK).icon(ui::vbExclamation);
        typeDate(d.dtxEnhance, QStringLiteral("01/06/1995"));
        type(d.txtEnhance, QStringLiteral("12x"));
        // Only the offending character is lost: "12x" leaves "12", which Add then takes as £12.00.
        EXPECT_EQ(d.txtEnhance.Text(), QStringLiteral("12"));
        click(d.cmdAdd);
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("01/06/1995 £12.00")});
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w), QStringList{QStringLiteral("01/06/1995 12")});
}

TEST_F(frmEnhancementTest, SixDeleteButtonsServeTheRowsInViewAsTheListScrolls)
{
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        // Rows 1 to 7 become 01/01/1991 £100 up to 01/01/1997 £700. The temporary byte arrays live
        // until the add() call ends, so passing their constData() is valid.
        for (int i = 1; i <= 7; ++i)
            add(d, QStringLiteral("01/01/%1").arg(1990 + i).toLatin1().constData(), QByteArray::number(i * 100).constData());
        // Seven items but six buttons: there is one button for each row in view, not one for each
        // item.
        EXPECT_EQ(d.cmdDelete.Count(), 6);
        EXPECT_EQ(visibleButtons(d), 6);
        // Scrolled to the end the rows in view are 2 to 7.
        settle();
        d.flxEnhance.setTopRow(7);
        EXPECT_EQ(d.CurrentRowIndex(), 2);
        EXPECT_FALSE(d.flxEnhance.RowIsVisible(1));
        EXPECT_TRUE(d.flxEnhance.RowIsVisible(7));
        // Button 0 belongs to the first row in view, now row 2, so this must delete 1992 £200 and
        // not 1991 £100. listed() counts from 0, so the row that moves up into its place is
        // listed(d)[1], 1993 £300.
        click(d.cmdDelete[0]);
        EXPECT_EQ(listed(d).size(), 6);
        EXPECT_EQ(listed(d)[1], QStringLiteral("01/01/1993 £300.00"));
        EXPECT_EQ(d.cmdDelete.Count(), 6);

        // Back to seven items: 1991, 1993 to 1997 and 2000. With the top row at 1 again, button 0
        // means row 1, and deleting it takes 1991 away.
        add(d, "01/01/2000", "800");
        settle();
        d.flxEnhance.setTopRow(1);
        EXPECT_EQ(visibleButtons(d), 6);
        click(d.cmdDelete[0]);
        EXPECT_EQ(listed(d).first(), QStringLiteral("01/01/1993 £300.00"));
        // Six items, all in view: deleting one leaves five buttons.
        click(d.cmdDelete[5]);
        // Button 5 stood at row 6, the item of 2000 for £800, so 1997 £700 is now last.
        EXPECT_EQ(listed(d).size(), 5);
        EXPECT_EQ(d.cmdDelete.Count(), 5);
        EXPECT_EQ(listed(d).last(), QStringLiteral("01/01/1997 £700.00"));
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w).size(), 5);
}

TEST_F(frmEnhancementTest, DeletingTheOnlyItemLeavesAnEmptyListAndOKStoresNone)
{
    storeItem(1, "01/01/1995", 2500);
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("01/01/1995 £2,500.00")});
        click(d.cmdDelete[0]);
        // Only the heading row is left.
        EXPECT_EQ(d.flxEnhance.Rows(), 1);
        EXPECT_EQ(visibleButtons(d), 0);
        click(d.cmdOK);
    });
    EXPECT_TRUE(stored(w).isEmpty());
    // The window shows a zero amount after the last item goes, not a blank or the old £2,500.
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£0"));
}

TEST_F(frmEnhancementTest, ClosingWithAnEntryNotAddedAsksWhatToDoWithIt)
{
    storeItem(1, "01/01/1995", 2500);
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        typeDate(d.dtxEnhance, QStringLiteral("01/06/1999"));
        type(d.txtEnhance, QStringLiteral("300"));
        // Answering Cancel to the question calls off the close itself, which is why the dialog is
        // still visible afterwards with the entry in its boxes.
        env.answers().expect(kNotAdded, ui::vbCancel).title(QStringLiteral("Save Data")).buttons(ui::vbYesNoCancel).defaultButton(3);
        click(d.cmdCancel);
        EXPECT_TRUE(d.Visible());
        // Yes adds the pending entry and keeps it even though the Cancel button was the one
        // pressed: stored() then has both items.
        env.answers().expect(kNotAdded, ui::vbYes);
        click(d.cmdCancel);
    });
    EXPECT_EQ(stored(w), (QStringList{QStringLiteral("01/01/1995 2500"), QStringLiteral("01/06/1999 300")}));
    EXPECT_TRUE(w.objAcq->blnExpenditureChanged);

    withItems(w, [&](EnhancementDialog &d) {
        typeDate(d.dtxEnhance, QStringLiteral("01/06/2001"));
        type(d.txtEnhance, QStringLiteral("400"));
        // No drops the pending entry, and OK then stores just the two items already there.
        env.answers().expect(kNotAdded, ui::vbNo);
        click(d.cmdOK);
    });
    EXPECT_EQ(stored(w).size(), 2);
    // The flag describes the latest opening of the dialog only. It was true after the first close
    // and is false again here, since nothing was added or deleted.
    EXPECT_FALSE(w.objAcq->blnExpenditureChanged);
}

TEST_F(frmEnhancementTest, CancelLeavesTheItemsAsTheyWereYetReportsWhatWasDone)
{
    storeItem(1, "01/01/1995", 2500);
    frmAcq &w = dated(1, "01/05/1990", "01/05/2005");
    withItems(w, [&](EnhancementDialog &d) {
        add(d, "01/01/1996", "100");
        // Button 0 is the stored item of 1995, so at this point the dialog lists only the new item
        // of 1996.
        click(d.cmdDelete[0]);
        click(d.cmdCancel);
    });
    EXPECT_EQ(stored(w), QStringList{QStringLiteral("01/01/1995 2500")});
    // Cancel brings the stored item back, yet the flag is true because an add and a delete took
    // place. It therefore can't be read as proof that the stored items differ.
    EXPECT_TRUE(w.objAcq->blnExpenditureChanged);
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£2,500"));

    // The same dialog opened from the label instead of the button; closing it untouched resets the
    // flag.
    withDialog<EnhancementDialog>(w.lblEECmd[1], [&](EnhancementDialog &d) { click(d.cmdCancel); });
    EXPECT_FALSE(w.objAcq->blnExpenditureChanged);
}

} // namespace
