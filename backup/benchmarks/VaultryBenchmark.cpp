// Speed of a backup and a restore of a database with 1,000 acquisition rows, the way the backup
// dialog runs them (the restore with its key check and the safe swap over the live file).
#include "backup/modRepair.h"
#include "delivery/DeliveredDatabase.h"
#include "platform/archive/BackupEngine.h"
#include "platform/archive/ResultCode.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("benchmark-password");

// The temporary directory is deleted with this object, so both paths are usable only while the
// static sample lives. They stay empty until sample() has filled them.
struct Sample {
    QTemporaryDir dir;
    QString database;
    QString destination;
};

// The delivered tables with 1,000 acquisitions, made once for all runs.
Sample &sample()
{
    static Sample s;
    // Initialising a second static runs this block once, on the first call; later calls return the
    // finished sample at once.
    static const bool made = [] {
        s.database = s.dir.path() + QStringLiteral("/Database/Pelmar.mdb");
        s.destination = s.dir.path() + QStringLiteral("/Database/BACKUP/Mon");
        // This also makes the Database folder above it, which must exist before the database file
        // is created.
        QDir().mkpath(s.destination);
        db::Database d = db::DBEngine::CreateDatabase(s.database, modRepair::ConnectString(kPassword));
        DeliveredDatabase::createDeliveredTables(d);
        db::Transaction unit(d, QStringLiteral("Fill"));
        // Each row follows from i alone, so the data is the same in every run. Row 41, for
        // example, gets client 1, cost 10,697 and disposal value 25,943.
        for (int i = 0; i < 1000; ++i)
            d.Execute(QStringLiteral("INSERT INTO tblAcquisition (strSaveTitle, lngClientID, dtDate, sngCost, dtDisposal, "
                                     "sngDisposalValue, strDescription) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("Acquisition %1").arg(i), std::int32_t(i % 40), vb::Date(32000 + i),
                       float(10000 + i * 17), vb::Date(39000 + i), float(25000 + i * 23),
                       QStringLiteral("Shares in company number %1 held since purchase").arg(i)});
        unit.Commit();
        d.Close();
        std::printf("database: %lld bytes\n", static_cast<long long>(QFileInfo(s.database).size()));
        return true;
    }();
    (void)made;
    return s;
}

// Describes the same job for the backup and the restore benchmarks. Its sample() call would build
// the database if that had not been done yet.
archive::BackupJob backupJob()
{
    archive::FileSelection selection;
    selection.setFilePattern(sample().database);
    archive::BackupJob job;
    job.setSelection(selection);
    job.setDestinationFolder(sample().destination);
    job.setJobName(QStringLiteral("PelmarMon"));
    return job;
}

void BM_Backup(benchmark::State &state)
{
    archive::BackupEngine engine;
    engine.setWorkFolder(sample().destination);
    archive::BackupJob job = backupJob();
    for (auto _ : state) {
        if (engine.backup(job) != archive::Success)
            state.SkipWithError("backup failed");
        // The archive is deleted with the clock stopped, so that each iteration writes a new one
        // and the deletion is not counted.
        state.PauseTiming();
        QFile::remove(job.archivePath());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

// Makes one archive before the timed loop, then restores from it repeatedly. With checked set, the
// staged file is also verified and swapped over the live database.
void restore(benchmark::State &state, bool checked)
{
    archive::BackupEngine engine;
    engine.setWorkFolder(sample().destination);
    archive::BackupJob job = backupJob();
    if (engine.backup(job) != archive::Success) {
        state.SkipWithError("backup failed");
        return;
    }
    archive::FileSelection selection;
    // The backup selects by full path, the restore by bare file name. The result goes to Temp,
    // apart from the live file, so that it can be checked before the swap.
    selection.setFilePattern(QStringLiteral("Pelmar.mdb"));
    archive::RestoreJob restoreJob;
    restoreJob.setJobName(job.jobName());
    restoreJob.setSelection(selection);
    restoreJob.setRestoreFolder(sample().dir.path() + QStringLiteral("/Database/Temp"));
    if (checked)
        restoreJob.setVerifier([](const QString &staged, const QString &) {
            // RestoreRefusal returns a reason, so an empty text is the verifier's yes.
            return modRepair::RestoreRefusal(staged, kPassword).isEmpty();
        });
    for (auto _ : state) {
        if (engine.restore(restoreJob) != archive::Success) {
            state.SkipWithError("restore failed");
            // Leaving the loop is necessary here: first() below needs a list that is not empty.
            break;
        }
        const QString staged = restoreJob.restoredFiles().first();
        if (checked)
            modRepair::ReplaceDatabaseFile(staged, sample().database, kPassword, modRepair::CopyCheck::SameAsCheckedSource);
        // This removal is inside the timed loop, so both restore figures include it.
        QFile::remove(staged);
    }
    // The archive can go only after the loop, because every iteration reads it.
    QFile::remove(job.archivePath());
}

// The restore as the dialog runs it: out of the archive, opened with the password (the one
// derivation of the key), compared with its copy and swapped in.
void BM_RestoreCheckedAndSwapped(benchmark::State &state)
{
    restore(state, true);
}
BENCHMARK(BM_RestoreCheckedAndSwapped)->Unit(benchmark::kMillisecond);

// Only the extraction, for comparison with a plain unzip.
void BM_RestoreExtractOnly(benchmark::State &state)
{
    restore(state, false);
}
BENCHMARK(BM_RestoreExtractOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the database before the benchmarks run, so that filling it is not part of a measured
    // time.
    sample();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
