// The commands whose cost could grow with the number of stored acquisitions, on a database of 10
// and of 100,000 acquisitions (a tenth as many clients), each with a period, an enhancement item
// and a claims row: opening one, saving one after a change, the optimise command with the replica
// it opens, the open dialog's list of them all, and the upgrade chain on a file whose acquisitions
// lack their business-qualifying date.
#include "activestate/clsActiveDetails.h"
#include "delivery/DeliveredDatabase.h"
#include "entry/frmAcq.h"
#include "platform/basic/DateFunctions.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Transaction.h"
#include "platform/files/Application.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/Locations.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MdiForm.h"
#include "shell/frmOpen.h"
#include "startup/PelmarSettings.h"
#include "startup/modSetupGlobal.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cstdio>

#include <cstdlib>
#include <memory>

namespace {

const QString kPassword = QStringLiteral("benchmark-password");

QString saveTitle(int n)
{
    return QStringLiteral("Acquisition %1").arg(n, 6, 10, QLatin1Char('0'));
}

// No command measured here asks anything: a box that comes is reported and answered with its
// default button, so that the run goes on.
class NoPrompts : public ui::Answerer {
public:
    int answerMessage(const ui::Prompt &prompt) override
    {
        report(prompt);
        const QList<int> answers = ui::answersOf(prompt.buttons);
        return answers.value(prompt.defaultButton - 1, answers.value(0));
    }
    QString answerText(const ui::Prompt &prompt) override
    {
        report(prompt);
        return prompt.defaultText;
    }
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }

private:
    static void report(const ui::Prompt &prompt) { std::fprintf(stderr, "unexpected box: %s\n", qPrintable(ui::describe(prompt))); }
};

// A program folder whose database holds `count` acquisitions stored through the database layer,
// open in the active-details object, with a main window for the acquisition windows.
class World {
public:
    explicit World(int count) : count(count)
    {
        settings::Locations::setUserFolder(dir.path() + QStringLiteral("/user"));
        const QString program = dir.path() + QStringLiteral("/Pelmar");
        files::Application::setPath(program);
        path = program + QStringLiteral("/Database/Pelmar.mdb");
        DeliveredDatabase::build(path, kPassword, QStringLiteral(PELMAR_SOURCE_DIR "/delivery/data"));
        settings::InstallationSettings(program).setDatabasePassword(kPassword);
        PelmarSettings::Save(QStringLiteral("Database Path"), path);
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->strDatabasePath = path;
        modSetupGlobal::objActiveDetails->strDatabasePassword = kPassword;
        db::Database database = db::DBEngine::OpenDatabase(path, false, false, DeliveredDatabase::connectString(kPassword));
        modSetupGlobal::objActiveDetails->dbMain = database;
        modSetupGlobal::UpdateDatabase(database);
        fill(database);
        ui::installAnswerer(&answerer);
        host.Show();
    }
    ~World()
    {
        closeWindows();
        ui::installAnswerer(nullptr);
    }

    clsActiveDetails &active() { return *modSetupGlobal::objActiveDetails; }
    db::Database &database() { return active().dbMain; }
    // The acquisition in the middle of the table.
    QString middle() const { return saveTitle(count / 2 + 1); }

