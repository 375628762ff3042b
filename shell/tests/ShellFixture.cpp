/*
 * Gives each test its own installation and lets it run the program without a user. The ShellTest
 * constructor copies the delivered files, clears start-up state and registers three components;
 * the program's set-up must then have run before the helpers that store or count rows are called,
 * because they reach the database through the shared modSetupGlobal::objActiveDetails. Modal
 * windows arrive through one shared hook and are matched against a queue of scripted actions.
 * Prompts go to the installed answerer, which ReentrantAnswerer wraps to run code before the
 * answer is given.
 */
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "components/loaddata/ISelvane.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ModalHook.h"
#include "shell/HandlerGuard.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "startup/modSetupGlobal.h"
#include "updater/INorrow.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pelmartest {

namespace {

// Day comes first, and day and month need two digits each: "05/03/2011" is 5 March 2011.
vb::Date dayOf(const char *text)
{
    return vb::fromQDate(QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")));
}

} // namespace

ModalScript::ModalScript()
{
    // The hook keeps this object's address, so it has to be cleared before the object dies.
    ui::ModalHook::set([this](ui::Form &form) {
        m_shown.append(form.Name());
        // Only the front entry counts. With frmOpen and then frmOptions expected, an early
        // frmOptions is reported and unloaded, since nothing else would close it, and frmOpen
        // stays at the front.
        if (m_expected.empty() || m_expected.front().name != form.Name()) {
            ADD_FAILURE() << "unexpected modal window " << form.Name().toStdString();
            form.Unload();
            return;
        }
        // The entry leaves the queue before its action runs, so an action that opens a further
        // modal window is matched against the next entry, and one that calls expect cannot disturb
        // the function being executed.
        const Entry entry = std::move(m_expected.front());
        m_expected.pop_front();
        entry.action(form);
    });
}

ModalScript::~ModalScript()
{
    // Entries still queued here belong to windows that did not open, and each becomes a test
    // failure.
    ui::ModalHook::clear();
    for (const Entry &e : m_expected)
        ADD_FAILURE() << "modal window " << e.name.toStdString() << " never came";
}

void ModalScript::expect(const QString &formName, std::function<void(ui::Form &)> action)
{
    m_expected.push_back({formName, std::move(action)});
}

ReentrantAnswerer::ReentrantAnswerer(ScriptedAnswerer &answers, QString text, std::function<void()> whileUp)
    : m_answers(answers), m_text(std::move(text)), m_whileUp(std::move(whileUp))
{
    // The answerer replaced here is put back by the destructor, so nested instances must be
    // destroyed in reverse order of construction.
    m_previous = ui::installAnswerer(this);
}

ReentrantAnswerer::~ReentrantAnswerer()
{
    ui::installAnswerer(m_previous);
}

void ReentrantAnswerer::during(const ui::Prompt &prompt)
{
    // The whole text must match. While the action runs, m_inside lets further prompts pass
    // straight through; otherwise an action raising the same prompt would recurse without end. A
    // later prompt with this text runs the action again.
    if (m_inside || prompt.text != m_text)
        return;
    m_inside = true;
    m_whileUp();
    m_inside = false;
}

int ReentrantAnswerer::answerMessage(const ui::Prompt &prompt)
{
    // The action finishes before this prompt is passed on, so prompts it raises reach m_answers
    // ahead of this one.
    during(prompt);
    return m_answers.answerMessage(prompt);
}

QString ReentrantAnswerer::answerText(const ui::Prompt &prompt)
{
    during(prompt);
    return m_answers.answerText(prompt);
}

ShellTest::ShellTest()
{
    const QString delivered = qEnvironmentVariable("PELMAR_DELIVERED_DIR");
    const QString program = env.programFolder();
    // QFile::copy creates no folders, so the target folder has to exist first.
    QDir().mkpath(program + QStringLiteral("/Database"));
    EXPECT_TRUE(QFile::copy(delivered + QStringLiteral("/Database/Pelmar.mdb"), databasePath()))
        << "no delivered database in " << delivered.toStdString();
    EXPECT_TRUE(QFile::copy(delivered + QStringLiteral("/Pelmar.ini"), program + QStringLiteral("/Pelmar.ini")));
    modSetupGlobal::ResetStartupState();
    HandlerGuard::Reset();
    EXPECT_TRUE(com::ComponentRegistry::registerClass(QLatin1String(Norrow::kClsUpdCheckClsid),
                                                      QLatin1String(Norrow::kClsUpdCheckProgId),
                                                      QStringLiteral(TEST_UPDATE_CHECKER_PATH)));
    // By class: a library registering itself in this process, where the program has loaded Tavry
    // already, would record Tavry's file as its own.
    EXPECT_TRUE(com::ComponentRegistry::registerClass(QLatin1String(Selvane::kLoadDataClsid),
                                                      QLatin1String(Selvane::kLoadDataProgId),
                                                      QStringLiteral(SELVANE_PATH)));
    EXPECT_TRUE(com::ComponentRegistry::registerClass(QLatin1String(Vaultry::kClsMainClsid),
                                                      QLatin1String(Vaultry::kClsMainProgId),
                                                      QStringLiteral(TEST_VAULTRY_PATH)));
}

ShellTest::~ShellTest()
{
    // The member modals outlives this body, so without this call its hook would still act on
    // windows appearing during the teardown.
    ui::ModalHook::clear();
    // The acquisition windows close without their save question, as for a change of database.
    if (modSetupGlobal::objActiveDetails) {
        modSetupGlobal::blnChangingDatabase = true;
        modSetupGlobal::objActiveDetails->UnloadAllAcquisitions();
        modSetupGlobal::blnChangingDatabase = false;
    }
    // Events left by the closing windows are handled while objActiveDetails still exists; the
    // second pass below handles those that resetting the forms leaves.
    QCoreApplication::processEvents();
    modSetupGlobal::objActiveDetails.reset();
    ui::FormRegistry::resetAll();
    QCoreApplication::processEvents();
    modSetupGlobal::ResetStartupState();
}

void ShellTest::startUp()
{
    modSetupGlobal::SetupDetails();
    ASSERT_TRUE(modSetupGlobal::objActiveDetails && modSetupGlobal::objActiveDetails->dbMain.IsOpen());
}

void ShellTest::showMainWindow()
{
    startUp();
    // Queued before Show, because the dialog comes up on the way and would otherwise count as
    // unexpected. Writing "class frmOpen" names the type even where a function of the same name
    // hides it.
    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) { static_cast<class frmOpen &>(f).cmdCancel.setValue(true); });
    frmMDI().Show();
}

