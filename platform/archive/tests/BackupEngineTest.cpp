/*
 * Runs the backup engine end to end on real files in a temporary folder and checks result codes,
 * callbacks and what is left on disk. The fixture writes a small database file, and its two
 * helpers build the jobs: a backup goes to the destination folder, a restore goes to a separate
 * Temp folder, so the live file can be compared afterwards. A restore needs a catalogue first,
 * which comes either from an earlier backup or from createCatalogue on an archive built by hand.
 * Callbacks set through engine.events() report to local variables of the test.
 */
#include "platform/archive/ArchiveContents.h"
#include "platform/archive/BackupEngine.h"
#include "platform/archive/Catalogue.h"
#include "platform/archive/DriveInfo.h"
#include "platform/archive/ResultCode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace archive;

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected text fails instead of
// stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Writes a zip whose entries carry the given names, as another program might.
void craftArchive(const QString &path, const std::vector<std::pair<std::string, std::string>> &entries,
                  bool asLink = false)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto &[name, content] : entries) {
        // With a last argument of 0 libzip neither copies nor frees the buffer, and it reads the
        // bytes only in zip_close. The strings in entries must therefore stay alive until then,
        // which is why the loop takes references and not copies.
        zip_source_t *src = zip_source_buffer(zip, content.data(), content.size(), 0);
        const zip_int64_t i = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // The Unix mode belongs in the upper 16 bits of the attributes. 0120777 is a symbolic link
        // with full permissions, and the entry's content then serves as the link's target.
        if (asLink)
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

/** A database folder with one file, a destination and a work folder, all fresh per test. */
class BackupEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = tmp.filePath("Database/Pelmar.mdb");
        dest = tmp.filePath("Database/BACKUP/Mon");
        writeFile(db, "first content");
        // Work folder and destination are the same here, which is why a test finds PelmarMon.LOG
        // among the archives in dest.
        engine.setWorkFolder(dest);
    }

    BackupJob backupJob() const
    {
        FileSelection selection;
        selection.setFilePattern(db);
        BackupJob job;
        job.setSelection(selection);
        job.setDestinationFolder(dest);
        job.setJobName("PelmarMon");
        return job;
    }

    // The spec is a file pattern: the full path of db picks that one file by name, "*<R>" picks
    // entries at any depth. Files land in Database/Temp and not beside the live database.
    RestoreJob restoreJob(const QString &spec) const
    {
        FileSelection selection;
        selection.setFilePattern(spec);
        RestoreJob job;
        job.setJobName("PelmarMon");
        job.setSelection(selection);
        job.setRestoreFolder(tmp.filePath("Database/Temp"));
        return job;
    }

    QTemporaryDir tmp;
    QString db;
    QString dest;
    BackupEngine engine;
};

} // namespace

// Three different contents tell the sources apart: copy 1 holds the first, copy 2 the second, and
// the live file is changed once more afterwards. Only a restore from the newest copy can yield
// "second content".
TEST_F(BackupEngineTest, RestoreGivesBackTheContentOfTheLatestBackup)
{
    BackupJob job = backupJob();
    ASSERT_EQ(engine.backup(job), Success);
    EXPECT_EQ(job.archivePath(), QDir(dest).filePath("PelmarMon_COPY_1.zip"));
    EXPECT_EQ(job.copyPattern(), dest + "/PelmarMon_COPY_*.zip");
    writeFile(db, "second content");
    ASSERT_EQ(engine.backup(job), Success);
    EXPECT_EQ(QFileInfo(job.archivePath()).fileName(), "PelmarMon_COPY_2.zip");
    writeFile(db, "changed after the backups");

    QString location;
    QDateTime taken;
    // The handler writes to locals by reference and stays installed in the engine, so location and
    // taken must outlive every later engine call in this test.
    engine.events().backupDate = [&](const QString &, const QString &where, const QDateTime &when) {
        location = where;
        taken = when;
    };
    ASSERT_EQ(engine.findBackup(restoreJob(db).selection(), "PelmarMon"), Success);
    // The reported folder ends in a slash, while dest itself has none.
    EXPECT_EQ(location, dest + "/");
    EXPECT_LE(qAbs(taken.secsTo(QDateTime::currentDateTime())), 60);

    RestoreJob restore = restoreJob(db);
    ASSERT_EQ(engine.restore(restore), Success);
    const QString staged = tmp.filePath("Database/Temp/Pelmar.mdb");
    EXPECT_EQ(restore.restoredFiles(), QStringList{staged});
    EXPECT_EQ(readAll(staged), "second content");
    EXPECT_TRUE(readAll(QDir(dest).filePath("PelmarMon.LOG")).contains("Restore PelmarMon: (0)"));
}

