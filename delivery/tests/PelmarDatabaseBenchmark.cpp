// Speed of the delivered database: opening it with its key, the upgrade chain on an up-to-date
// file (what every start costs), and one read of a rate table (what each recomputation costs).

#include "delivery/DeliveredDatabase.h"
#include "delivery/InstallationPassword.h"
#include "platform/db/DBEngine.h"
#include "startup/modSetupGlobal.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString programDir() { return qEnvironmentVariable("PELMAR_PROGRAM_DIR"); }

// A copy of the delivered file that the upgrade chain has already brought up to date.
struct UpToDateCopy {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/Pelmar.mdb");
    QString connect = DeliveredDatabase::connectString(InstallationPassword::read(programDir()));

    UpToDateCopy()
    {
        QFile::copy(programDir() + QStringLiteral("/Database/Pelmar.mdb"), path);
        db::Database database = open();
        modSetupGlobal::UpdateDatabase(database);
        database.Close();
    }
    db::Database open() const { return db::DBEngine::OpenDatabase(path, false, false, connect); }
};

void BM_OpenWithKey(benchmark::State &state)
{
    UpToDateCopy copy;
    for (auto _ : state) {
        // Every start derives the key afresh.
        db::DBEngine::CloseIdleConnections();
        db::Database database = copy.open();
        database.Close();
    }
}
BENCHMARK(BM_OpenWithKey)->Unit(benchmark::kMillisecond);

void BM_OpenAndUpgradeUpToDateFile(benchmark::State &state)
{
    UpToDateCopy copy;
    for (auto _ : state) {
        db::DBEngine::CloseIdleConnections();
        db::Database database = copy.open();
        modSetupGlobal::UpdateDatabase(database);
        database.Close();
    }
}
BENCHMARK(BM_OpenAndUpgradeUpToDateFile)->Unit(benchmark::kMillisecond);

void BM_UpgradeChainOnOpenFile(benchmark::State &state)
{
    UpToDateCopy copy;
    db::Database database = copy.open();
    for (auto _ : state)
        modSetupGlobal::UpdateDatabase(database);
}
BENCHMARK(BM_UpgradeChainOnOpenFile)->Unit(benchmark::kMillisecond);

void BM_ReadRateTable(benchmark::State &state)
{
    UpToDateCopy copy;
    db::Database database = copy.open();
    for (auto _ : state) {
        db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT * FROM tblIndexation WHERE Year = 1998"));
        benchmark::DoNotOptimize(rs.Fields(4).Value());
        rs.Close();
    }
}
BENCHMARK(BM_ReadRateTable)->Unit(benchmark::kMicrosecond);

} // namespace
