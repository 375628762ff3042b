// A backup archive handed to restore, as a user picks one from another place: the catalogue is made
// of the file alone, its database entry taken out into the staging folder, checked and put in place.
// Promises: a refusal with a result code, never a file written outside the staging and work folders,
// the live database untouched unless what replaces it opens with the installation's password.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzDatabases.h"

#include "backup/modRepair.h"
#include "platform/archive/BackupEngine.h"
#include "platform/archive/ResultCode.h"
#include "platform/archive/StagedCopies.h"
#include "platform/basic/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <set>

namespace {

using pelmarfuzz::require;

const std::set<int> kResults = {archive::Success,        archive::UnexpectedError, archive::ArchiveDamaged,
                                archive::ArchiveNotFound, archive::UnsafeEntry,     archive::NoMatchingFile,
                                archive::FileRejected,   archive::EntryTooLarge,   archive::FileAccessDenied, archive::NoCatalogue,
                                archive::CatalogueNotWritten};

// The files a restore may touch: its staging and work folders, and the live database when it succeeds.
QMap<QString, QByteArray> outsideRestore(QMap<QString, QByteArray> files)
{
    for (auto it = files.begin(); it != files.end();) {
        const QString &name = it.key();
        if (name.startsWith(QLatin1String("Pelmar/Database/Temp")) || name.startsWith(QLatin1String("Pelmar/Database/Work"))
            || name == QLatin1String("Pelmar/Database/Pelmar.mdb"))
            it = files.erase(it);
        else
            ++it;
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return -1;
    pelmarfuzz::World world;
    const QString database = world.programFolder() + QStringLiteral("/Database/Pelmar.mdb");
    const QString staging = archive::stagingFolderOf(database);
    const QString archiveFile = world.root() + QStringLiteral("/External/PelmarMon_COPY_1.zip");
    require(pelmarfuzz::writeFile(database, pelmarfuzz::liveDatabase()), QStringLiteral("no live database"));
    require(pelmarfuzz::writeFile(archiveFile, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))),
            QStringLiteral("no archive written"));
    QDir().mkpath(staging);
    const QMap<QString, QByteArray> before = pelmarfuzz::snapshot(world.root());

    archive::BackupEngine engine;
    engine.setWorkFolder(world.programFolder() + QStringLiteral("/Database/Work"));
    int r = engine.createCatalogue(QStringLiteral("PelmarMon"), archiveFile);
    require(kResults.count(r), QStringLiteral("catalogue result %1").arg(r));
    bool replaced = false;
    if (r == archive::Success) {
        archive::FileSelection selection;
        selection.setFilePattern(QStringLiteral("Pelmar.mdb"));
        archive::RestoreJob job;
        job.setJobName(QStringLiteral("PelmarMon"));
        job.setSelection(selection);
        job.setRestoreFolder(staging);
        // As the dialog checks the entry taken out, with a bound on what it may write.
        const QString password = pelmarfuzz::kPassword;
        job.setVerifier([password](const QString &staged, const QString &) {
            return modRepair::RestoreRefusal(staged, password).isEmpty();
        });
        job.setSizeLimit(16 * 1024 * 1024);
        r = engine.restore(job);
        require(kResults.count(r), QStringLiteral("restore result %1").arg(r));
        if (r == archive::Success) {
            require(job.restoredFiles().size() == 1, QStringLiteral("%1 files restored").arg(job.restoredFiles().size()));
            const QString restored = job.restoredFiles().first();
            require(QFileInfo(restored).absolutePath() == QDir::cleanPath(QFileInfo(staging).absoluteFilePath()),
                    QStringLiteral("restored outside the staging folder: ") + restored);
            try {
                modRepair::ReplaceDatabaseFile(restored, database, pelmarfuzz::kPassword);
                replaced = true;
            } catch (const vb::RuntimeError &) {
            }
        }
    }
    const QMap<QString, QByteArray> after = pelmarfuzz::snapshot(world.root());
    require(outsideRestore(after) == outsideRestore(before), QStringLiteral("a file outside the restore changed"));
    if (replaced)
        require(modRepair::RestoreRefusal(database, pelmarfuzz::kPassword).isEmpty(),
                QStringLiteral("the restored database is not one the installation takes"));
    else
        require(after.value(QStringLiteral("Pelmar/Database/Pelmar.mdb")) == pelmarfuzz::liveDatabase(),
                QStringLiteral("a refused restore changed the live database"));
    return 0;
}