    void closeWindows()
    {
        modSetupGlobal::blnChangingDatabase = true;
        while (!active().colAcq.isEmpty()) {
            const auto window = active().colAcq.first().second;
            active().AcquisitionFocusChange(window->FormsID.toInt());
            window->Unload();
        }
        modSetupGlobal::blnChangingDatabase = false;
        // The closed windows go as the program's event loop would take them: without it their
        // widgets would pile up and slow every later command.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void type(ui::TextBox &box, const QString &text)
    {
        box.SetFocus();
        QTest::keyClicks(box.widget(), text);
    }

    void removeFolder() { dir.remove(); }

    const int count;

private:
    void fill(db::Database &database)
    {
        db::Transaction unit(database, QStringLiteral("benchmark rows"));
        const int clients = std::max(1, count / 10);
        db::Recordset client = database.OpenRecordset(QStringLiteral("SELECT * FROM tblClient"));
        for (int c = 1; c <= clients; ++c) {
            client.AddNew();
            client[QStringLiteral("ID")].SetValue(std::int32_t(100 + c));
            client[QStringLiteral("strClient")].SetValue(QStringLiteral("Client %1").arg(c));
            client[QStringLiteral("strRef")].SetValue(QStringLiteral("REF%1").arg(c));
            client[QStringLiteral("Individual")].SetValue(true);
            client[QStringLiteral("Default")].SetValue(false);
            client.Update();
        }
        client.Close();

        const vb::Date acquired = vb::DateSerial(1995, 1, 1);
        const vb::Date disposed = vb::DateSerial(2003, 3, 1);
        db::Recordset acq = database.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition"));
        db::Recordset period = database.OpenRecordset(QStringLiteral("SELECT * FROM tblAssetStatus"));
        db::Recordset item = database.OpenRecordset(QStringLiteral("SELECT * FROM tblEnhancement"));
        db::Recordset claim = database.OpenRecordset(QStringLiteral("SELECT * FROM tblClaims"));
        for (std::int32_t id = 1; id <= count; ++id) {
            const auto set = [](db::Recordset &rs, const char *field, const vb::Variant &value) {
                rs[QLatin1String(field)].SetValue(value);
            };
            acq.AddNew();
            set(acq, "ID", id);
            set(acq, "strSaveTitle", saveTitle(id));
            set(acq, "lngClientID", std::int32_t(100 + (id - 1) % clients + 1));
            set(acq, "dtCreated", vb::Date(acquired.serial + id % 5000));
            set(acq, "dtModified", vb::Date(disposed.serial + id % 5000));
            set(acq, "dtDate", acquired);
            set(acq, "sngCost", 10000.0f);
            set(acq, "sngIncidentalCosts", 0.0f);
            set(acq, "dtDisposal", disposed);
            set(acq, "sngDisposalValue", 50000.0f);
            set(acq, "sngIncidentalDisposalCosts", 0.0f);
            set(acq, "sngTaxRate", 40.0f);
            set(acq, "strDescription", QStringLiteral("Shares"));
            set(acq, "sngAnnualExemption", 7500.0f);
            set(acq, "sngLoses", 0.0f);
            set(acq, "blnRebase", false);
            set(acq, "dtBusinessQual", vb::Date(0));
            acq.Update();

            period.AddNew();
            set(period, "AcqID", id);
            set(period, "lngChngNo", std::int32_t(1));
            set(period, "dtMin", acquired);
            set(period, "dtMax", disposed);
            set(period, "Business", false);
            period.Update();

            item.AddNew();
            set(item, "AcqID", id);
            set(item, "Date", vb::DateSerial(1996, 6, 1));
            set(item, "Value", 1000.0);
            item.Update();

            claim.AddNew();
            set(claim, "acqID", id);
            for (const char *f : {"s165", "s260", "s152"})
                set(claim, f, std::int32_t(0));
            for (const char *f : {"selS165", "selS260", "selS152", "selRetRelief", "selEntRelief"})
                set(claim, f, false);
            set(claim, "retrelief", 0.0);
            set(claim, "retReliefIndexedGain", 0.0);
            for (const char *f : {"HoldOverBprop", "RollOverBprop", "RetirementBprop"})
                set(claim, f, std::uint8_t(100));
            claim.Update();
        }
        for (db::Recordset *rs : {&acq, &period, &item, &claim})
            rs->Close();
        unit.Commit();
    }

    NoPrompts answerer;
    QTemporaryDir dir;
    QString path;
    ui::MdiForm host{QStringLiteral("frmMDI")};
};

// One world at a time for the whole run: building 100,000 acquisitions takes a while. The last
// one outlives the application, so it is never destroyed; only its folder goes at the exit.
World &world(int count)
{
    static World *current = nullptr;
    if (!current || current->count != count) {
        delete current;
        current = nullptr;
        current = new World(count);
        static const bool cleanUp = [] {
            std::atexit([] {
                if (current)
                    current->removeFolder();
            });
            return true;
        }();
        (void)cleanUp;
    }
    return *current;
}

void BM_OpenAcquisition(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.closeWindows();
    for (auto _ : state) {
        w.active().OpenAcquisition(w.middle());
        state.PauseTiming();
        w.closeWindows();
        state.ResumeTiming();
    }
}

// Saving as the main window's Save does: the acquisition row with its child rows, in one unit.
void BM_SaveAcquisition(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.closeWindows();
    w.active().OpenAcquisition(w.middle());
    frmAcq &window = *w.active().ActiveAcquisition();
    bool add = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.type(window.txtProceeds, add ? QStringLiteral("1") : QStringLiteral("\b"));
        add = !add;
        state.ResumeTiming();
        if (!w.active().SaveData(true, false)) {
            state.SkipWithError("the save did not go through");
            break;
        }
    }
    w.closeWindows();
}

// The search over the tax years and the replica it opens at the best of them.
void BM_OptimiseWithReplica(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.closeWindows();
    for (auto _ : state) {
        state.PauseTiming();
        w.active().OpenAcquisition(w.middle());
        state.ResumeTiming();
        w.active().OptimisedDisposalDate(-1);
        state.PauseTiming();
        const bool replicated = w.active().colAcq.size() == 2;
        w.closeWindows();
        if (!replicated) {
            state.SkipWithError("no replica was opened");
            break;
        }
        state.ResumeTiming();
    }
}

// The Existing page of the open dialog, listing every saved acquisition and drawing the rows in
// view.
void BM_OpenDialogList(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.closeWindows();
    class frmOpen &dialog = frmOpen();
    dialog.Load();
    for (auto _ : state) {
        dialog.FillAcquisitionList(QStringLiteral("strSaveTitle"));
        benchmark::DoNotOptimize(dialog.lvwOpen.widget()->grab());
        if (dialog.lvwOpen.ListItemCount() != w.count)
            state.SkipWithError("the list misses rows");
    }
    dialog.Unload();
}

// The whole upgrade chain on a file whose acquisitions have no business-qualifying date yet.
void BM_UpgradeChainLegacyFile(benchmark::State &state)
{
    World &w = world(int(state.range(0)));
    w.closeWindows();
    for (auto _ : state) {
        state.PauseTiming();
        w.database().Execute(QStringLiteral("UPDATE tblAcquisition SET dtBusinessQual = Null"));
        state.ResumeTiming();
        modSetupGlobal::UpdateDatabase(w.database());
    }
}

// All five on the small file, then all five on the large one: each file is built once. The CPU
// column counts every thread of the process, so that work handed to another thread shows.
#define STORED_ACQUISITION(name, count) BENCHMARK(name)->Arg(count)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
#define STORED_ACQUISITIONS(count)                                                                           \
    STORED_ACQUISITION(BM_OpenAcquisition, count);                                                           \
    STORED_ACQUISITION(BM_SaveAcquisition, count);                                                           \
    STORED_ACQUISITION(BM_OptimiseWithReplica, count);                                                       \
    STORED_ACQUISITION(BM_OpenDialogList, count);                                                            \
    STORED_ACQUISITION(BM_UpgradeChainLegacyFile, count)
STORED_ACQUISITIONS(10);
STORED_ACQUISITIONS(100000);

} // namespace
