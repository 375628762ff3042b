// The claims dialog as a user works it from the acquisition window: every claim ticked with its
// amounts, the exclusions between claims, the percentages, retirement relief and its qualifying
// date, entrepreneurs' relief within its lifetime limit, the total, and the window after OK.
#include "entry/tests/DialogsFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "entry/frmClaims.h"
#include "platform/basic/Format.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/OleColor.h"
#include "startup/modSetupGlobal.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The class; frmClaims() is the accessor of the program's one dialog.
using ClaimsDialog = class frmClaims;

const char *const kPercent = "The business proportion must be a percentage from 0 to 100.";
const char *const kAmount = "Please enter the amount in whole pounds, up to 2,147,483,647.";
// This text and the next end with the limit in words, such as "£10M", which the tests append.
const char *const kTotalExceeds = "Total Entrepreneur Relief exceeds the maximum value of ";
const char *const kPreviousExceeds = "Previous Relief exceeds the maximum value of ";
const char *const kOverGain = "The amount entered in 'Eligible Gain claiming this year' is in excess of the gain amount. Please amend.";
// The cast gives the constant the type of ForeColor(), so the two compare without a sign mismatch.
const std::int32_t kGrey = static_cast<std::int32_t>(ui::vbGrayText);

class frmClaimsTest : public DialogsTest {
protected:
    // A window with both dates, the cost and the proceeds, its asset held as one period of the type.
    frmAcq &acquisition(const char *acquired, const char *disposed, const char *cost, const char *proceeds,
                        bool business = true, qint32 id = 1)
    {
        // The asset gets its status before the window is asked for, as the reliefs on offer depend
        // on it. Tests with several windows pass a different id for each, so their periods stay
        // apart.
        storePeriod(id, 1, business, acquired, disposed);
        frmAcq &w = dated(id, acquired, disposed);
        enter(w.txtAcqCost, QLatin1String(cost));
        enter(w.txtProceeds, QLatin1String(proceeds));
        return w;
    }

    // The checks in act run on the open dialog, while what the window takes over is checked after
    // this call.
    void withClaims(frmAcq &w, const std::function<void(ClaimsDialog &)> &act)
    {
        withDialog<ClaimsDialog>(w.cmdClaims, act);
    }

    // Replaces the whole text of the box by typing.
    void retype(ui::TextBox &box, const QString &text)
    {
        // With everything selected, the first key replaces the old text and the rest follow one by
        // one, so the dialog sees each stage: "150" passes through "1" and "15". An empty text
        // sends no key at all, hence Delete.
        box.SetFocus();
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.Text().size()));
        if (text.isEmpty())
            QTest::keyClick(box.widget(), Qt::Key_Delete);
        else
            QTest::keyClicks(box.widget(), text);
    }

    // A reference to the window's live claims, not a copy, so a test can read it in mid-dialog to
    // see what typing has already stored.
    static clsClaims &claims(frmAcq &w) { return *w.objAcq->TheClaims(); }
};

// The dates stand in pairs around each change, the last day of the old limit and the first of the
// new: 5 and 6 April 2010, 22 and 23 June 2010, 5 and 6 April 2011.
TEST_F(frmClaimsTest, TheLifetimeLimitOfEntrepreneursReliefFollowsTheDisposalDate)
{
    const struct {
        const char *disposal;
        qint32 limit;
        const char *text;
    } cases[] = {
        {"05/04/2010", 1000000, "£1M for Disposals prior to 06/04/2010"},
        {"06/04/2010", 2000000, "£2M"},
        {"22/06/2010", 2000000, "£2M"},
        {"23/06/2010", 5000000, "£5M"},
        {"05/04/2011", 5000000, "£5M"},
        {"06/04/2011", 10000000, "£10M"},
    };
    qint32 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.disposal);
        // A new id for each case gives each disposal date an asset of its own.
        frmAcq &w = dated(++id, "01/01/2000", c.disposal);
        withClaims(w, [&](ClaimsDialog &d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Claims"));
            EXPECT_EQ(d.lMaxEntreRelief, c.limit);
            EXPECT_EQ(d.strReliefTxt, QString::fromUtf8(c.text));
            click(d.cmdOK);
        });
    }
}

