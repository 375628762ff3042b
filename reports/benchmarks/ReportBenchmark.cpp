// The main report, from the command to the written working copy, against the floor of one office
// start, opening the template and saving it unchanged. The first report of a run starts its office
// (on a copy of the prepared profile); later reports reuse it with a fresh document each.
#include "activestate/clsActiveDetails.h"
#include "delivery/DeliveredDatabase.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/settings/Locations.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MdiForm.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "startup/modSetupGlobal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("benchmark-password");

// A printer is there; files the report opens are only noted.
class QuietAnswerer : public ui::Answerer {
public:
    int answerMessage(const ui::Prompt &) override { return ui::vbOK; }
    QString answerText(const ui::Prompt &) override { return {}; }
    bool openUrl(const QUrl &) override { return true; }
    bool hasDefaultPrinter() override { return true; }
};

// A program folder with its delivered database and templates, and an acquisition window with
// enhancement items, business and non-business periods and a claim.
class World {
public:
    World()
    {
        settings::Locations::setUserFolder(dir.path() + QStringLiteral("/user"));
        files::Application::setPath(dir.path() + QStringLiteral("/Pelmar"));
        const QString path = dir.path() + QStringLiteral("/Pelmar/Database/Pelmar.mdb");
        DeliveredDatabase::build(path, kPassword, QStringLiteral(PELMAR_SOURCE_DIR "/delivery/data"));
        QFile::copy(QStringLiteral(PELMAR_PROGRAM_DIR "/Database/Pelmar.xls"), templateFolder() + QStringLiteral("/Pelmar.xls"));
        db::Database database = db::DBEngine::OpenDatabase(path, false, false, DeliveredDatabase::connectString(kPassword));
        modSetupGlobal::UpdateDatabase(database);
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->dbMain = database;
        modSetupGlobal::objActiveDetails->strDatabasePath = path;
        modSetupGlobal::objActiveDetails->strDatabasePassword = kPassword;
        previous = ui::installAnswerer(&answers);
        host.Show();
        store(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, #1992-01-01#, 2000)"));
        store(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, #1994-01-01#, 3000)"));
        store(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, #1996-01-01#, 1500)"));
        store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                             "VALUES (1, 1, #1990-06-15#, #1999-12-31#, False)"));
        store(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                             "VALUES (1, 2, #2000-01-01#, #2003-06-15#, True)"));
        open(1);
    }
    ~World()
    {
        modSetupGlobal::blnChangingDatabase = true;
        for (const auto &entry : modSetupGlobal::objActiveDetails->colAcq)
            entry.second->Unload();
        modSetupGlobal::objActiveDetails.reset();
        ui::installAnswerer(previous);
    }

    QString templateFolder() const { return dir.path() + QStringLiteral("/Pelmar/Database"); }
    QString profile(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    frmAcq &window() { return *modSetupGlobal::objActiveDetails->ActiveAcquisition(); }

private:
    void store(const QString &sql) { modSetupGlobal::objActiveDetails->dbMain.Execute(sql); }

    void open(qint32 id)
    {
        auto window = std::make_shared<frmAcq>();
        modSetupGlobal::objActiveDetails->colAcq.append({QString::number(id), window});
        window->ChildLoadID(id);
        modSetupGlobal::objActiveDetails->AcquisitionFocusChange(id);
        window->cmbStatus.setListIndex(0);
        window->cmbClientName.setText(QStringLiteral("Dora Lee"));
        window->cmbClientRef.setText(QStringLiteral("DL1"));
        typeDate(window->dtxAcquisition, QStringLiteral("15/06/1990"));
        typeDate(window->dtxDisposal, QStringLiteral("15/06/2003"));
        type(window->txtAcqCost, QStringLiteral("10000"));
        type(window->txtAnnualExemption, QStringLiteral("7500"));
        type(window->txtProceeds, QStringLiteral("100000"));
        window->cmbTaxRate.setText(QStringLiteral("40"));
        window->txtDescription.setText(QStringLiteral("Shares in Flow Ltd\r\nheld since 1990"));
        window->txtProceeds.SetFocus();
    }

    static void type(ui::TextBox &box, const QString &text)
    {
        box.SetFocus();
        QTest::keyClicks(box.widget(), text);
    }

    static void typeDate(prjDateTB::DateText &box, const QString &text)
    {
        box.SetFocus();
        QTest::keyClicks(box.widget()->findChild<QLineEdit *>(), text);
    }

    QTemporaryDir dir;
    QuietAnswerer answers;
    ui::Answerer *previous = nullptr;
    ui::MdiForm host{QStringLiteral("frmMDI")};
};

std::unique_ptr<clsReport> reportObject(const World &world)
{
    auto report = std::make_unique<clsReport>();
    report->ReportFilePath(world.templateFolder());
    return report;
}

// The floor: an office started, the template opened and saved unchanged, the office ended.
void BM_OfficeOpenSaveFloor(benchmark::State &state)
{
    World world;
    const QString copy = world.profile(QStringLiteral("floor.xls"));
    // An office that has started once under its profile: the cost of making one is no part of it.
    workbook::Office(world.profile(QStringLiteral("floor profile"))).quit();
    for (auto _ : state) {
        QFile::remove(copy);
        QFile::copy(world.templateFolder() + QStringLiteral("/Pelmar.xls"), copy);
        workbook::Office office(world.profile(QStringLiteral("floor profile")));
        workbook::Workbook book = office.open(copy);
        book.saveAs(copy);
        book.close();
        state.PauseTiming();
        office.quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OfficeOpenSaveFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first report of a run: its office starts with the run's own new profile, copied from the one
// an earlier run of the installation prepared.
void BM_FirstMainReport(benchmark::State &state)
{
    World world;
    reportObject(world)->MainReport(world.window(), false);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto report = reportObject(world);
        report->OfficeProfileFolder(world.profile(QStringLiteral("run %1").arg(++run)));
        state.ResumeTiming();
        report->MainReport(world.window(), false);
        state.PauseTiming();
        report.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMainReport)->Unit(benchmark::kMillisecond)->Iterations(5);

// Later reports of the run: the office is kept, each report has a fresh document.
void BM_LaterMainReport(benchmark::State &state)
{
    World world;
    auto report = reportObject(world);
    report->OfficeProfileFolder(world.profile(QStringLiteral("kept")));
    report->MainReport(world.window(), false);
    for (auto _ : state)
        report->MainReport(world.window(), false);
}
BENCHMARK(BM_LaterMainReport)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
