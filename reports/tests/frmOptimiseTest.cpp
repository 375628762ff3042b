// The optimise dialog: its year box, the search it starts and the warning for changed data.
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsOptimise.h"
#include "platform/basic/Format.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MsgBoxConstants.h"
#include "reports/frmOptimise.h"
#include "startup/modSetupGlobal.h"
#include "tests/support/CaptionFit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

// The candidates the search tries for the holding below when no limit is set.
const QStringList kUnlimitedDates{"01/03/2003", "06/04/2003", "06/04/2004", "06/04/2005",
                                  "06/04/2006", "06/04/2007", "06/04/2008"};

// Compared with the whole text of the box, line break included, so a change of wording in the
// dialog has to be made here too.
const QString kWarning = QStringLiteral(
    "The optimise function uses the set of data when the disposal was last saved.\r\n"
    "This disposal has changed since then. Do you still wish to proceed?");

// Each test drives the modal dialog through a hook and then reads the result from the acquisition
// window, not from the dialog, which is unloaded by then.
class frmOptimiseTest : public ActiveDetailsTest {
protected:
    // Clears a hook left behind when a test ends early, so that it cannot run in the next test
    // with references to variables that are gone.
    ~frmOptimiseTest() override { ui::ModalHook::clear(); }

    // Opens a stored holding of shares bought 01/01/1995 and sold 01/03/2003, unchanged since.
    frmAcq &openStoredHolding()
    {
        // The holding and its period are stored before the window is opened, so that it loads both
        // and counts as unchanged. Tests that need a changed disposal alter it afterwards.
        storeAcquisition(30, QStringLiteral("Shares"), {"", "", "01/01/1995", "01/03/2003", "10000", "50000"});
        storePeriod(30, 1, false, "01/01/1995", "01/03/2003");
        objActiveDetails->OpenAcquisition(QStringLiteral("Shares"));
        return active();
    }

    // Opens the dialog from its menu and works it with the steps given; the dialog closes itself.
    void runDialog(const std::function<void(class frmOptimise &)> &steps)
    {
        // Show does not return until the dialog closes, so the steps must end with OK or Cancel.
        // They are held by reference, which is sound because the hook is cleared before this
        // method returns.
        ui::ModalHook::set([&steps](ui::Form &form) { steps(static_cast<class frmOptimise &>(form)); });
        frmOptimise().Show(ui::vbModal);
        ui::ModalHook::clear();
    }

    static QStringList datesOf(const frmAcq &w)
    {
        QStringList out;
        // colOptimised is null until a search has run, which gives an empty list here. Tests for
        // "no search" check the pointer itself, because an empty list would not tell the two
        // apart.
        if (w.objAcq->colOptimised)
            for (const auto &r : *w.objAcq->colOptimised)
                out << vb::Format(r->dtDate, QStringLiteral("dd/mm/yyyy"));
        return out;
    }
};

struct YearsCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    const char *typed;
    // What the box shows once the entry has been checked; an entry that is refused turns into 10.
    const char *kept;
};