// The note goes with the date alone: a disposal on 05/04/2008 shows it, while a non-business asset
// a day later is refused without it. One business period among others is enough for the relief to
// be offered.
TEST_F(frmClaimsTest, EntrepreneursReliefIsOfferedFromApril2008ForBusinessAssets)
{
    const struct {
        const char *disposal;
        bool business;
        bool mixed;
        bool offered;
        bool noteShown;
    } cases[] = {
        {"05/04/2008", true, false, false, true},
        {"06/04/2008", true, false, true, false},
        {"06/04/2008", false, true, true, false},
        {"06/04/2008", false, false, false, false},
    };
    qint32 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.disposal) + (c.business ? " business" : c.mixed ? " mixed" : " non-business"));
        ++id;
        // The mixed asset needs two adjoining periods, the second one business; the other cases
        // get one period over the whole time.
        if (c.mixed) {
            storePeriod(id, 1, false, "01/01/2000", "31/12/2004");
            storePeriod(id, 2, true, "01/01/2005", c.disposal);
        } else {
            storePeriod(id, 1, c.business, "01/01/2000", c.disposal);
        }
        frmAcq &w = dated(id, "01/01/2000", c.disposal);
        withClaims(w, [&](ClaimsDialog &d) {
            EXPECT_EQ(d.Frame5.Enabled(), c.offered);
            EXPECT_EQ(d.chkEntre.Enabled(), c.offered);
            EXPECT_EQ(d.lblEntrepreneurReliefAvailable.Visible(), c.noteShown);
            if (c.noteShown) {
                EXPECT_FALSE(d.txtPrevReli.Enabled());
            }
            click(d.cmdOK);
        });
    }
}

// The asset is non-business, so retirement relief can be ticked without a qualifying date getting
// in the way.
TEST_F(frmClaimsTest, TickingAClaimUnticksTheClaimsItExcludes)
{
    frmAcq &w = acquisition("01/01/1995", "01/06/2001", "50000", "150000", false);
    withClaims(w, [&](ClaimsDialog &d) {
        EXPECT_EQ(d.lblPoundS165.ForeColor(), kGrey);
        // tick() toggles the box, so a second call on the same claim further down takes the tick
        // off again.
        tick(d.chkS165);
        EXPECT_TRUE(d.txtS165.Enabled());
        EXPECT_TRUE(d.txtBprop[0].Enabled());
        EXPECT_EQ(d.lblPoundS165.ForeColor(), ui::vbBlack);
        type(d.txtS165, QStringLiteral("5000"));
        // Read while the dialog is open: the tick and the amount are in the claims before OK.
        EXPECT_TRUE(claims(w).selS165());
        EXPECT_EQ(claims(w).s165(), 5000);

        // s165 and s260 exclude each other; s260 relieves the whole gift.
        retype(d.txtBprop[0], QStringLiteral("50"));
        // The 50 typed just before shows that this tick puts the percentage back to 100 and locks
        // it.
        tick(d.chks260);
        EXPECT_EQ(d.chkS165.Value(), ui::vbUnchecked);
        EXPECT_EQ(d.txtS165.Text(), QString());
        EXPECT_EQ(d.lblPoundS165.ForeColor(), kGrey);
        EXPECT_EQ(d.txtBprop[0].Text(), QStringLiteral("100"));
        EXPECT_FALSE(d.txtBprop[0].Enabled());
        EXPECT_FALSE(claims(w).selS165());
        EXPECT_TRUE(claims(w).selS260());
        // With s260 off and s165 still off, no hold-over claim is left that would need the
        // percentage, so the box stays locked.
        tick(d.chks260);
        EXPECT_FALSE(d.txtBprop[0].Enabled());

        // s152 excludes s165, s260 and retirement relief, and starts at nothing reinvested.
        tick(d.chks260);
        // Retirement relief may stand beside s260, so both are ticked when s152 comes and has to
        // clear them together.
        tick(d.chkRetRelief);
        tick(d.chks152);
        EXPECT_EQ(d.chks260.Value(), ui::vbUnchecked);
        EXPECT_EQ(d.chkRetRelief.Value(), ui::vbUnchecked);
        EXPECT_FALSE(d.txtRetRelief[0].Enabled());
        EXPECT_EQ(d.txtS152.Text(), QStringLiteral("0"));
        // Percentage box 1 belongs to s152, box 0 to the hold-over claims and box 2 to retirement
        // relief.
        EXPECT_TRUE(d.txtBprop[1].Enabled());

        // Retirement relief excludes s152; entrepreneurs' relief would combine with either.
        tick(d.chkRetRelief);
        EXPECT_EQ(d.chks152.Value(), ui::vbUnchecked);
        EXPECT_EQ(d.txtS152.Text(), QString());
        EXPECT_TRUE(d.txtRetRelief[0].Enabled());
        EXPECT_TRUE(claims(w).selRetRelief());
        EXPECT_FALSE(claims(w).selS152());
        click(d.cmdOK);
    });
    EXPECT_TRUE(w.objAcq->blnClaimsChanged);
}

