// What a restore writes: never more than its bound, never readable by others, and no copies left
// behind once the next job starts.
#include "platform/archive/BackupEngine.h"
#include "platform/archive/ResultCode.h"
#include "platform/archive/StagedCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace archive;

namespace {

// Qt reports the owner's rights and those of the current user as separate flags. The tests compare
// for equality, so both sets are needed, and any group or other right makes them fail.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                | QFileDevice::WriteUser;

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// One entry "Pelmar.mdb" with the content, stored with the given Unix mode.
void craftArchive(const QString &path, const QByteArray &content, quint32 mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // libzip keeps a pointer to content and reads it in zip_close, so the array must live until
    // then.
    zip_source_t *src = zip_source_buffer(zip, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
    const zip_int64_t i = zip_file_add(zip, "Pelmar.mdb", src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0);
    // 0100000 marks a regular file and the mode is added to it; the result goes into the upper 16
    // bits, where the Unix mode is kept.
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0100000u | mode) << 16);
    ASSERT_EQ(zip_close(zip), 0);
}

class RestoreSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = tmp.filePath("Database/Pelmar.mdb");
        writeFile(db, "live");
        engine.setWorkFolder(tmp.filePath("Database/BACKUP/Mon"));
    }

    // Restores the crafted archive into the staging folder.
    int restoreCrafted(const QByteArray &content, quint32 mode, qint64 limit)
    {
        const QString archivePath = tmp.filePath("Other/PelmarMon_COPY_1.zip");
        craftArchive(archivePath, content, mode);
        // The catalogue must exist before the restore can find the archive. EXPECT is used because
        // ASSERT returns without a value, which a function returning int does not allow.
        EXPECT_EQ(engine.createCatalogue("PelmarMon", archivePath), Success);
        FileSelection selection;
        selection.setFilePattern(db);
        RestoreJob job;
        job.setJobName("PelmarMon");
        job.setSelection(selection);
        job.setRestoreFolder(stagingFolderOf(db));
        // A limit of 0 means no bound: the permission test passes it and still expects Success.
        job.setSizeLimit(limit);
        return engine.restore(job);
    }

    // Hidden files are listed too, so a partial copy under a name with a leading dot is noticed.
    QStringList staged() const { return QDir(stagingFolderOf(db)).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir tmp;
    QString db;
    BackupEngine engine;
};

} // namespace

TEST_F(RestoreSafetyTest, AnEntryLargerThanTheBoundIsRefusedBeforeAByteIsWritten)
{
    // 1 << 20 is 1,048,576 zero bytes, which deflate packs into far less than the 65,536 allowed
    // below. The bound must therefore apply to the unpacked size, not to the size of the archive.
    const QByteArray big(1 << 20, '\0');
    EXPECT_EQ(restoreCrafted(big, 0644, 64 * 1024), EntryTooLarge);
    EXPECT_TRUE(staged().isEmpty()) << staged().join(", ").toStdString();
    EXPECT_EQ(restoreCrafted(big, 0644, 2 << 20), Success);
    // The second limit, 2 << 20, is twice the content, so the same entry now passes. The file name
    // is appended directly, so stagingFolderOf must return a path ending in a slash.
    EXPECT_EQ(QFileInfo(stagingFolderOf(db) + "Pelmar.mdb").size(), big.size());
}

TEST_F(RestoreSafetyTest, StagedFilesAreOwnerOnlyWhateverTheArchiveSays)
{
    // Mode 0000 would leave a file even its owner cannot read, so the mode must not be taken from
    // the archive in either direction. From the second pass on, the staged file of the previous
    // pass is already there and has to be replaced.
    for (const quint32 mode : {0666u, 0777u, 0644u, 0000u}) {
        ASSERT_EQ(restoreCrafted("restored", mode, 0), Success) << std::oct << mode;
        EXPECT_EQ(QFile::permissions(stagingFolderOf(db) + "Pelmar.mdb"), kOwnerOnly) << std::oct << mode;
    }
}

TEST_F(RestoreSafetyTest, ABackupIsOwnerOnly)
{
    FileSelection selection;
    selection.setFilePattern(db);
    BackupJob job;
    job.setSelection(selection);
    job.setDestinationFolder(tmp.filePath("Database/BACKUP/Mon"));
    job.setJobName("PelmarMon");
    engine.setWorkFolder(tmp.filePath("Database/BACKUP/Mon"));
    ASSERT_EQ(engine.backup(job), Success);
    EXPECT_EQ(QFile::permissions(job.archivePath()), kOwnerOnly);
    // The log is written to the work folder, which is the destination here, and it has to be as
    // private as the archive.
    EXPECT_EQ(QFile::permissions(tmp.filePath("Database/BACKUP/Mon/PelmarMon.LOG")), kOwnerOnly);
}

TEST_F(RestoreSafetyTest, CopiesLeftByACutOffRestoreOrRepairAreRemovedAndNothingElse)
{
    const QStringList leftovers = {"Database/.Pelmar.mdb.new-1a2b3c4d", "Database/Temp/Pelmar.mdb.restore-5e6f7a8b",
                                   "Database/Temp/Pelmar.mdb"};
    // Each kept name misses the pattern in one respect: two belong to Other.mdb, and the last has
    // a restore suffix but lies beside the database and not in Temp. The database itself must stay
    // as well.
    const QStringList kept = {"Database/Pelmar.mdb", "Database/Temp/Other.mdb", "Database/.Other.mdb.new-1a2b3c4d",
                              "Database/Pelmar.mdb.restore-5e6f7a8b"};
    for (const QString &name : leftovers + kept)
        if (name != "Database/Pelmar.mdb")
            writeFile(tmp.filePath(name), "copy");
    EXPECT_EQ(removeLeftoverCopies(db), leftovers.size());
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFile::exists(tmp.filePath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(tmp.filePath(name))) << name.toStdString();
}
