// Every way of saving an acquisition, each cut off at each of its writes: the stored acquisition
// and its child rows stay exactly as they were, and a save whose name prompt is cancelled writes
// no acquisition data.
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsClaims.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/db/DBEngine.h"
#include "platform/db/WriteFaults.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QDate>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;

namespace {

const char *const kNamePrompt = "Please enter an acquisition save name";

/** Answers the error box of a failed command with OK and counts it; every other prompt goes to the script. */
class ErrorBoxAnswerer : public ui::Answerer {
public:
    explicit ErrorBoxAnswerer(pelmartest::ScriptedAnswerer &answers) : m_answers(answers)
    {
        m_previous = ui::installAnswerer(this);
    }
    ~ErrorBoxAnswerer() override { ui::installAnswerer(m_previous); }
    int answerMessage(const ui::Prompt &prompt) override
    {
        if (!prompt.text.startsWith(QLatin1String("Error occured in ")))
            return m_answers.answerMessage(prompt);
        ++errorBoxes;
        return ui::vbOK;
    }
    QString answerText(const ui::Prompt &prompt) override { return m_answers.answerText(prompt); }
    bool openUrl(const QUrl &url) override { return m_answers.openUrl(url); }
    bool hasDefaultPrinter() override { return m_answers.hasDefaultPrinter(); }

    int errorBoxes = 0;

private:
    pelmartest::ScriptedAnswerer &m_answers;
    ui::Answerer *m_previous = nullptr;
};

struct SavePath {
    const char *name;
    // Answers the prompts that come before the first write, then starts the save as the user does.
    void (*run)(pelmartest::ScriptedAnswerer &answers);
};

void PrintTo(const SavePath &path, std::ostream *os) { *os << path.name; }

void closeWindowAnsweringYes(pelmartest::ScriptedAnswerer &answers)
{
    answers.expect(QStringLiteral("Acquisition data has changed, do you wish to save it?"), ui::vbYes);
    objActiveDetails->ActiveAcquisition()->Unload();
}

const SavePath kPaths[] = {
    {"ToolbarSave", [](pelmartest::ScriptedAnswerer &) { frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click(); }},
    {"MenuSave", [](pelmartest::ScriptedAnswerer &) { frmMDI().mnuSave.trigger(); }},
    {"SaveAs",
     [](pelmartest::ScriptedAnswerer &answers) {
         answers.expectInput(QString::fromLatin1(kNamePrompt), QStringLiteral("Flow copy"));
         frmMDI().mnuSaveAs.trigger();
     }},
    {"ClosingTheWindow", closeWindowAnsweringYes},
    {"ShutDown",
     [](pelmartest::ScriptedAnswerer &answers) {
         answers.expect(QStringLiteral("Acquisition data has changed, do you wish to save it?"), ui::vbYes);
         frmMDI().Unload();
     }},
};

class SaveInterruptedTest : public pelmartest::ShellTest, public ::testing::WithParamInterface<SavePath> {
protected:
    SaveInterruptedTest() { store(QStringLiteral("BackupOnExit"), QStringLiteral("False")); }

    frmAcq &window() { return *objActiveDetails->ActiveAcquisition(); }

    // A new acquisition typed in and given its periods as the asset status dialog proposes them.
    void typeNewAcquisition()
    {
        frmMDI().mnuNew.trigger();
        frmAcq &w = window();
        w.cmbClientName.setText(QStringLiteral("Dora Lee"));
        w.cmbClientRef.setText(QStringLiteral("DL1"));
        w.dtxAcquisition.setText(QStringLiteral("01/06/2004"));
        w.dtxDisposal.setText(QStringLiteral("01/08/2012"));
        modals.expect(QStringLiteral("frmAssetStatus"),
                      [](ui::Form &f) { static_cast<class frmAssetStatus &>(f).cmdOK.setValue(true); });
        w.cmdAssetStatus.setValue(true);
        w.txtAcqCost.setText(QStringLiteral("20000"));
        w.txtProceeds.setText(QStringLiteral("65000"));
        w.txtDescription.setText(QStringLiteral("Shares in Flow Ltd"));
    }