// A refused percentage is replaced by 100, not cut back to its last valid digits: "150" fails at
// its third key and leaves 100, not 15.
TEST_F(frmClaimsTest, APercentageOutsideNoughtToAHundredIsRefusedWhereItIsTyped)
{
    frmAcq &w = acquisition("01/01/1995", "01/06/2001", "50000", "150000", false);
    // An emptied box returns to 100 without a message. "12.5" brings none either, but the digit
    // after the point is not taken and "12." remains.
    const struct {
        int box;
        const char *typed;
        bool refused;
        const char *after;
    } cases[] = {
        {0, "150", true, "100"}, {0, "x", true, "100"}, {0, "", false, "100"}, {0, "-", true, "100"},
        {2, "-", true, "100"},   {0, "50", false, "50"}, {0, "12.5", false, "12."},
    };
    withClaims(w, [&](ClaimsDialog &d) {
        // Both claims are needed for the two percentage boxes used below; they don't exclude each
        // other.
        tick(d.chkS165);
        tick(d.chkRetRelief);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            if (c.refused)
                env.answers().expect(kPercent, ui::vbOK).icon(ui::vbExclamation);
            retype(d.txtBprop[c.box], QLatin1String(c.typed));
            EXPECT_EQ(d.txtBprop[c.box].Text(), QLatin1String(c.after));
            // Checked per case, so a message that did not come is reported with the text that was
            // typed.
            env.answers().verify();
        }
        // The retirement percentage is stored while it is typed, unlike the hold-over one below.
        retype(d.txtBprop[2], QStringLiteral("40"));
        EXPECT_EQ(claims(w).RetirementBusinessPercent(), 40);
        // The hold-over percentage reaches the claims only at OK.
        retype(d.txtBprop[0], QStringLiteral("75"));
        EXPECT_EQ(claims(w).HoldOverBusinessPercent(), 100);
        click(d.cmdOK);
    });
    EXPECT_EQ(claims(w).HoldOverBusinessPercent(), 75);
    EXPECT_EQ(claims(w).RetirementBusinessPercent(), 40);
}

// An amount loses only the key that spoilt it, where a percentage goes back to 100. So "12x"
// leaves 12.
TEST_F(frmClaimsTest, AnAmountThatIsNoNumberOrBeyond32BitsIsRefusedWhereItIsTyped)
{
    frmAcq &w = acquisition("01/01/1995", "01/06/2001", "50000", "150000");
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkS165);
        env.answers().expect(kAmount, ui::vbOK).icon(ui::vbExclamation);
        type(d.txtS165, QStringLiteral("12x"));
        EXPECT_EQ(d.txtS165.Text(), QStringLiteral("12"));
        env.answers().expect(kAmount, ui::vbOK);
        // Nine nines are within 2,147,483,647 and the tenth goes beyond it, so one message comes
        // and 999,999,999 stays.
        retype(d.txtS165, QStringLiteral("9999999999"));
        EXPECT_EQ(d.txtS165.Text(), QStringLiteral("999999999"));
        env.answers().verify();
        click(d.cmdOK);
    });
    // The amount is stored as typed, although it is far above the proceeds of 150,000.
    EXPECT_EQ(claims(w).s165(), 999999999);
}

// The gain is 3,000,000,000 less 1,000, which is 2,999,999,000 and above the 2,147,483,647 that a
// signed 32-bit number can hold. With no amount typed and 100 per cent, the relief is the whole
// gain.
TEST_F(frmClaimsTest, TheTotalOfLargeReliefsNeedsMoreThan32Bits)
{
    frmAcq &w = acquisition("01/01/2005", "01/06/2009", "1000", "3000000000");
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkS165);
        EXPECT_EQ(d.txtS165R.Text(), QStringLiteral("2,999,999,000"));
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£2,999,999,000"));
        click(d.cmdOK);
    });
    EXPECT_EQ(claims(w).GetTotal(), 2999999000.0);
}