QString ShellTest::databasePath() const
{
    return env.programFolder() + QStringLiteral("/Database/Pelmar.mdb");
}

// Taking individual as a Variant lets a test store Null as well as True or False.
qint32 ShellTest::storeClient(const QString &name, const QString &reference, const vb::Variant &individual)
{
    db::Database &db = modSetupGlobal::objActiveDetails->dbMain;
    db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM tblClient"));
    rs.AddNew();
    rs[QStringLiteral("strClient")].SetValue(name);
    rs[QStringLiteral("strRef")].SetValue(reference);
    rs[QStringLiteral("Individual")].SetValue(individual);
    rs[QStringLiteral("Default")].SetValue(false);
    // The new row's number is read while the row is still being edited, before Update and Close
    // end access to it.
    const qint32 id = vb::CLng(rs[QStringLiteral("ID")].Value());
    rs.Update();
    rs.Close();
    return id;
}

qint32 ShellTest::storeAcquisition(const QString &saveTitle, const QString &client, const char *modified,
                                   const char *created, bool individual, qint32 id)
{
    db::Database &db = modSetupGlobal::objActiveDetails->dbMain;
    db::Recordset found =
        db.OpenRecordset(QStringLiteral("SELECT ID FROM tblClient WHERE strClient = ?"), db::Parameters{client});
    // A client already stored under this name is reused, and individual is then ignored. Otherwise
    // one is created with a reference from the first three letters: "Ann Smith" gets "ANN".
    const qint32 clientId = found.EOF_() ? storeClient(client, client.left(3).toUpper(), individual)
                                         : vb::CLng(found.Fields(0).Value());
    found.Close();
    db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition"));
    rs.AddNew();
    rs[QStringLiteral("strSaveTitle")].SetValue(saveTitle);
    rs[QStringLiteral("lngClientID")].SetValue(clientId);
    rs[QStringLiteral("dtCreated")].SetValue(dayOf(created));
    rs[QStringLiteral("dtModified")].SetValue(dayOf(modified));
    // From here the values are fixed, so stored acquisitions differ only in title, client, created
    // and modified dates, and ID.
    rs[QStringLiteral("dtDate")].SetValue(dayOf("01/05/2001"));
    rs[QStringLiteral("dtDisposal")].SetValue(dayOf("01/05/2011"));
    rs[QStringLiteral("sngCost")].SetValue(10000.0f);
    rs[QStringLiteral("sngDisposalValue")].SetValue(30000.0f);
    rs[QStringLiteral("sngIncidentalCosts")].SetValue(0.0f);
    rs[QStringLiteral("sngIncidentalDisposalCosts")].SetValue(0.0f);
    rs[QStringLiteral("sngTaxRate")].SetValue(18.0f);
    rs[QStringLiteral("strDescription")].SetValue(QStringLiteral("Ordinary shares"));
    rs[QStringLiteral("sngAnnualExemption")].SetValue(10600.0f);
    rs[QStringLiteral("sngLoses")].SetValue(0.0f);
    rs[QStringLiteral("dbl1982Value")].SetValue(vb::Currency());
    rs[QStringLiteral("blnRebase")].SetValue(false);
    rs[QStringLiteral("dtBusinessQual")].SetValue(vb::Date(0));
    rs[QStringLiteral("dblRelief")].SetValue(vb::Currency());
    // With 0 the number given by the table is read back; with 7 the row's ID is overwritten by 7.
    // Either way id holds the row's number for the return.
    if (id == 0)
        id = vb::CLng(rs[QStringLiteral("ID")].Value());
    else
        rs[QStringLiteral("ID")].SetValue(id);
    rs.Update();
    rs.Close();
    return id;
}

