// Saves, restores and repairs killed at random moments. Each trial runs one operation in a child
// process (this program again, in the CrashChild test), kills it with SIGKILL somewhere inside the
// operation, and reads the database as the next start would: it must open with the installation's
// password, pass the integrity check, hold no orphan child rows, and every acquisition must be
// wholly as it was before the operation or wholly as the operation leaves it.
//
// PELMAR_CRASH_TRIALS sets the trials per operation (tools/crash-injection runs 200 each).
#include "tests/crash/DatabaseCheck.h"
#include "tests/journey/AcquisitionSteps.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "backup/frmBackupRestore.h"
#include "platform/db/DBEngine.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Form.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;
using pelmartest::TextMatcher;
using namespace pelmartest::steps;
using pelmartest::crash::DatabaseState;

namespace {

const QString kSaveName = QStringLiteral("Crash shares");

// A line the parent reads from the child.
void tellParent(const QString &line)
{
    std::printf("crash: %s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

/** The child: one operation on a copy of the prepared database folder, told by the environment. */
class CrashChild : public pelmartest::ShellTest {
protected:
    CrashChild()
    {
        useRealBackupComponent();
        // The main window's check of the annual exemption would ask at a moment of its own.
        store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
    }

    QString databaseFolder() const { return env.programFolder() + QStringLiteral("/Database"); }

    void save() { frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click(); settle(); }

    // The first state: the acquisition typed and saved, and backed up. The second: it changed and saved.
    void prepare(const QString &templateFolder)
    {
        showMainWindow();
        // An acquisition stored earlier, which none of the operations may touch. It takes ID 1, which
        // start-up's upgrade of an old tax rate looks at.
        storeChildRows(storeAcquisition(QStringLiteral("Earlier shares"), QStringLiteral("Bo Lane")));
        frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
        typeNewAcquisition(modals);
        env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), kSaveName);
        save();
        env.answers().expect(QStringLiteral("Backup successful."), ui::vbOK);
        modals.expect(QStringLiteral("frmBackupRestore"),
                      [](ui::Form &f) { static_cast<class frmBackupRestore &>(f).cmdRunOption.setValue(true); });
        frmMDI().mnuBackup.trigger();
        settle();
        // The backup is restored as a file picked from another place: the catalogue of the quick
        // location names this run's own folders.
        QDirIterator archives(databaseFolder(), {QStringLiteral("*.zip")}, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(archives.hasNext());
        archives.next();
        QDir().mkpath(templateFolder + QStringLiteral("/archive"));
        ASSERT_TRUE(QFile::copy(archives.filePath(), templateFolder + QStringLiteral("/archive/") + archives.fileName()));
        ASSERT_TRUE(copyFolder(databaseFolder(), templateFolder + QStringLiteral("/old")));
        changeAcquisition(modals);
        save();
        ASSERT_TRUE(copyFolder(databaseFolder(), templateFolder + QStringLiteral("/new")));
    }

    void saveChanges()
    {
        showMainWindow();
        objActiveDetails->OpenAcquisition(kSaveName);
        settle();
        changeAcquisition(modals);
        tellParent(QStringLiteral("go"));
        save();
    }

    void restore(const QString &templateFolder)
    {
        const QString archive = QDir(templateFolder + QStringLiteral("/archive")).entryList(QDir::Files).value(0);
        const QString picked = env.root() + QStringLiteral("/Old/") + archive;
        QDir().mkpath(env.root() + QStringLiteral("/Old"));
        ASSERT_TRUE(QFile::copy(templateFolder + QStringLiteral("/archive/") + archive, picked));
        showMainWindow();
        env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from", picked);
        env.answers().expect(QStringLiteral("Backup Catalog successfully created."), ui::vbOK);
        env.answers().expect(QStringLiteral("Pelmar.mdb File successfully restored."), ui::vbOK);
        modals.expect(QStringLiteral("frmBackupRestore"), [](ui::Form &f) {
            auto &d = static_cast<class frmBackupRestore &>(f);
            d.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
            d.chkReExt.setValue(ui::vbChecked);
            tellParent(QStringLiteral("go"));
            d.cmdRunOption.setValue(true);
        });
        frmMDI().mnuRestore.trigger();
        settle();
    }

    void repair()
    {
        showMainWindow();
        env.answers().expect(QStringLiteral("Repair Complete"), ui::vbOK);
        modals.expect(QStringLiteral("frmBackupRestore"), [](ui::Form &f) {
            auto &d = static_cast<class frmBackupRestore &>(f);
            tellParent(QStringLiteral("go"));
            d.cmdRepair.setValue(true);
            d.cmdCancel.setValue(true);
        });
        frmMDI().mnuBackup.trigger();
        settle();
    }
};

// Not a test of its own (so disabled): the child process of the tests below.
TEST_F(CrashChild, DISABLED_RunsTheOperationTheParentNames)
{
    const QString operation = qEnvironmentVariable("PELMAR_CRASH_OPERATION");
    const QString templateFolder = qEnvironmentVariable("PELMAR_CRASH_TEMPLATE");
    if (operation == QLatin1String("prepare")) {
        prepare(templateFolder);
    } else {
        const QString start = operation == QLatin1String("save") ? QStringLiteral("/old") : QStringLiteral("/new");
        ASSERT_TRUE(copyFolder(templateFolder + start, databaseFolder()));
        tellParent(QStringLiteral("database ") + databaseFolder() + QStringLiteral("/Pelmar.mdb"));
        if (operation == QLatin1String("save"))
            saveChanges();
        else if (operation == QLatin1String("restore"))
            restore(templateFolder);
        else
            repair();
    }
    tellParent(QStringLiteral("done"));
    const QString result = qEnvironmentVariable("PELMAR_CRASH_RESULT");
    if (!result.isEmpty() && operation != QLatin1String("prepare")) {
        objActiveDetails->dbMain.Close();
        db::DBEngine::CloseIdleConnections();
        EXPECT_TRUE(QFile::copy(databaseFolder() + QStringLiteral("/Pelmar.mdb"), result));
    }
    // The folders stay until the parent has seen the end: a kill that comes now finds them whole.
    while (std::fgetc(stdin) != EOF) {
    }
}

/** The parent: prepares both states once, then runs the trials of one operation. */
class CrashInjectionTest : public ::testing::Test {
protected:
    struct Run {
        QString database;
        qint64 goToEnd = -1; // milliseconds from "go" to the end, for a run left alone
        bool killed = false;
        QString output;
    };

    static void SetUpTestSuite()
    {
        templateFolder = new QTemporaryDir;
        const Run prepared = runChild(QStringLiteral("prepare"), -1);
        ASSERT_TRUE(prepared.output.contains(QStringLiteral("crash: done"))) << prepared.output.toStdString();
        const QString password =
            settings::InstallationSettings(qEnvironmentVariable("PELMAR_DELIVERED_DIR")).databasePassword();
        oldState = new DatabaseState(pelmartest::crash::readDatabase(templateFolder->filePath("old/Pelmar.mdb"), password));
        newState = new DatabaseState(pelmartest::crash::readDatabase(templateFolder->filePath("new/Pelmar.mdb"), password));
        installationPassword = new QString(password);
    }

    static void TearDownTestSuite()
    {
        delete templateFolder;
        delete oldState;
        delete newState;
        delete installationPassword;
    }

    // Runs the child for the operation and kills it killAfter milliseconds after it said "go"
    // (never when negative).
    static Run runChild(const QString &operation, qint64 killAfter, const QString &result = QString())
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PELMAR_CRASH_OPERATION"), operation);
        environment.insert(QStringLiteral("PELMAR_CRASH_TEMPLATE"), templateFolder->path());
        environment.insert(QStringLiteral("PELMAR_CRASH_RESULT"), result);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CrashChild.DISABLED_RunsTheOperationTheParentNames"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        Run run;
        QElapsedTimer sinceGo;
        QByteArray buffer;
        bool finished = false;
        while (child.state() != QProcess::NotRunning || child.bytesAvailable()) {
            child.waitForReadyRead(sinceGo.isValid() && killAfter >= 0 ? 1 : 50);
            buffer += child.readAll();
            qsizetype end;
            while ((end = buffer.indexOf('\n')) >= 0) {
                const QString line = QString::fromLocal8Bit(buffer.left(end));
                buffer.remove(0, end + 1);
                run.output += line + QLatin1Char('\n');
                if (line.startsWith(QLatin1String("crash: database ")))
                    run.database = line.mid(16);
                if (line == QLatin1String("crash: go"))
                    sinceGo.start();
                if (line == QLatin1String("crash: done")) {
                    if (sinceGo.isValid())
                        run.goToEnd = sinceGo.elapsed();
                    finished = true;
                    child.closeWriteChannel();
                }
            }
            if (killAfter >= 0 && !finished && sinceGo.isValid() && sinceGo.elapsed() >= killAfter
                && child.state() == QProcess::Running) {
                child.kill();
                run.killed = true;
                child.waitForFinished();
            }
        }
        child.waitForFinished();
        return run;
    }

    static int trials(int inTheSuite)
    {
        const int asked = qEnvironmentVariableIntValue("PELMAR_CRASH_TRIALS");
        return asked > 0 ? asked : inTheSuite;
    }

    // Runs the operation once left alone, then the trials, each killed at a random moment of the time
    // it took; expects every database sound and every acquisition wholly as before or as after the
    // operation left alone.
    static void killAtRandom(const QString &operation, const DatabaseState &before)
    {
        ASSERT_TRUE(before.sound()) << before.failure.toStdString();
        const QString result = templateFolder->filePath(operation + QStringLiteral("-result.mdb"));
        const Run alone = runChild(operation, -1, result);
        ASSERT_GE(alone.goToEnd, 0) << alone.output.toStdString();
        const DatabaseState after = pelmartest::crash::readDatabase(result, *installationPassword);
        ASSERT_TRUE(after.sound()) << after.failure.toStdString();
        const qint64 span = std::max<qint64>(alone.goToEnd, 1);
        const int count = trials(24);
        int killed = 0, damaged = 0, halfSaved = 0;
        for (int i = 0; i < count; ++i) {
            const qint64 at = QRandomGenerator::global()->bounded(span + span / 10 + 1);
            const Run run = runChild(operation, at);
            ASSERT_FALSE(run.database.isEmpty()) << run.output.toStdString();
            // A run that finished before its moment came cleaned up after itself, as the suite does.
            if (!run.killed)
                continue;
            ++killed;
            const DatabaseState state = pelmartest::crash::readDatabase(run.database, *installationPassword);
            if (!state.sound()) {
                ++damaged;
                ADD_FAILURE() << "killed " << at << " ms in: " << state.failure.toStdString() << " integrity "
                              << state.integrity.toStdString() << ", " << state.orphans << " orphan rows";
            }
            for (auto it = state.acquisitions.cbegin(); it != state.acquisitions.cend(); ++it) {
                if (it.value() != before.acquisitions.value(it.key()) && it.value() != after.acquisitions.value(it.key())) {
                    ++halfSaved;
                    ADD_FAILURE() << "killed " << at << " ms in, " << it.key().toStdString() << " is neither before nor after:\n"
                                  << it.value().toStdString();
                }
            }
            if (state.acquisitions.keys() != before.acquisitions.keys() && state.acquisitions.keys() != after.acquisitions.keys())
                ADD_FAILURE() << "killed " << at << " ms in, the acquisitions stored changed";
            QDir(QFileInfo(run.database).absolutePath() + QStringLiteral("/../..")).removeRecursively();
        }
        std::printf("crash injection of %s: %d trials, %d killed inside %lld ms, %d databases damaged, %d acquisitions "
                    "half-saved\n",
                    operation.toLocal8Bit().constData(), count, killed, static_cast<long long>(span), damaged, halfSaved);
    }

    static QTemporaryDir *templateFolder;
    static DatabaseState *oldState;
    static DatabaseState *newState;
    static QString *installationPassword;
};

QTemporaryDir *CrashInjectionTest::templateFolder = nullptr;
DatabaseState *CrashInjectionTest::oldState = nullptr;
DatabaseState *CrashInjectionTest::newState = nullptr;
QString *CrashInjectionTest::installationPassword = nullptr;

TEST_F(CrashInjectionTest, ASaveKilledAnywhereLeavesTheAcquisitionWhollyOldOrWhollyNew)
{
    killAtRandom(QStringLiteral("save"), *oldState);
}

TEST_F(CrashInjectionTest, ARestoreKilledAnywhereLeavesTheDatabaseAsItWasOrAsTheBackup)
{
    killAtRandom(QStringLiteral("restore"), *newState);
}

TEST_F(CrashInjectionTest, ARepairKilledAnywhereLeavesEveryAcquisitionAsItWas)
{
    killAtRandom(QStringLiteral("repair"), *newState);
}

} // namespace