    // Changes the main row, the claims and the enhancement items of the open window.
    void changeEverything()
    {
        frmAcq &w = window();
        w.txtProceeds.setText(QStringLiteral("99000"));
        w.txtDescription.setText(QStringLiteral("Shares, changed"));
        auto item = std::make_shared<clsExpenditure>();
        item->expenditureDate(vb::fromQDate(QDate(2006, 3, 1)));
        item->expenditureValue(1500);
        w.objAcq->expenditures()->expenditures().append(item);
        w.objAcq->blnExpenditureChanged = true;
        w.objAcq->TheClaims()->s152(4000);
        w.objAcq->TheClaims()->selS152(true);
        w.objAcq->blnClaimsChanged = true;
    }

    // Every stored row of the acquisition tables, read through a connection of the test's own.
    QStringList storedRows()
    {
        db::Database d = db::DBEngine::OpenDatabase(databasePath(), false, true,
                                                    QStringLiteral(";pwd=") + settings::InstallationSettings().databasePassword());
        QStringList rows;
        for (const char *table : {"tblAcquisition", "tblClaims", "tblEnhancement", "tblAssetStatus", "tblClient"}) {
            db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            while (!rs.EOF_()) {
                QStringList values{QLatin1String(table)};
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    values << vb::CStr(rs.Fields(i).Value().isNull() ? vb::Variant(QStringLiteral("Null")) : rs.Fields(i).Value());
                rows << values.join(QLatin1Char('|'));
                rs.MoveNext();
            }
            rs.Close();
        }
        d.Close();
        rows.sort();
        return rows;
    }
};

} // namespace

TEST_P(SaveInterruptedTest, ASaveCutOffAtAnyWriteLeavesTheStoredAcquisitionAsItWas)
{
    showMainWindow();
    typeNewAcquisition();
    env.answers().expectInput(QString::fromLatin1(kNamePrompt), QStringLiteral("Flow shares"));
    frmMDI().mnuSave.trigger();
    ASSERT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE strSaveTitle = 'Flow shares'")), 1);
    changeEverything();
    const QStringList before = storedRows();

    ErrorBoxAnswerer errors(env.answers());
    int n = 1;
    for (;; ++n) {
        bool cutOff = false;
        {
            db::WriteFaults::Scope fault(db::WriteFaults::FailAt(n));
            try {
                GetParam().run(env.answers());
            } catch (const vb::RuntimeError &) {
                // A window's closing passes the failure on to whoever closed it.
            }
            cutOff = db::WriteFaults::Seen() >= n;
        }
        if (!cutOff)
            break;
        ASSERT_EQ(storedRows(), before) << "cut off at write " << n;
    }
    // The last run was whole: it wrote what the window holds.
    EXPECT_GT(n, 5) << "a save writes the row, its client and three kinds of child rows";
    const QStringList after = storedRows();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.filter(QStringLiteral("|99000|")).size() >= 1) << after.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(after.filter(QStringLiteral("tblEnhancement|")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, SaveInterruptedTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<SavePath> &info) { return std::string(info.param.name); });

namespace {

class SaveNameCancelledTest : public SaveInterruptedTest {};

} // namespace

TEST_F(SaveNameCancelledTest, ACancelledFirstSaveWritesNoAcquisitionRows)
{
    showMainWindow();
    typeNewAcquisition();
    changeEverything();
    const int clientsBefore = rowCount(QStringLiteral("SELECT * FROM tblClient"));
    env.answers().expectInput(QString::fromLatin1(kNamePrompt), QString());
    frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click();
    for (const char *table : {"tblAcquisition", "tblClaims", "tblEnhancement", "tblAssetStatus"})
        EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM ") + QLatin1String(table)), 0) << table;
    // The client is kept, as a cancelled save always kept it.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClient")), clientsBefore + 1);
    // Still unsaved: closing asks again.
    EXPECT_TRUE(window().objAcq->blnClaimsChanged);
}