TEST_F(frmClaimsTest, TheTotalAddsTheHoldOverShareAndTheWholeEligibleGain)
{
    frmAcq &w = acquisition("01/01/2005", "01/06/2009", "50000", "150000");
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkS165);
        retype(d.txtBprop[0], QStringLiteral("50"));
        // The amount typed counts in place of the proceeds: of the gain of 100,000, the 60,000 by
        // which 110,000 exceeds the cost stays outside the relief, leaving 40,000. At 50 per cent
        // the total takes 20,000 of it.
        type(d.txtS165, QStringLiteral("110000"));
        EXPECT_EQ(d.txtS165R.Text(), QStringLiteral("40,000"));
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£20,000"));
        tick(d.chkEntre);
        EXPECT_EQ(d.txtGain.Text(), QStringLiteral("100,000"));
        // A disposal in June 2009 falls under the limit of £1M, of which the gain of 100,000
        // leaves 900,000.
        EXPECT_EQ(d.txtBalance.Text(), QStringLiteral("900,000"));
        // The dialog adds the eligible gain in full: 20,000 and 100,000.
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£120,000"));
        click(d.cmdOK);
    });
    EXPECT_EQ(claims(w).HoldOverBusinessPercent(), 50);
    EXPECT_EQ(claims(w).EntreGainToUse(), 100000);
    // In figures, the window's relief below is 20,000 plus 44,444.44, rounded up to 64,445.
    EXPECT_TRUE(claims(w).GainChanged());
    // The window takes the claims' own total: half the hold-over relief and four ninths of the gain.
    EXPECT_EQ(w.txtRelief.Text(), QStringLiteral("64,445"));
}

// The gain is 800,000, but 9,500,000 of the £10M is used up, so the eligible gain is cut to the
// remaining 500,000 and the balance drops to 0.
TEST_F(frmClaimsTest, PreviousGainsLeaveOnlyWhatTheLifetimeLimitAllows)
{
    frmAcq &w = acquisition("01/01/2005", "01/05/2012", "100000", "900000");
    withClaims(w, [&](ClaimsDialog &d) {
        EXPECT_EQ(d.lMaxEntreRelief, 10000000);
        tick(d.chkEntre);
        EXPECT_EQ(d.txtGain.Text(), QStringLiteral("800,000"));
        type(d.txtPrevReli, QStringLiteral("9500000"));
        EXPECT_EQ(d.txtGain.Text(), QStringLiteral("500,000"));
        EXPECT_EQ(d.txtBalance.Text(), QStringLiteral("0"));
        // With no other claim ticked, the total is the reduced gain and not the 800,000.
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£500,000"));
        click(d.cmdOK);
    });
    EXPECT_EQ(claims(w).PreviousEntRelief(), 9500000);
    EXPECT_EQ(claims(w).EntreGainToUse(), 500000);
    EXPECT_EQ(claims(w).EntreBalance(), 0);
    EXPECT_TRUE(claims(w).selEntRelief());
}

TEST_F(frmClaimsTest, PreviousGainsAboveTheLimitLeaveNoEligibleGainNotANegativeOne)
{
    frmAcq &w = acquisition("01/01/2005", "06/04/2011", "100000", "900000");
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkEntre);
        // The limit is checked while typing. The number passes it with the last digit, from
        // 1,050,000 to 10,500,000, so one message is lined up.
        env.answers().expect(QString::fromUtf8(kPreviousExceeds) + QStringLiteral("£10M"), ui::vbOK).icon(ui::vbInformation);
        type(d.txtPrevReli, QStringLiteral("10500000"));
        env.answers().verify();
        // The sum would be 10,000,000 less 10,500,000; the box is left empty instead of showing
        // -500,000.
        EXPECT_EQ(d.txtGain.Text(), QString());
        EXPECT_EQ(d.ActiveControl(), &d.txtPrevReli);

        // Leaving the box checks the limit again and keeps the focus there; OK refuses the total.
        env.answers().expect(QString::fromUtf8(kPreviousExceeds) + QStringLiteral("£10M"), ui::vbOK);
        env.answers().expect(QString::fromUtf8(kTotalExceeds) + QStringLiteral("£10M"), ui::vbOK).icon(ui::vbCritical);
        // This click brings two messages, in this order: the box objects to losing the focus, then
        // OK objects to the total. The dialog stays open.
        click(d.cmdOK);
        settle();
        env.answers().verify();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.ActiveControl(), &d.txtPrevReli);
        // Leaving it for the tick asks once more; unticking empties the entrepreneurs' boxes.
        env.answers().expect(QString::fromUtf8(kPreviousExceeds) + QStringLiteral("£10M"), ui::vbOK);
        tick(d.chkEntre);
        // With the claim unticked, nothing is left to measure against the limit, so OK closes
        // without a further message.
        click(d.cmdOK);
    });
    EXPECT_FALSE(claims(w).selEntRelief());
    EXPECT_EQ(claims(w).EntreGainToUse(), 0);
}