TEST_F(BackupEngineTest, ArchiveHoldsTheFileUnderItsNameAndTheJobInItsComment)
{
    BackupJob job = backupJob();
    // Starting at -1 makes the check fail if progress is never reported; only the last reported
    // value is kept.
    int last = -1;
    engine.events().progress = [&](int p) { last = p; };
    ASSERT_EQ(engine.backup(job), Success);
    EXPECT_EQ(last, 100);
    ArchiveContents contents;
    ASSERT_EQ(contents.read(job.archivePath()), Success);
    EXPECT_EQ(contents.jobName(), "PelmarMon");
    ASSERT_EQ(contents.entries().size(), 1);
    EXPECT_EQ(contents.entries()[0].name, "Pelmar.mdb");
    // "first content" is 13 bytes long, so changing the text in SetUp changes this number too.
    EXPECT_EQ(contents.entries()[0].size, 13);
}

// No backup has run in this fixture, so both calls must stop at the missing catalogue before
// looking for an archive.
TEST_F(BackupEngineTest, FindAndRestoreWithoutCatalogueReportNoCatalogue)
{
    EXPECT_EQ(engine.findBackup(restoreJob(db).selection(), "PelmarMon"), NoCatalogue);
    RestoreJob restore = restoreJob(db);
    EXPECT_EQ(engine.restore(restore), NoCatalogue);
    EXPECT_EQ(resultText(NoCatalogue), "No catalog files were found.");
}

TEST_F(BackupEngineTest, MissingSelectedFileIsReportedAndNothingWritten)
{
    QFile::remove(db);
    QStringList reported;
    engine.events().fileNotFound = [&](const QString &file, const QString &) { reported.append(file); };
    BackupJob job = backupJob();
    EXPECT_EQ(engine.backup(job), NothingSelected);
    EXPECT_EQ(reported, QStringList{db});
    // Listing a folder that does not exist also gives an empty list, so this holds whether or not
    // the engine created dest.
    EXPECT_TRUE(QDir(dest).entryList({"*.zip"}, QDir::Files).isEmpty());
}

// One bad entry must refuse the whole archive: in the "parent" case a harmless Pelmar.mdb follows
// the bad entry and still may not be written. Each pass overwrites the archive at the same path
// and catalogues it again before restoring.
TEST_F(BackupEngineTest, CraftedEntriesThatLeaveTheFolderRestoreNothing)
{
    struct Case { const char *label; std::vector<std::pair<std::string, std::string>> entries; bool link; };
    const std::vector<Case> cases = {
        {"parent", {{"../Pelmar.mdb", "evil"}, {"Pelmar.mdb", "good"}}, false},
        {"deep parent", {{"a/../../outside.txt", "evil"}}, false},
        {"absolute", {{"/tmp/outside.txt", "evil"}}, false},
        {"backslash", {{"..\\outside.txt", "evil"}}, false},
        {"link", {{"Pelmar.mdb", "/etc/passwd"}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString crafted = tmp.filePath("Other/PelmarMon_COPY_1.zip");
        QDir().mkpath(tmp.filePath("Other"));
        craftArchive(crafted, c.entries, c.link);
        ASSERT_EQ(engine.createCatalogue("PelmarMon", crafted), Success);
        // The recursive pattern also selects names such as ../Pelmar.mdb, so the refusal has to
        // come from the restore and not from the entry being passed over.
        RestoreJob restore = restoreJob("*<R>");
        EXPECT_EQ(engine.restore(restore), UnsafeEntry);
        EXPECT_EQ(readAll(db), "first content");
        // Seen from Database/Temp, a/../../outside.txt ends up here: the first ".." cancels a, the
        // second leaves Temp. The backslash case would land in the same place if its separator
        // were honoured.
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath("Database/outside.txt")));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath("outside.txt")));
        // QDir::System adds broken links and special files to the listing, so a link written
        // without a valid target would show up as well.
        EXPECT_TRUE(QDir(tmp.filePath("Database/Temp")).entryList(QDir::Files | QDir::System).isEmpty());
    }
}

TEST_F(BackupEngineTest, DamagedArchivesAreRefused)
{
    // Not a zip at all: refused when catalogued.
    const QString junk = tmp.filePath("Other/PelmarMon_COPY_1.zip");
    writeFile(junk, "this is not an archive");
    EXPECT_EQ(engine.createCatalogue("PelmarMon", junk), ArchiveDamaged);

    // A real backup whose stored data was altered afterwards: refused at restore, target untouched.
    BackupJob job = backupJob();
    // A fixed formula gives the same bytes on each run, with values from 0 to 250: index 0 gives
    // 0, index 1 gives 7919 % 251 = 138. The 8192 bytes give the archive a body far larger than
    // the short contents used elsewhere.
    QByteArray noise(8192, 0);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + i / 13) % 251);
    writeFile(db, noise);
    ASSERT_EQ(engine.backup(job), Success);
    QFile f(job.archivePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.size() / 3; // inside the stored data
    // XOR with a non-zero value changes the byte whatever it was. The length stays the same, so
    // writing everything back from position 0 replaces the file exactly without truncating it.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    f.seek(0);
    f.write(bytes);
    f.close();
    // An older staged file is put in place first, so the test can tell a refused restore from one
    // that removed or replaced its target.
    writeFile(tmp.filePath("Database/Temp/Pelmar.mdb"), "staged before");
    RestoreJob restore = restoreJob(db);
    EXPECT_EQ(engine.restore(restore), ArchiveDamaged);
    EXPECT_EQ(readAll(tmp.filePath("Database/Temp/Pelmar.mdb")), "staged before");
}