void ShellTest::storeChildRows(qint32 acquisitionId)
{
    db::Database &db = modSetupGlobal::objActiveDetails->dbMain;
    const QString id = QString::number(acquisitionId);
    db.Execute(QStringLiteral("INSERT INTO tblClaims (acqID, s165) VALUES (") + id + QStringLiteral(", 0)"));
    // Value is bracketed because it is a reserved word in Access SQL.
    db.Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Value]) VALUES (") + id + QStringLiteral(", 500)"));
    db.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, Business) VALUES (") + id
               + QStringLiteral(", 1, True)"));
}

// Counts by stepping through the rows, so an empty result gives 0, while a SELECT COUNT(*) query
// gives 1 for its single row.
int ShellTest::rowCount(const QString &sql)
{
    db::Recordset rs = modSetupGlobal::objActiveDetails->dbMain.OpenRecordset(sql);
    int n = 0;
    while (!rs.EOF_()) {
        ++n;
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

// Reads under the same two names that store writes to. The default "(none)" lets a test tell a
// missing setting from an empty one.
QString ShellTest::setting(const QString &key, const QString &defaultValue)
{
    return settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), key, defaultValue);
}

void ShellTest::store(const QString &key, const QString &value)
{
    settings::SaveSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), key, value);
}

// Must match the text built in TestVaultry.cpp character for character. That text gains a suffix
// for a wrong password or file, so a match also shows that both were right.
QString ShellTest::backupCall(int job, bool databaseOpen)
{
    return QStringLiteral("BackupRestore job %1 of Pelmar, Pelmar.mdb, Pelmar.mdb, Pelmar; database %2")
        .arg(job)
        .arg(databaseOpen ? QStringLiteral("open") : QStringLiteral("closed"));
}

} // namespace pelmartest
