/*
 * Checks the path, drive and folder functions behind the backup against real files under the test
 * root. The fixture writes the program names, database name and database folder into modMain,
 * which is shared module state, before each of its tests. The tests then build folders, call the
 * functions and look at what is on disk or in modMain. The drive type belongs to that state:
 * SaveExternalPath sets it, and ClassifyExternalDrive works it out again from the saved path.
 */
#include "VaultryTestSupport.h"

#include "backup/modFolders.h"
#include "backup/modMain.h"
#include "platform/settings/SettingsStore.h"

using namespace vaultrytest;

namespace {

class modulesTest : public VaultryTest {
protected:
    void SetUp() override
    {
        VaultryTest::SetUp();
        modMain::setProgramName("Pelmar");
        modMain::setProgramNameInReg("Pelmar");
        modMain::setDatabaseName("Pelmar.mdb");
        modMain::setDatabaseFolder(dbPath);
    }

    // Makes the missing parent folders and a one-byte file. A failed ASSERT here leaves touch
    // alone, and the calling test goes on.
    void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

} // namespace

TEST(modMainTest, DatabaseFolderIsCutAtTheDatabaseName)
{
    struct Case { const char *path; const char *folder; };
    // The cut is at the first match of the name, ignoring case: /Pelmar.mdb/Pelmar.mdb gives / and
    // not /Pelmar.mdb/. A path without the name is taken as a folder and gets a closing slash if
    // it lacks one.
    const Case cases[] = {
        {"/Prog/Database/Pelmar.mdb", "/Prog/Database/"},
        {"/Data/PELMAR.MDB", "/Data/"},
        {"/Pelmar.mdb/Pelmar.mdb", "/"},
        {"/Data/Folder", "/Data/Folder/"},
        {"/Data/Folder/", "/Data/Folder/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modMain::FolderOfDatabase(c.path, "Pelmar.mdb"), c.folder) << c.path;
}

TEST_F(modulesTest, SavedLocationOnRemovableMediaEndsInASeparator)
{
    QDir().mkpath(stick + "/Backups");
    QDir().mkpath(env.root() + "/fixed/Backups");
    modMain::SaveExternalPath(stick + "/Backups");
    EXPECT_EQ(modMain::GetExternalPath(), stick + "/Backups/");
    EXPECT_EQ(modMain::ExternalDriveType(), archive::DriveInfo::Removable);

    // The path on the fixed drive is kept as given, with no separator added.
    modMain::SaveExternalPath(env.root() + "/fixed/Backups");
    EXPECT_EQ(modMain::GetExternalPath(), env.root() + "/fixed/Backups");
    EXPECT_EQ(modMain::ExternalDriveType(), archive::DriveInfo::Fixed);
}

TEST_F(modulesTest, ClassifyKnowsOnlyADriveRootAsRemovable)
{
    modMain::SaveExternalPath(stick + "/");
    modFolders::ClassifyExternalDrive();
    EXPECT_EQ(modMain::ExternalDriveType(), archive::DriveInfo::Removable);
    EXPECT_TRUE(modMain::ExternalIsRemovable());
    // A folder below the root of the same stick is not a drive root, so ClassifyExternalDrive
    // answers NoRootDir, although SaveExternalPath reports a folder on the stick as removable.
    QDir().mkpath(stick + "/Sub");
    modMain::SaveExternalPath(stick + "/Sub/");
    modFolders::ClassifyExternalDrive();
    EXPECT_EQ(modMain::ExternalDriveType(), archive::DriveInfo::NoRootDir);
    EXPECT_FALSE(modMain::ExternalIsRemovable());
}

TEST_F(modulesTest, PrepareBackupFoldersKeepsUpperCaseLogsAndTheArchives)
{
    const QString work = dbFolder + "/BACKUP/Mon";
    touch(work + "/A.LOG");
    touch(work + "/b.log");
    touch(work + "/PelmarMon.CAT");
    touch(work + "/PelmarMon_COPY_1.zip");
    // A.LOG goes to LOGS. b.log does not arrive there, yet it is gone from the work folder too, as
    // the last check shows.
    modFolders::PrepareBackupFolders(work);
    EXPECT_TRUE(QFileInfo::exists(dbFolder + "/BACKUP/LOGS/A.LOG"));
    EXPECT_FALSE(QFileInfo::exists(dbFolder + "/BACKUP/LOGS/b.log"));
    EXPECT_TRUE(QFileInfo(dbFolder + "/BACKUP/Ext").isDir());
    EXPECT_EQ(QDir(work).entryList(QDir::Files), (QStringList{"PelmarMon.CAT", "PelmarMon_COPY_1.zip"}));
}

TEST_F(modulesTest, OtherArchivesAreFoundAndDeletedWhateverTheirCase)
{
    const QString folder = env.root() + "/ext/";
    touch(folder + "PelmarMon_COPY_1.zip");
    touch(folder + "PelmarMon_COPY_2.ZIP");
    touch(folder + "pelmarmon_copy_3.Zip");
    touch(folder + "PelmarTue_COPY_1.zip");
    touch(folder + "PelmarMon_COPY_4.txt");
    const QString pattern = folder + "PelmarMon_COPY_*.zip";
    EXPECT_TRUE(modFolders::OtherBackupFileExists(pattern));
    EXPECT_FALSE(modFolders::OtherBackupFileExists(folder + "PelmarWed_COPY_*.zip"));
    // Matching ignores case, so archives 1, 2 and 3 fit the pattern, and the second argument
    // spares number 2. The Tuesday archive and the txt file do not fit.
    EXPECT_TRUE(modFolders::DeleteOtherBackupFiles(pattern, folder + "PelmarMon_COPY_2.ZIP"));
    QStringList left = QDir(folder).entryList(QDir::Files);
    // Sorted so that the comparison does not hang on the order in which the folder is read.
    left.sort();
    EXPECT_EQ(left, (QStringList{"PelmarMon_COPY_2.ZIP", "PelmarMon_COPY_4.txt", "PelmarTue_COPY_1.zip"}));
    EXPECT_FALSE(modFolders::OtherBackupFileExists(pattern, folder + "PelmarMon_COPY_2.ZIP"));
}

TEST_F(modulesTest, ArchiveLogFilesMovesTheLogsOut)
{
    QDir().mkpath(dbFolder + "/BACKUP/LOGS");
    touch(dbFolder + "/BACKUP/Ext/Mon/PelmarMon.LOG");
    touch(dbFolder + "/BACKUP/Ext/Mon/other.log");
    modFolders::ArchiveLogFiles(dbFolder + "/BACKUP/Ext/Mon");
    EXPECT_TRUE(QFileInfo::exists(dbFolder + "/BACKUP/LOGS/PelmarMon.LOG"));
    // No file stays behind: other.log has left the folder as well.
    EXPECT_TRUE(QDir(dbFolder + "/BACKUP/Ext/Mon").entryList(QDir::Files).isEmpty());
}
