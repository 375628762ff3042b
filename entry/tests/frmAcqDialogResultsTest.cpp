// What the acquisition window shows after each of its dialogs closes: the figures a fresh window
// shows for the saved acquisition, and the claims' total in the relief box and the saved row.
#include "entry/tests/DialogsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAssetStatus.h"
#include "entry/frmClaims.h"
#include "entry/frmEnhancement.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

using AssetStatusDialog = class frmAssetStatus;
using EnhancementDialog = class frmEnhancement;
using ClaimsDialog = class frmClaims;

class frmAcqDialogResultsTest : public DialogsTest {
public:
    // The fixture's helpers for the cases below.
    using DialogsTest::click;
    using DialogsTest::settle;
    using DialogsTest::tick;
    using DialogsTest::typeDate;
    template <class D> void with(ui::Control &opener, const std::function<void(D &)> &act) { withDialog<D>(opener, act); }
    void typeIn(ui::TextBox &box, const char *text) { type(box, QLatin1String(text)); }

protected:
    // A window typed in full: cost, proceeds, rate and the one period the asset status dialog proposes.
    frmAcq &typed(const char *acquired, const char *disposed, bool business)
    {
        frmAcq &w = dated(1, acquired, disposed);
        w.cmbClientName.setValue(QStringLiteral("Acme Ltd"));
        w.cmbClientRef.setValue(QStringLiteral("A1"));
        enter(w.txtAcqCost, QStringLiteral("100000"));
        enter(w.txtProceeds, QStringLiteral("900000"));
        // From April 2008 to June 2010 the rate is fixed.
        if (w.cmbTaxRate.Enabled())
            typeRate(w, QStringLiteral("40"));
        withDialog<AssetStatusDialog>(w.cmdAssetStatus, [&](AssetStatusDialog &d) {
            if (business)
                click(d.lblBNB[1]);
            click(d.cmdOK);
        });
        return w;
    }

    // Every figure of the results panel, and the relief box.
    static QStringList results(frmAcq &w)
    {
        QStringList shown;
        for (ui::ControlArray<ui::Label> *row :
             {&w.lblProceeds, &w.lblNetProceeds, &w.lblAcquisitionCost, &w.lblAcqSubTotal, &w.lblGainB4IndexAllow,
              &w.lblIndexationAllowance, &w.lblIndexGain, &w.lblGainBeforeTaper, &w.lblTaperRelief, &w.lblChargeableGain,
              &w.lblAnnualExemption, &w.lblGainTaxable})
            shown << (*row)[0].Caption() + QLatin1Char('=') + (*row)[1].Caption();
        shown << QStringLiteral("Enhancement=") + w.lblEnhancementExpenditure.Caption()
              << QStringLiteral("Relief=") + w.txtRelief.Text() << QStringLiteral("Tax=") + w.lblPelmar[1].Caption()
              << QStringLiteral("Tax2=") + w.lblPelmar[2].Caption() << QStringLiteral("ER tax=") + w.lblPelmar10[3].Caption();
        return shown;
    }

    // Saves the window under a new name, closes it, and opens the saved acquisition in a new window.
    frmAcq &savedAndReopened(frmAcq &w)
    {
        env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Round trip"));
        objActiveDetails->SaveData(true, false);
        // As the main window's save leaves them.
        w.objAcq->blnClaimsChanged = false;
        w.objAcq->blnAssetsChanged = false;
        w.objAcq->blnExpenditureChanged = false;
        EXPECT_TRUE(w.Unload());
        QCoreApplication::processEvents();
        objActiveDetails->OpenAcquisition(QStringLiteral("Round trip"));
        EXPECT_EQ(objActiveDetails->colAcq.size(), 1);
        frmAcq *again = objActiveDetails->ActiveAcquisition();
        EXPECT_NE(again, nullptr);
        EXPECT_EQ(again->Caption(), QStringLiteral("Round trip"));
        return *again;
    }

    vb::Variant storedRelief()
    {
        db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT dblRelief FROM tblAcquisition WHERE ID = 1"));
        const vb::Variant value = rs.EOF_() ? vb::Variant() : rs.Fields(0).Value();
        rs.Close();
        return value;
    }
};

struct DialogCase {
    const char *name;
    const char *disposed;
    std::function<void(frmAcqDialogResultsTest &, frmAcq &)> work;
};

void PrintTo(const DialogCase &c, std::ostream *os)
{
    *os << c.name;
}

class AfterEachDialog : public frmAcqDialogResultsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(AfterEachDialog, TheWindowShowsWhatAFreshWindowShowsForTheSavedAcquisition)
{
    frmAcq &w = typed("01/01/1995", GetParam().disposed, false);
    const QStringList before = results(w);
    GetParam().work(*this, w);
    const QStringList after = results(w);
    ASSERT_NE(after, before) << "the dialog changed nothing";
    EXPECT_EQ(after, results(savedAndReopened(w)));
}

// One enhancement item of 250,000 added through the dialog from the button.
std::function<void(frmAcqDialogResultsTest &, frmAcq &)> addEnhancement(int button, const char *when)
{
    return [button, when](frmAcqDialogResultsTest &t, frmAcq &w) {
        t.with<EnhancementDialog>(w.cmdEnhancementExp[button], [&](EnhancementDialog &d) {
            frmAcqDialogResultsTest::typeDate(d.dtxEnhance, QLatin1String(when));
            t.typeIn(d.txtEnhance, "250000");
            frmAcqDialogResultsTest::click(d.cmdAdd);
            frmAcqDialogResultsTest::settle();
            frmAcqDialogResultsTest::click(d.cmdOK);
        });
    };
}

