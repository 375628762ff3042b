/*
 * Gives each test a fresh encrypted database, a simulated removable drive and a component object,
 * and drives the modal dialog without a user. SetUp builds the folders and the database, points
 * the drive lookup at made-up system files and creates the object through the registry. A test
 * queues the answers to the expected messages and then calls run, which installs a hook that hands
 * the open dialog to the test's own function. The hook and the drive lookup are global state, so
 * TearDown resets both.
 */
#pragma once

#include "backup/IVaultry.h"
#include "backup/frmBackupRestore.h"
#include "platform/archive/DriveInfo.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/ModalHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

namespace vaultrytest {

// The dialog class (its accessor function hides the class name).
using Dialog = class frmBackupRestore;

// Holds a semicolon and both kinds of quote, characters that would upset a connect string or a
// statement built without care.
inline const QString kPassword = QStringLiteral("k3y;for'the\"db");
// Starts with Monday to match QDate::dayOfWeek, and stays English whatever the locale.
inline const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

/**
 * A database folder with an encrypted Pelmar.mdb of a few acquisition rows, a mount table in which
 * "<root>/stick" is a removable drive and everything else one fixed disk, and Vaultry's clsMain made
 * through the component registry.
 */
class VaultryTest : public pelmartest::PelmarTest {
protected:
    void SetUp() override
    {
        dbFolder = env.root() + QStringLiteral("/Database");
        // The canonical path is used because the temporary folder may be reached through a link,
        // while a mount table lists resolved paths.
        stick = QDir(env.root()).canonicalPath() + QStringLiteral("/stick");
        QDir().mkpath(dbFolder);
        QDir().mkpath(stick);
        dbPath = dbFolder + QStringLiteral("/Pelmar.mdb");
        createDatabase(dbPath, kPassword, 3);
        // Needs stick to be set, since its path is written into the table.
        writeMountTable();
        // The library has to be registered before an object can be created by its ProgID.
        com::ComponentRegistry::registerLibrary(QStringLiteral(VAULTRY_PATH));
        vaultry = com::createObjectAs<Vaultry::_clsMain>(QLatin1String(Vaultry::kClsMainProgId));
    }

    void TearDown() override
    {
        ui::ModalHook::clear();
        // Empty arguments take the made-up files away again, so they do not reach the next test.
        archive::DriveInfo::setSystemFiles({}, {});
    }

    // A database of the program: its acquisitions and the other tables every version holds.
    static void createDatabase(const QString &path, const QString &password, int rows,
                               const QStringList &otherTables = {"tblAssetStatus", "tblClaims", "tblClient", "tblEnhancement",
                                                                 "tblIndexation", "tblAnnualExemption", "tblTaxRates"})
    {
        db::Database d = db::DBEngine::CreateDatabase(path, password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
        d.Execute(QStringLiteral("CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(50), dblCost Double)"));
        for (const QString &table : otherTables)
            d.Execute(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (ID Counter)"));
        // Closed before addRows opens the same file with a connection of its own.
        d.Close();
        addRows(path, password, rows);
    }

    static void addRows(const QString &path, const QString &password, int rows)
    {
        db::Database d = db::DBEngine::OpenDatabase(path, false, false,
                                                    password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
        // Numbering starts at 0 on each call, so titles repeat between calls; the tests rely on
        // the row count.
        for (int i = 0; i < rows; ++i)
            d.Execute(QStringLiteral("INSERT INTO tblAcquisition (strSaveTitle, dblCost) VALUES ('Row %1', %2)")
                          .arg(i).arg(1000 + i));
        d.Close();
    }

    long rows() const
    {
        // Opens read-only with kPassword, so a call also shows that the live file still opens with
        // that password.
        db::Database d = db::DBEngine::OpenDatabase(dbPath, false, true, QStringLiteral(";pwd=") + kPassword);
        const long n = d.TableDefs(QStringLiteral("tblAcquisition")).RecordCount();
        d.Close();
        return n;
    }

    // Runs BackupRestore for the job; act drives the dialog once it is up.
    bool run(int job, const std::function<void(Dialog &)> &act)
    {
        // The cast to a reference throws std::bad_cast if another kind of form comes up, instead
        // of driving the wrong dialog.
        ui::ModalHook::set([act](ui::Form &form) { act(dynamic_cast<Dialog &>(form)); });
        // Job 0 takes a backup and job 1 restores one.
        const bool result = vaultry->BackupRestore(static_cast<std::int16_t>(job), QStringLiteral("Pelmar"), dbPath,
                                                   QStringLiteral("Pelmar.mdb"), QStringLiteral("Pelmar.mdb"),
                                                   kPassword, QStringLiteral("Pelmar"));
        // Cleared so that a dialog opened later does not run this test's function.
        ui::ModalHook::clear();
        return result;
    }

    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the 1 taken off: Wednesday is 3 and
    // reads kDays[2].
    static QString dayName() { return QString::fromLatin1(kDays[QDate::currentDate().dayOfWeek() - 1]); }
    static QString day3() { return dayName().left(3); }
    // On a Wednesday this is "<root>/Database/BACKUP/Wed".
    QString quickFolder() const { return dbFolder + QStringLiteral("/BACKUP/") + day3(); }
    // A folder that does not exist gives an empty list, just as one without archives does.
    static QStringList archivesIn(const QString &folder) { return QDir(folder).entryList({"*.zip"}, QDir::Files); }

    void writeMountTable()
    {
        const QString table = env.root() + QStringLiteral("/mountinfo");
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines follow the layout of Linux mountinfo: the third field is the device number and the
        // fifth the mount point. Paths outside the stick fall to the root entry, 8:1.
        f.write("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
        f.write("2 1 2:0 / " + stick.toUtf8() + " rw - vfat /dev/sdz1 rw\n");
        f.close();
        // The stick's block device says it is removable.
        const QString sys = env.root() + QStringLiteral("/sys");
        // In sysfs the removable flag belongs to the disk, one level above the folder of its
        // partition, so the flag goes into sdz and the link below leads to sdz1.
        QDir().mkpath(sys + QStringLiteral("/devices/usb1/sdz/sdz1"));
        QDir().mkpath(sys + QStringLiteral("/dev/block"));
        QFile removable(sys + QStringLiteral("/devices/usb1/sdz/removable"));
        ASSERT_TRUE(removable.open(QIODevice::WriteOnly));
        removable.write("1\n");
        removable.close();
        // The link is named after the device number in the stick's mount line, which ties the
        // mount to the flag.
        QFile::link(sys + QStringLiteral("/devices/usb1/sdz/sdz1"), sys + QStringLiteral("/dev/block/2:0"));
        archive::DriveInfo::setSystemFiles(table, sys + QStringLiteral("/dev/block"));
    }

    QString dbFolder;
    QString dbPath;
    // Kept without a trailing slash, so tests can check that one is added.
    QString stick;
    std::unique_ptr<Vaultry::_clsMain> vaultry;
};

} // namespace vaultrytest
