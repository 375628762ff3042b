// The Reports menu and the report buttons as the acquisition windows switch them: shown while an
// acquisition window is active, enabled by its asset periods, the optimisation reports by its search
// and its disposal date; a report command with another kind of child active does nothing.
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "reports/frmShowDataMDI.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;

namespace {

// What the main window shows of the report commands.
struct ReportControls {
    bool reportsVisible;
    bool reportsEnabled;
    bool print;
    bool report;
    bool optimiseRep;
    bool printOptimiseRep;

    bool operator==(const ReportControls &) const = default;
};

void PrintTo(const ReportControls &c, std::ostream *os)
{
    *os << "{menu visible " << c.reportsVisible << ", menu enabled " << c.reportsEnabled << ", Print " << c.print
        << ", Report " << c.report << ", optimisation report " << c.optimiseRep << ", print optimisation report "
        << c.printOptimiseRep << '}';
}

ReportControls shown()
{
    class frmMDI &main = frmMDI();
    return {main.mnuReports.Visible(),
            main.mnuReports.Enabled(),
            main.tlbTop.Buttons(QStringLiteral("Print")).Enabled(),
            main.tlbTop.Buttons(QStringLiteral("Report")).Enabled(),
            main.mnuOptimiseRep.Enabled(),
            main.mnuPrintOptimiseRep.Enabled()};
}

// Answers every box with OK: the developer traces of the acquisition window.
class AnswerEverything : public ui::Answerer {
public:
    AnswerEverything() { m_previous = ui::installAnswerer(this); }
    ~AnswerEverything() override { ui::installAnswerer(m_previous); }
    int answerMessage(const ui::Prompt &) override { return ui::vbOK; }
    QString answerText(const ui::Prompt &) override { return QString(); }
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }

private:
    ui::Answerer *m_previous = nullptr;
};

class ReportMenusTest : public pelmartest::ShellTest {
protected:
    ReportMenusTest()
    {
        // The timer's annual exemption question is not what these tests are about.
        store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
        showMainWindow();
    }

    // Opens a stored acquisition held from 01/05/2001, disposed of on the date given (none for ""),
    // with one business period over the holding or none.
    frmAcq &openStored(const char *disposal, bool withPeriod)
    {
        const qint32 id = storeAcquisition(QStringLiteral("Holding"), QStringLiteral("Ann Smith"));
        db::Database &db = objActiveDetails->dbMain;
        db.Execute(*disposal ? QStringLiteral("UPDATE tblAcquisition SET dtDisposal = #%1# WHERE ID = %2")
                                   .arg(QLatin1String(disposal))
                                   .arg(id)
                             : QStringLiteral("UPDATE tblAcquisition SET dtDisposal = Null WHERE ID = %1").arg(id));
        if (withPeriod)
            db.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                      "VALUES (%1, 1, #2001-05-01#, #2011-05-01#, True)")
                           .arg(id));
        objActiveDetails->OpenAcquisition(QStringLiteral("Holding"));
        return *objActiveDetails->ActiveAcquisition();
    }

    static std::shared_ptr<OptimiseCollection> oneCandidate()
    {
        auto col = std::make_shared<OptimiseCollection>();
        auto c = std::make_shared<clsOptimise>();
        c->dtDate = vb::Date(38448);
        c->dblValue = 12000;
        col->append(c);
        return col;
    }

    template <class Box> static void type(Box &box, const QString &text)
    {
        box.SetFocus();
        QWidget *edit = box.widget()->template findChild<QLineEdit *>();
        QTest::keyClicks(edit ? edit : box.widget(), text);
    }
};

TEST_F(ReportMenusTest, TheReportsMenuComesWithAnAcquisitionWindowAndItsPeriodsEnableIt)
{
    EXPECT_EQ(shown(), (ReportControls{false, true, false, false, false, false}));

    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    frmAcq &w = *objActiveDetails->ActiveAcquisition();
    // Shown, but with no periods there is nothing to report on yet.
    EXPECT_EQ(shown(), (ReportControls{true, false, false, false, false, false}));

    type(w.dtxAcquisition, QStringLiteral("15/06/1987"));
    type(w.dtxDisposal, QStringLiteral("15/09/1999"));
    // A disposal before April 2008 can be optimised, so its reports are offered as the date is typed.
    EXPECT_TRUE(shown().optimiseRep);
    EXPECT_TRUE(shown().printOptimiseRep);
    modals.expect(QStringLiteral("frmAssetStatus"),
                  [](ui::Form &f) { static_cast<class frmAssetStatus &>(f).cmdOK.setValue(true); });
    w.cmdAssetStatus.setValue(true);
    const ReportControls withPeriod = shown();
    EXPECT_TRUE(withPeriod.reportsVisible);
    EXPECT_TRUE(withPeriod.reportsEnabled);
    EXPECT_TRUE(withPeriod.print);
    EXPECT_TRUE(withPeriod.report);

    // The last window closed: nothing to report on.
    w.txtDescription.setText(QStringLiteral("Half typed"));
    env.answers().expect(pelmartest::TextMatcher::startsWith(QStringLiteral("You will lose the data")), ui::vbOK);
    ASSERT_TRUE(w.Unload());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), (ReportControls{false, true, false, false, false, false}));
}

struct ActivationCase {
    const char *name;
    const char *disposal;
    bool period;
    bool searched;
    const char *who;
    ReportControls expected;
};

void PrintTo(const ActivationCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReportMenusActivationTest : public ReportMenusTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ReportMenusActivationTest, AnActivatedWindowSetsTheReportCommandsFromItsState)
{
    const ActivationCase &c = GetParam();
    frmAcq &w = openStored(c.disposal, c.period);
    if (c.searched)
        w.objAcq->colOptimised = oneCandidate();
    store(QStringLiteral("Who"), QLatin1String(c.who));
    {
        AnswerEverything traces;
        w.DoActivation();
    }
    store(QStringLiteral("Who"), QString());
    EXPECT_EQ(shown(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReportMenusActivationTest,
    ::testing::Values(
        // A disposal before April 2008 enables the optimisation reports, searched or not.
        ActivationCase{"Before2008", "2005-05-01", true, false, "", {true, true, true, true, true, true}},
        ActivationCase{"NoPeriods", "2005-05-01", false, false, "", {true, false, false, false, true, true}},
        ActivationCase{"From2008EvenSearched", "2011-05-01", true, true, "", {true, true, true, true, false, false}},
        // Without a disposal date the last search decides.
        ActivationCase{"UndatedSearched", "", true, true, "", {true, true, true, true, true, true}},
        ActivationCase{"UndatedNeverSearched", "", true, false, "", {true, true, true, true, false, false}},
        ActivationCase{"DeveloperTesting", "2005-05-01", true, true, "Test", {true, true, true, true, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportMenusTest, AReportCommandWithTheRateViewerActiveDoesNothing)
{
    openStored("2005-05-01", true);
    frmMDI().mnuIndexation.trigger();
    ASSERT_TRUE(frmShowDataMDI().Visible());
    ASSERT_TRUE(frmMDI().tlbTop.Buttons(QStringLiteral("Report")).Enabled());
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();
    frmMDI().tlbTop.Buttons(QStringLiteral("Print")).click();
    frmMDI().mnuMainReport.trigger();
    frmMDI().mnuPrintReport.trigger();
    EXPECT_TRUE(env.answers().prompts().isEmpty());
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
    EXPECT_TRUE(QDir(env.programFolder()).entryList({QStringLiteral("*.xls")}).isEmpty());
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
}

} // namespace
