#include "platform/db/DBEngine.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kConnect = QStringLiteral(";pwd=benchmark-password");

// An encrypted file with a 500-row table, made once for all runs.
const QString &sampleFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/Pelmar.mdb");
        db::Database d = db::DBEngine::CreateDatabase(p, kConnect);
        d.Execute("CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(100), dtDate DateTime, sngCost Single)");
        db::Transaction unit(d, "Fill");
        for (int i = 0; i < 500; ++i)
            d.Execute("INSERT INTO tblAcquisition (strSaveTitle, dtDate, sngCost) VALUES (?, ?, ?)",
                      {QStringLiteral("Acquisition %1").arg(i), vb::Date(37000 + i), float(i * 10)});
        unit.Commit();
        return p;
    }();
    return path;
}

double readAll(db::Database &d)
{
    double total = 0;
    for (db::Recordset rs = d.OpenRecordset("SELECT * FROM tblAcquisition"); !rs.EOF_(); rs.MoveNext())
        total += rs["sngCost"].Value().get<float>();
    return total;
}

// A first open of the file in the run: the key is derived from the password.
void BM_OpenEncryptedFirstTime(benchmark::State &state)
{
    const QString &path = sampleFile();
    for (auto _ : state) {
        db::DBEngine::CloseIdleConnections();
        db::Database d = db::DBEngine::OpenDatabase(path, false, false, kConnect);
        benchmark::DoNotOptimize(d.Name());
    }
}
BENCHMARK(BM_OpenEncryptedFirstTime)->Unit(benchmark::kMillisecond);

// A short-lived connection as the loaders open them, while the file is otherwise closed.
void BM_OpenEncryptedAgain(benchmark::State &state)
{
    const QString &path = sampleFile();
    db::DBEngine::OpenDatabase(path, false, false, kConnect).Close();
    for (auto _ : state) {
        db::Database d = db::DBEngine::OpenDatabase(path, false, false, kConnect);
        benchmark::DoNotOptimize(d.Name());
        d.Close();
    }
}
BENCHMARK(BM_OpenEncryptedAgain)->Unit(benchmark::kMicrosecond);

// Open a further connection and read the 500-row table through it, as the open dialog does.
void BM_OpenAndRead500Rows(benchmark::State &state)
{
    const QString &path = sampleFile();
    db::Database dbMain = db::DBEngine::OpenDatabase(path, false, false, kConnect);
    for (auto _ : state) {
        db::Database copy = db::DBEngine::OpenDatabase(path, false, false, kConnect);
        benchmark::DoNotOptimize(readAll(copy));
        copy.Close();
    }
}
BENCHMARK(BM_OpenAndRead500Rows)->Unit(benchmark::kMillisecond);

} // namespace