void PrintTo(const YearsCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmOptimiseYearsTest : public frmOptimiseTest, public ::testing::WithParamInterface<YearsCase> {};

// The text is read while the dialog is still open, since closing it discards the box, and is
// compared after the dialog has gone.
TEST_P(frmOptimiseYearsTest, TheYearBoxHoldsAWholeRangeFrom1To10)
{
    const YearsCase &c = GetParam();
    QString shown;
    runDialog([&](class frmOptimise &f) {
        f.chkMaximum.setValue(ui::vbChecked);
        f.txtMax.setText(QString::fromLatin1(c.typed));
        shown = f.txtMax.Text();
        f.cmdCancel.setValue(true);
    });
    EXPECT_EQ(shown, QLatin1String(c.kept));
}

// 0 and 11 lie just outside the range and fall back to 10, while 1 and 10 are its accepted ends. A
// fraction inside the range is kept as typed: 2.5 is not rounded.
INSTANTIATE_TEST_SUITE_P(frmOptimise, frmOptimiseYearsTest,
                         ::testing::Values(YearsCase{"Empty", "", "10"}, YearsCase{"NotANumber", "abc", "10"},
                                           YearsCase{"Zero", "0", "10"}, YearsCase{"Eleven", "11", "10"},
                                           YearsCase{"One", "1", "1"}, YearsCase{"Ten", "10", "10"},
                                           YearsCase{"Fraction", "2.5", "2.5"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Covers the tick, the arrows and the reset between openings. The box and its arrows are enabled
// and disabled together.
TEST_F(frmOptimiseTest, OpensWithTheLimitOffAndTheBoxFollowsTheTick)
{
    runDialog([](class frmOptimise &f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Optimise"));
        EXPECT_EQ(f.chkMaximum.Value(), ui::vbUnchecked);
        EXPECT_EQ(f.txtMax.Text(), QStringLiteral("10"));
        EXPECT_FALSE(f.txtMax.Enabled());
        f.chkMaximum.setValue(ui::vbChecked);
        EXPECT_TRUE(f.txtMax.Enabled());
        EXPECT_TRUE(f.udOpt.Enabled());
        // The arrows step the number shown; below 1 the box goes back to 10.
        f.txtMax.setText(QStringLiteral("2"));
        f.udOpt.stepDown();
        EXPECT_EQ(f.txtMax.Text(), QStringLiteral("1"));
        // Steps from 1 to 0, which is refused like a typed 0 and gives 10.
        f.udOpt.stepDown();
        EXPECT_EQ(f.txtMax.Text(), QStringLiteral("10"));
        f.chkMaximum.setValue(ui::vbUnchecked);
        EXPECT_FALSE(f.txtMax.Enabled());
        EXPECT_FALSE(f.udOpt.Enabled());
        // Leaves a value other than 10 behind, so that the second opening proves the reset and
        // does not just find the old default.
        f.txtMax.setText(QStringLiteral("4"));
        f.cmdCancel.setValue(true);
    });
    // Each opening starts from the design state again.
    runDialog([](class frmOptimise &f) {
        EXPECT_EQ(f.chkMaximum.Value(), ui::vbUnchecked);
        EXPECT_EQ(f.txtMax.Text(), QStringLiteral("10"));
        f.cmdCancel.setValue(true);
    });
    EXPECT_FALSE(frmOptimise().Loaded());
}

// An empty list means that no caption is wider than its control. The picture is saved first, so it
// exists even when the check fails.
TEST_F(frmOptimiseTest, EveryCaptionShowsWhole)
{
    runDialog([](class frmOptimise &f) {
        pelmartest::savePicture(f, "optimise");
        EXPECT_EQ(pelmartest::captionsCutOff(f), QStringList());
        f.cmdCancel.setValue(true);
    });
}

// The box is left at 3 with the tick removed. If the search read the box without regard to the
// tick, the later dates of kUnlimitedDates would be missing.
TEST_F(frmOptimiseTest, WithoutTheLimitTheSearchTriesEveryYearWhateverTheBoxHolds)
{
    frmAcq &w = openStoredHolding();
    runDialog([](class frmOptimise &f) {
        f.chkMaximum.setValue(ui::vbChecked);
        f.txtMax.setText(QStringLiteral("3"));
        f.chkMaximum.setValue(ui::vbUnchecked);
        f.cmdOK.setValue(true);
    });
    // The dates are read from the window opened first, whose acquisition keeps the results, while
    // the active window is now the one with the optimal scenario.
    EXPECT_EQ(datesOf(w), kUnlimitedDates);
    EXPECT_EQ(active().Caption(), QStringLiteral("Shares [Optimal Scenario]"));
    EXPECT_FALSE(frmOptimise().Loaded());
}

// The expected list is not spelled out. It must be shorter than the unlimited one and leave out
// 06/04/2007, which is more than four years after the disposal of 01/03/2003.
TEST_F(frmOptimiseTest, WithTheLimitTheSearchStopsAfterTheYearsInTheBox)
{
    frmAcq &w = openStoredHolding();
    runDialog([](class frmOptimise &f) {
        f.chkMaximum.setValue(ui::vbChecked);
        f.txtMax.setText(QStringLiteral("3"));
        f.cmdOK.setValue(true);
    });
    const QStringList dates = datesOf(w);
    // An empty list would satisfy both checks below, so it is ruled out first.
    ASSERT_FALSE(dates.isEmpty());
    EXPECT_LT(dates.size(), kUnlimitedDates.size());
    EXPECT_FALSE(dates.contains(QStringLiteral("06/04/2007")));
}

// The entries match the stored holding in dates and amounts, so the candidates must be the same
// seven.
TEST_F(frmOptimiseTest, AnAcquisitionNeverStoredIsSearchedWithoutAWarning)
{
    frmAcq &w = newAcquisition();
    fillIn(w, {"Acme Ltd", "A1", "01/01/1995", "01/03/2003", "10000", "50000"});
    // No warning: the only box is the search's own, as an unstored acquisition has no replica.
    env.answers().expect(TextMatcher::startsWith("The original parent acquisition has been deleted."), ui::vbOK);
    runDialog([](class frmOptimise &f) { f.cmdOK.setValue(true); });
    EXPECT_EQ(env.answers().prompts().size(), 1);
    EXPECT_EQ(datesOf(w), kUnlimitedDates);
}

// Answering No must leave everything as it was; answering Yes to the same warning must run the
// full search.
TEST_F(frmOptimiseTest, AStoredAcquisitionWithChangedClaimsWarnsAndNoSearchesNothing)
{
    frmAcq &w = openStoredHolding();
    // Shows that the entries themselves count as saved, so the warning can only come from the
    // claims flag set next.
    ASSERT_TRUE(w.HasAcquisitionDataBeenSaved());
    // As the claims dialog leaves it after an edit.
    w.objAcq->blnClaimsChanged = true;
    // A search opens a further window, so an unchanged count and the same active window show that
    // none was started.
    const qsizetype windows = objActiveDetails->colAcq.size();
    env.answers()
        .expect(kWarning, ui::vbNo)
        .title(QStringLiteral("Optimise data"))
        .buttons(ui::vbYesNo)
        .icon(ui::vbExclamation)
        .defaultButton(2);
    // OK closes the dialog even when the answer is No, as the Loaded check below confirms.
    runDialog([](class frmOptimise &f) { f.cmdOK.setValue(true); });
    EXPECT_EQ(w.objAcq->colOptimised, nullptr);
    EXPECT_EQ(objActiveDetails->colAcq.size(), windows);
    EXPECT_EQ(&active(), &w);
    EXPECT_FALSE(frmOptimise().Loaded());

    // The No did not clear the changed flag, so the second attempt has to ask again.
    env.answers().expect(kWarning, ui::vbYes);
    runDialog([](class frmOptimise &f) { f.cmdOK.setValue(true); });
    EXPECT_EQ(datesOf(w), kUnlimitedDates);
}

// The other cause of the warning: the claims flag is left alone and only the proceeds differ from
// the stored 50000.
TEST_F(frmOptimiseTest, AStoredAcquisitionWhoseEntriesDifferWarns)
{
    frmAcq &w = openStoredHolding();
    retype(w.txtProceeds, QStringLiteral("60000"));
    ASSERT_FALSE(w.HasAcquisitionDataBeenSaved());
    env.answers().expect(kWarning, ui::vbNo);
    runDialog([](class frmOptimise &f) { f.cmdOK.setValue(true); });
    EXPECT_EQ(w.objAcq->colOptimised, nullptr);
}

} // namespace