// The computed gain is 600,000 less 100,000, so 500,000 is the most that an override may claim.
TEST_F(frmClaimsTest, AnOverriddenGainAboveTheComputedOneIsRefusedAtOK)
{
    frmAcq &w = acquisition("01/01/2005", "01/05/2012", "100000", "600000");
    // Set before the dialog opens, to see how a stored override is loaded: its tick is shown, but
    // the gain box stays locked until the tick is taken off and set again.
    claims(w).ovrdgain(true);
    withClaims(w, [&](ClaimsDialog &d) {
        EXPECT_EQ(d.chkOverrideGain.Value(), ui::vbChecked);
        EXPECT_FALSE(d.txtGain.Enabled());
        tick(d.chkOverrideGain);
        tick(d.chkOverrideGain);
        EXPECT_TRUE(d.txtGain.Enabled());
        tick(d.chkEntre);
        // Typing a digit and deleting it makes the dialog work out the gain again, with no
        // previous relief left to deduct.
        type(d.txtPrevReli, QStringLiteral("1"));
        retype(d.txtPrevReli, QString());
        EXPECT_EQ(d.txtGain.Text(), QStringLiteral("500,000"));
        retype(d.txtGain, QStringLiteral("600000"));
        // The excess is refused at OK, not during typing, so the total already shows 600,000 when
        // the message comes.
        env.answers().expect(kOverGain, ui::vbOK).icon(ui::vbCritical);
        click(d.cmdOK);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£600,000"));
        retype(d.txtGain, QStringLiteral("400000"));
        click(d.cmdOK);
    });
    // A gain below the computed one is accepted and stored as typed.
    EXPECT_EQ(claims(w).EntreGainToUse(), 400000);
    EXPECT_TRUE(claims(w).ovrdgain());
}

// The asset was in business use from 1996 only, and the disposal in June 2001 is early enough for
// retirement relief.
TEST_F(frmClaimsTest, RetirementReliefOfABusinessAssetNeedsTheQualifyingDate)
{
    storePeriod(1, 1, false, "01/01/1990", "31/12/1995");
    storePeriod(1, 2, true, "01/01/1996", "01/06/2001");
    frmAcq &w = dated(1, "01/01/1990", "01/06/2001");
    enter(w.txtAcqCost, QStringLiteral("50000"));
    enter(w.txtProceeds, QStringLiteral("250000"));
    // Stays disabled until the dialog has been closed with a retirement relief claim; the last
    // line checks that.
    EXPECT_FALSE(w.cmdCalcRelief.Enabled());
    withClaims(w, [&](ClaimsDialog &d) {
        EXPECT_EQ(d.lblBQual[1].Caption(), QStringLiteral("to disposal date (01/06/2001)"));
        EXPECT_FALSE(d.dtxBusinessQualify.Enabled());
        tick(d.chkRetRelief);
        EXPECT_TRUE(d.dtxBusinessQualify.Enabled());
        // The tick makes the qualifying date mandatory, so OK is blocked until a date is there.
        EXPECT_FALSE(d.cmdOK.Enabled());
        env.answers()
            .expect("The business qualifying period date that you have entered exceeds the disposal date, please enter another",
                    ui::vbOK)
            .title(QStringLiteral("Invalid Date"))
            .icon(ui::vbInformation);
        // The disposal date itself is refused as well: the qualifying period has to start before
        // it.
        typeDate(d.dtxBusinessQualify, QStringLiteral("01/06/2001"));
        // The date is checked when the focus leaves its box.
        d.txtRetRelief[0].SetFocus();
        env.answers().verify();
        // A year of two digits is read in the last century here: 96 becomes 1996.
        typeDate(d.dtxBusinessQualify, QStringLiteral("01/01/96"));
        EXPECT_TRUE(d.cmdOK.Enabled());
        // The date belongs to the asset statuses, not to the claims, and gets there before OK.
        EXPECT_EQ(w.AssetStatuses()->BusinessQualifyingStartDate(), date("01/01/1996"));
        EXPECT_NE(d.txtRetReliefR.Text(), QString());
        click(d.cmdOK);
    });
    EXPECT_TRUE(claims(w).GetRetReliefRelief() > 0);
    EXPECT_TRUE(w.cmdCalcRelief.Enabled());
}