const DialogCase kDialogCases[] = {
    {"Enhancement", "01/03/2003", addEnhancement(0, "01/06/1999")},
    {"EnhancementAfter2008", "01/03/2012", addEnhancement(1, "01/06/2009")},
    {"AssetStatus", "01/03/2003",
     [](frmAcqDialogResultsTest &t, frmAcq &w) {
         auto &c = t;
         c.with<AssetStatusDialog>(w.cmdAssetStatus, [&](AssetStatusDialog &d) {
             frmAcqDialogResultsTest::click(d.lblBNB[1]);
             frmAcqDialogResultsTest::click(d.cmdOK);
         });
     }},
    {"Claims", "01/03/2003",
     [](frmAcqDialogResultsTest &t, frmAcq &w) {
         auto &c = t;
         c.with<ClaimsDialog>(w.cmdClaims, [&](ClaimsDialog &d) {
             frmAcqDialogResultsTest::tick(d.chks260);
             frmAcqDialogResultsTest::click(d.cmdOK);
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, AfterEachDialog, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase> &info) { return std::string(info.param.name); });

struct ReliefCase {
    const char *name;
    const char *disposed;
    bool business;
    std::function<void(frmAcqDialogResultsTest &, ClaimsDialog &)> claim;
    qint32 relief;
};

void PrintTo(const ReliefCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClaimsDialogRelief : public frmAcqDialogResultsTest, public ::testing::WithParamInterface<ReliefCase> {};

TEST_P(ClaimsDialogRelief, TheReliefBoxAndTheSavedRowShowTheClaimsTotal)
{
    const ReliefCase &c = GetParam();
    frmAcq &w = typed("01/01/1995", c.disposed, c.business);
    // The relief box shows the total of no claims.
    ASSERT_EQ(w.txtRelief.Text(), QStringLiteral("0"));
    with<ClaimsDialog>(w.cmdClaims, [&](ClaimsDialog &d) {
        c.claim(*this, d);
        click(d.cmdOK);
    });
    EXPECT_EQ(w.txtRelief.Text(), vb::Format(c.relief, QStringLiteral("#,##0")));
    EXPECT_EQ(vb::CDbl(w.objAcq->Relief()), c.relief);
    const QStringList shown = results(w);
    frmAcq &again = savedAndReopened(w);
    EXPECT_EQ(vb::CDbl(storedRelief()), c.relief);
    EXPECT_EQ(results(again), shown);
}

const ReliefCase kReliefCases[] = {
    // s260 relieves the whole indexed gain of the gift.
    // Indexation from January 1995 (RPI 146.0) to April 1998 (162.6) is 0.114 of the cost: 11,400.
    {"HoldOver", "01/03/2003", false, [](frmAcqDialogResultsTest &t, ClaimsDialog &d) { t.tick(d.chks260); }, 788600},
    // Everything reinvested: the whole indexed gain is rolled over.
    {"RollOver", "01/03/2003", false,
     [](frmAcqDialogResultsTest &t, ClaimsDialog &d) {
         t.tick(d.chks152);
         t.typeIn(d.txtS152, "900000");
     },
     788600},
    // Four ninths of the eligible gain, which is the whole gain of 800,000.
    {"Entrepreneurs", "01/03/2009", true, [](frmAcqDialogResultsTest &t, ClaimsDialog &d) { t.tick(d.chkEntre); }, 355556},
};

INSTANTIATE_TEST_SUITE_P(Claims, ClaimsDialogRelief, ::testing::ValuesIn(kReliefCases),
                         [](const ::testing::TestParamInfo<ReliefCase> &info) { return std::string(info.param.name); });

TEST_F(frmAcqDialogResultsTest, AmountsUpToAThousandBillionPoundsKeepEveryPoundThroughTheSaveAndTheLoad)
{
    // Acquired before 1982, so that the 31 March 1982 value is open too.
    frmAcq &w = typed("01/01/1980", "01/03/2003", false);
    // 16,777,217 is the first whole number that single precision cannot hold.
    const struct {
        ui::TextBox frmAcq::*box;
        const char *typed;
    } amounts[] = {{&frmAcq::txtProceeds, "999,999,999,999"}, {&frmAcq::txtAcqCost, "123,456,789,012"},
                   {&frmAcq::txtAcqIncidental, "16,777,217"},  {&frmAcq::txtDispIncidental, "16,777,217"},
                   {&frmAcq::txt1982, "5,000,000,001"},       {&frmAcq::txtLoses, "16,777,217"}};
    for (const auto &a : amounts)
        retype(w.*a.box, QLatin1String(a.typed));
    EXPECT_EQ(w.lblNetProceeds[1].Caption(), QStringLiteral("£999,983,222,782"));
    const QStringList shown = results(w);
    frmAcq &again = savedAndReopened(w);
    for (const auto &a : amounts)
        EXPECT_EQ((again.*a.box).Text(), QLatin1String(a.typed)) << (again.*a.box).Name().toStdString();
    // The figures (a reopened window words the cost row without the acquisition date).
    const auto figures = [](QStringList rows) {
        for (QString &row : rows)
            row = row.section(QLatin1Char('='), 1);
        return rows;
    };
    EXPECT_EQ(figures(results(again)), figures(shown));
    db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT sngDisposalValue, dbl1982Value FROM tblAcquisition"));
    EXPECT_EQ(vb::CDbl(rs.Fields(0).Value()), 999999999999.0);
    EXPECT_EQ(vb::CDbl(rs.Fields(1).Value()), 5000000001.0);
    rs.Close();
}

} // namespace