// The verifier has to see the complete restored content while the old target is still in place;
// returning false must then drop the new copy and keep the old file.
TEST_F(BackupEngineTest, VerifierRejectionLeavesTheTargetAlone)
{
    BackupJob job = backupJob();
    ASSERT_EQ(engine.backup(job), Success);
    writeFile(tmp.filePath("Database/Temp/Pelmar.mdb"), "staged before");
    RestoreJob restore = restoreJob(db);
    QString checked;
    restore.setVerifier([&](const QString &staged, const QString &) {
        checked = readAll(staged);
        return false;
    });
    EXPECT_EQ(engine.restore(restore), FileRejected);
    EXPECT_EQ(checked, "first content");
    EXPECT_EQ(readAll(tmp.filePath("Database/Temp/Pelmar.mdb")), "staged before");
    // One visible file remains, the old target, so the rejected copy was not left beside it.
    EXPECT_EQ(QDir(tmp.filePath("Database/Temp")).entryList(QDir::Files).size(), 1);
}

TEST_F(BackupEngineTest, MissingArchiveAsksForTheDiskThenReportsTheFile)
{
    BackupJob job = backupJob();
    ASSERT_EQ(engine.backup(job), Success);
    QFile::remove(job.archivePath());
    int asked = 0;
    QString missing;
    // The handler agrees to go on although the archive is still gone. The engine may ask once only
    // and must then report the file, otherwise a user who keeps agreeing would never get out.
    engine.events().diskRequest = [&](const QString &, int disk, bool &proceed) {
        ++asked;
        EXPECT_EQ(disk, 1);
        proceed = true;
    };
    engine.events().fileNotFound = [&](const QString &file, const QString &) { missing = file; };
    RestoreJob restore = restoreJob(db);
    EXPECT_EQ(engine.restore(restore), ArchiveNotFound);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(missing, job.archivePath());

    // This handler leaves proceed untouched, and the restore is expected to count that as a
    // refusal; proceed must therefore reach the handler as false.
    engine.events().diskRequest = [](const QString &, int, bool &) {};
    EXPECT_EQ(engine.restore(restore), Cancelled);
}

// Both jobs write their copies to one folder. A second engine with its own empty work folder then
// has to build the catalogue from the file names, and the PelmarTue copy must stay out of it.
TEST_F(BackupEngineTest, CatalogueOfAFolderTakesOnlyTheJobsCopies)
{
    BackupJob job = backupJob();
    job.setDestinationFolder(tmp.filePath("Ext"));
    ASSERT_EQ(engine.backup(job), Success);
    job.setJobName("PelmarTue");
    ASSERT_EQ(engine.backup(job), Success);
    BackupEngine other;
    other.setWorkFolder(tmp.filePath("Work"));
    ASSERT_EQ(other.createCatalogue("PelmarMon", tmp.filePath("Ext")), Success);
    Catalogue catalogue(tmp.filePath("Work"), "PelmarMon");
    ASSERT_TRUE(catalogue.load());
    ASSERT_EQ(catalogue.backups().size(), 1);
    EXPECT_EQ(QFileInfo(catalogue.backups()[0].archivePath).fileName(), "PelmarMon_COPY_1.zip");
    // The folder holds archives, but none for this job name, which counts as not found.
    EXPECT_EQ(other.createCatalogue("PelmarWed", tmp.filePath("Ext")), ArchiveNotFound);
}

TEST_F(BackupEngineTest, BackupToRemovableMediaAsksForTheDisk)
{
    const QString mountinfo = tmp.filePath("mountinfo");
    // One line in the mountinfo format: ids, device number 2:0, root, mount point, options, then
    // after the dash the file system and its source. The canonical path is used because a mount
    // table lists paths with links resolved.
    writeFile(mountinfo, "22 1 2:0 / " + QDir(tmp.path()).canonicalPath().toUtf8() + " rw - vfat /dev/fd0 rw\n");
    DriveInfo::setSystemFiles(mountinfo, tmp.filePath("nosys"));
    BackupJob job = backupJob();
    bool asked = false;
    // The first handler only records the job name and leaves proceed alone, so the backup must end
    // as Cancelled; the second one agrees and the same job then succeeds.
    engine.events().diskRequest = [&](const QString &name, int, bool &) { asked = name == "PelmarMon"; };
    EXPECT_EQ(engine.backup(job), Cancelled);
    EXPECT_TRUE(asked);
    engine.events().diskRequest = [&](const QString &, int, bool &proceed) { proceed = true; };
    EXPECT_EQ(engine.backup(job), Success);
    // The replaced paths apply to the whole process, so they must be reset before another test
    // runs. The checks above are EXPECTs, so a failed one still reaches this line.
    DriveInfo::setSystemFiles({}, {});
}