TEST_F(frmClaimsTest, RetirementReliefWithoutItsConditionsCannotBeTicked)
{
    // A non-business asset needs no qualifying date.
    frmAcq &w = acquisition("01/01/1990", "01/06/2001", "50000", "250000", false);
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkRetRelief);
        EXPECT_FALSE(d.dtxBusinessQualify.Enabled());
        EXPECT_TRUE(d.cmdOK.Enabled());
        click(d.cmdOK);
    });

    // After the last retirement band a stored claim keeps its tick and amounts, out of reach.
    frmAcq &later = acquisition("01/01/1990", "01/06/2004", "50000", "250000", true, 2);
    // The claim is set directly, because the dialog would not let it be ticked for this disposal
    // date.
    claims(later).selRetRelief(true);
    claims(later).PreviousRetRelief(5000);
    withClaims(later, [&](ClaimsDialog &d) {
        EXPECT_FALSE(d.chkRetRelief.Enabled());
        EXPECT_EQ(d.chkRetRelief.Value(), ui::vbChecked);
        EXPECT_TRUE(d.lblRetirementReliefAvailable.Visible());
        EXPECT_FALSE(d.txtRetRelief[0].Enabled());
        EXPECT_EQ(d.txtRetRelief[0].Text(), QStringLiteral("5,000"));
        // The stored amounts are shown, but no relief is worked out from them.
        EXPECT_EQ(d.txtRetReliefR.Text(), QString());
        click(d.cmdOK);
    });

    // Without an acquisition date there is nothing to count the qualifying years from.
    bool shown = false;
    // The dialog is shown here without a window's button, so the hook is set by hand. It clears
    // itself first, so it answers this one dialog only.
    ui::ModalHook::set([&](ui::Form &form) {
        ui::ModalHook::clear();
        shown = true;
        // A cast to a reference throws if another form turns up, so the checks can't run on the
        // wrong dialog.
        auto &d = dynamic_cast<ClaimsDialog &>(form);
        EXPECT_FALSE(d.chkRetRelief.Enabled());
        EXPECT_TRUE(d.lblRetWarning.Visible());
        click(d.cmdOK);
    });
    // The values are passed before showClaims(), which brings up the form and so runs the hook.
    frmClaims().PassVariables(false);
    frmClaims().showClaims(later.objAcq->TheClaims(), false);
    // Without this check the test would pass even if no dialog had appeared, since the
    // expectations in the hook would not have run.
    EXPECT_TRUE(shown);
}

// The tick and the amount survive the close without OK, but the hold-over percentage is handed
// over at OK alone, so the 50 typed is lost and 100 stays.
TEST_F(frmClaimsTest, WhatIsTypedReachesTheClaimsAtOnceAndClosingWithoutOKKeepsIt)
{
    frmAcq &w = acquisition("01/01/1995", "01/06/2001", "50000", "150000");
    withClaims(w, [&](ClaimsDialog &d) {
        tick(d.chkS165);
        retype(d.txtBprop[0], QStringLiteral("50"));
        type(d.txtS165, QStringLiteral("5000"));
        EXPECT_TRUE(d.Unload());
    });
    EXPECT_TRUE(claims(w).selS165());
    EXPECT_EQ(claims(w).s165(), 5000);
    EXPECT_EQ(claims(w).HoldOverBusinessPercent(), 100);
    EXPECT_TRUE(w.objAcq->blnClaimsChanged);

    // Opening and pressing OK marks the claims changed even with nothing changed.
    w.objAcq->blnClaimsChanged = false;
    withDialog<ClaimsDialog>(w.lblClaimsCmd, [&](ClaimsDialog &d) {
        EXPECT_EQ(d.chkS165.Value(), ui::vbChecked);
        // The stored 5000 comes back with a thousands separator.
        EXPECT_EQ(d.txtS165.Text(), QStringLiteral("5,000"));
        click(d.cmdOK);
    });
    EXPECT_TRUE(w.objAcq->blnClaimsChanged);
}

} // namespace
