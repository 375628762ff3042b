// Opening the show-variations window on a verification store of many saved acquisitions, each
// recorded for two versions, one in a hundred of them with a changed result.
#include "delivery/DeliveredDatabase.h"
#include "delivery/PelmarSchema.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Transaction.h"
#include "platform/files/Application.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/Locations.h"
#include "shell/VerificationDatabase.h"
#include "shell/frmVerification2.h"
#include "startup/PelmarSettings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kPassword = QStringLiteral("benchmark-password");

// A program folder whose verification store holds the acquisitions' recordings.
class Store {
public:
    // The order matters: VerificationDatabase::Path() works from the "Database Path" setting and
    // Open() uses the installation's password, so the folders, the password and the setting are
    // all in place before the store is built and opened.
    explicit Store(int acquisitions)
    {
        settings::Locations::setUserFolder(dir.path() + QStringLiteral("/user"));
        files::Application::setPath(dir.path());
        settings::InstallationSettings(dir.path()).setDatabasePassword(kPassword);
        // Only the folder of this path counts here: the store becomes "Verification.mdb" beside
        // it, and no main database is built.
        PelmarSettings::Save(QStringLiteral("Database Path"), dir.path() + QStringLiteral("/Database/Pelmar.mdb"));
        DeliveredDatabase::buildVerification(VerificationDatabase::Path(), kPassword);
        db::Database store = VerificationDatabase::Open();
        // One transaction spans all the rows, 200,000 of them for 100,000 acquisitions.
        db::Transaction unit(store, QStringLiteral("FillVerificationStore"));
        db::Recordset rs = store.OpenRecordset(QStringLiteral("SELECT * FROM tblVerification"));
        for (int i = 0; i < acquisitions; ++i)
            for (const qint16 minor : {qint16(9), qint16(10)}) {
                // Each acquisition gets versions 1.9.0 and 1.10.0, a pair that sorts correctly
                // only when the parts are compared as numbers.
                rs.AddNew();
                rs[QStringLiteral("appmajor")].SetValue(qint16(1));
                rs[QStringLiteral("appminor")].SetValue(minor);
                rs[QStringLiteral("apprevision")].SetValue(qint16(0));
                rs[QStringLiteral("Acquisition")].SetValue(QStringLiteral("Acquisition %1").arg(i, 6, 10, QLatin1Char('0')));
                for (const VerificationDatabase::ResultField &field : VerificationDatabase::ResultFields())
                    rs[field.field].SetValue(QStringLiteral("£123,456"));
                // Acquisitions 0, 100, 200 and so on differ in their later version. For 1,000
                // acquisitions that makes 10, the count the benchmark expects in the list.
                if (minor == 10 && i % 100 == 0)
                    rs[QStringLiteral("Pelmar")].SetValue(QStringLiteral("£1"));
                rs.Update();
            }
        rs.Close();
        unit.Commit();
        store.Close();
    }
    ~Store()
    {
        // This body runs before the member dir is destroyed, so idle connections are closed before
        // the folder with the database file is removed.
        db::DBEngine::CloseIdleConnections();
        files::Application::reset();
        settings::Locations::reset();
    }

private:
    QTemporaryDir dir;
};

void BM_OpenShowVariations(benchmark::State &state)
{
    const int acquisitions = static_cast<int>(state.range(0));
    // Built outside the timed loop, so filling the store does not count in the result.
    Store store(acquisitions);
    for (auto _ : state) {
        frmVerification2().Show();
        if (frmVerification2().lstVerification.ListCount() != acquisitions / 100)
            state.SkipWithError("wrong number of variations");
        // Unloading is timed along with the opening.
        frmVerification2().Unload();
    }
    // Two rows are stored per acquisition, so the rate reads as rows per second.
    state.SetItemsProcessed(state.iterations() * acquisitions * 2);
}
BENCHMARK(BM_OpenShowVariations)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
